/*
 * Creates the file's folder, then grabs the widget into a pixmap and saves it as PNG.
 */
#include "Snapshot.h"

#include "Text.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

namespace forms {

bool SaveSnapshot(QWidget& widget, const std::string& fileName) {
    const QString name = ToQString(fileName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    return widget.grab().save(name, "PNG");
}

} // namespace forms
