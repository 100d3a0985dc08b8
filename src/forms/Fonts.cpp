#include "Fonts.h"

#include <QStringList>

namespace forms {

// The layouts are measured in Liberation's widths; where it is missing (Windows), the font whose
// metrics it shares stands in.
static QFont MakeFont(const char* family, const char* sameWidths, QFont::StyleHint hint,
                      int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies({QString::fromLatin1(family), QString::fromLatin1(sameWidths)});
    font.setStyleHint(hint);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    // Set, so that a desktop theme's italic, condensed or spaced font does not show through.
    font.setItalic(false);
    font.setUnderline(false);
    font.setStretch(QFont::Unstretched);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setWordSpacing(0);
    font.setCapitalization(QFont::MixedCase);
    return font;
}

QFont SansFont(int pixelHeight, bool bold) {
    return MakeFont("Liberation Sans", "Arial", QFont::SansSerif, pixelHeight, bold);
}

QFont FixedFont(int pixelHeight, bool bold) {
    QFont font = MakeFont("Liberation Mono", "Courier New", QFont::Monospace, pixelHeight, bold);
    font.setFixedPitch(true);
    return font;
}

} // namespace forms
