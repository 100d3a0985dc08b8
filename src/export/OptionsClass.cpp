/*
 * Fills the flag array from the settings file when constructed and keeps each flag in step with
 * its key, writing the file before memory on a change.
 */
#include "export/OptionsClass.h"

#include <utility>

TOptionsClass::TOptionsClass() {
    Load();
}

TOptionsClass::TOptionsClass(TIniClass settings) : settings_(std::move(settings)) {
    Load();
}

void TOptionsClass::Load() {
    for (const TExportFlagRow& row : exportfields::kFlags)
        flags_[static_cast<std::size_t>(row.flag)] = settings_.ReadExportOption(row.key);
}

void TOptionsClass::Set(TExportFlag flag, bool value) {
    settings_.WriteExportOption(ExportFlagKey(flag), value);
    flags_[static_cast<std::size_t>(flag)] = value;
}
