// The two font roles of the windows. They were laid out for "MS Sans Serif" and "Courier New";
// Liberation Sans and Liberation Mono have the same widths, so captions fit their controls.
#pragma once

#include <QFont>

namespace forms {

// The windows' font; 8 point is a character height of 11 pixels.
QFont SansFont(int pixelHeight = 11, bool bold = false);

// Fixed pitch, so that the column-aligned lines of the record lists line up.
QFont FixedFont(int pixelHeight = 11, bool bold = false);

} // namespace forms
