// A bevel: a lowered frame drawn around other controls. It lies below its siblings and lets
// clicks through, so it never hides or blocks what it frames.
#pragma once

#include <QFrame>

namespace forms {

class TBevel : public QFrame {
public:
    explicit TBevel(QWidget* parent);
};

} // namespace forms
