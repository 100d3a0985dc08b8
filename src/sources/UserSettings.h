// The settings file of the user's configuration folder, where the window started from the
// desktop's menu keeps its settings and where the command line finds them.
#pragma once

#include <string>
#include <vector>

// KovarinToCSV/KovarinToCSV.ini in the user's configuration folder.
std::string UserSettingsFileName();

// The user's settings file made ready for the window: its folder is created, readable by the user
// alone, and when the file is not there yet, the settings file that earlier versions kept in the
// home folder when started from the menu is moved in, once. Returns the file's name; nothing is
// reported: a file that cannot be written shows when the window first writes it.
std::string PrepareUserSettingsFile();

// The settings files no conversion may overwrite: the one in use, the working folder's and the
// user's, whichever of them the program reads now; the others are another start's.
std::vector<std::string> ProtectedSettingsFiles(const std::string& inUse);
