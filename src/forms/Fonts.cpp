#include "Fonts.h"

namespace forms {

static QFont MakeFont(const char* family, QFont::StyleHint hint, int pixelHeight, bool bold) {
    QFont font(QString::fromLatin1(family));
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
    return MakeFont("Liberation Sans", QFont::SansSerif, pixelHeight, bold);
}

QFont FixedFont(int pixelHeight, bool bold) {
    QFont font = MakeFont("Liberation Mono", QFont::Monospace, pixelHeight, bold);
    font.setFixedPitch(true);
    return font;
}

} // namespace forms
