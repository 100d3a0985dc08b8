// Keyboard mnemonics (Alt+letter, the letter underlined) for a window's buttons and page tabs,
// chosen from their captions, whatever the language: each gets the first letter or digit of its
// caption (A to Z, 0 to 9) that no other control of the window has. Buttons with one caption
// (the "Ende" of every page) share theirs, as they do one thing. The captions stay as they are.
#pragma once

#include <QWidget>

namespace forms {

// Buttons first (in creation order), then the tabs of each notebook; path buttons show a path,
// not a caption, and get none. Run once the window's controls and captions are all in place.
void AssignMnemonics(QWidget* window);

} // namespace forms
