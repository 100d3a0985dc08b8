// How the desktop knows the program's windows: the icon in their title bars and the task switcher,
// and the name of the menu entry they belong to.
#pragma once

namespace forms {
class TApplication;
}

// Gives every window of the application the program's icon and ties the windows to the program's
// menu entry, so a desktop shows that entry's name and icon for them.
void SetDesktopIdentity(forms::TApplication& application);
