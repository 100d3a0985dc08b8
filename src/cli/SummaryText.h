// The hours summary as the command line prints it: the three tables one under the other, each
// under its title, columns aligned for a terminal (UTF-8), numbers to the right.
#pragma once

#include "export/Summary.h"

#include <string>

namespace cli {

std::string SummaryText(const TSummary& summary, const std::string& language);

} // namespace cli
