// The file name of a source's project database, derived from the name of its main database.
#pragma once

#include <string>

// Replaces the two characters in front of the file name's last point by "PrDB" ("KovarinDB.pdb"
// gives "KovarinPrDB.pdb"); a file name without a point gets "PrDB." in front. The folder is kept
// as it is: a point in a folder name does not count. "/" and "\" both separate folders.
std::string ProjectDatabaseName(const std::string& mainFileName);

// The way back, for a project database chosen where its main database was meant: "PrDB" in front
// of the file name's last point gives way to "DB" ("KovarinPrDB.pdb" gives "KovarinDB.pdb", the
// name of the usual backup). Empty for a name without "PrDB" there.
std::string MainDatabaseName(const std::string& projectFileName);
