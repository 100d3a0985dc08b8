// The user's own folders as the desktop names them, and the file operations that setting up a
// file there needs.
#pragma once

#include <string>

namespace platform {

// The user's home folder: $HOME, else the user's entry in the password database (on Windows
// %USERPROFILE%); empty when neither names one.
std::string HomeFolder();

// The folder of the user's settings: $XDG_CONFIG_HOME when it names an absolute path, else
// .config in the home folder (on Windows %APPDATA%, else AppData\Roaming in the home folder).
std::string UserConfigFolder();
// That folder as the command line's help names it.
std::string UserConfigFolderHint();

// Creates the folder and its missing parents, each readable by the user alone; false when the
// folder is not there afterwards. An existing folder keeps its mode.
bool CreatePrivateFolders(const std::string& folder);

// Takes every right but the user's from a folder the user owns (on POSIX: the group's and the
// others' bits go), so that one left readable by an earlier version or by hand becomes private;
// a folder of another owner stays as it is. Windows' profile folders are the user's alone already.
void KeepFolderPrivate(const std::string& folder);

// Moves a file to a name that is not taken (across file systems too); false, with both names as
// they were, when the target exists or the file could not be moved.
bool MoveToFreeName(const std::string& from, const std::string& to);

// A file name made absolute against the current folder; "./" in front is dropped, nothing else
// of the name is changed (no link is followed).
std::string AbsoluteFileName(const std::string& name);

} // namespace platform
