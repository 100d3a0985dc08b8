// The 47 export check boxes of the main window's page "Export-Optionen": the flag each mirrors,
// its name, caption and place, and the three groups whose "Kopf", "Daten" and field boxes are
// coupled. The window builds the boxes and their handlers from these rows; which box is a group's
// "Kopf", "Daten" or field comes from the export's flag table.
#pragma once

#include "export/OptionsClass.h"

#include <array>

// The parent a check box sits on.
enum class TExportBoxPlace {
    ContractGroupBox, // "Verträge" in "Exportgruppen"
    ProjectGroupBox,  // "Projekte" in "Exportgruppen"
    RecordGroupBox,   // "Einträge" in "Exportgruppen"
    Contracts1,       // field page "Verträge 1"
    WorkingTimes,     // box "Arbeitszeiten" on field page "Verträge 2"
    Contracts2,       // field page "Verträge 2" itself
    Entries,          // field page "Einträge"
    Projects1,        // field page "Projekte 1"
    Projects2,        // field page "Projekte 2"
};

struct TExportCheckBoxRow {
    TExportFlag flag;
    const char* name;
    const char* caption;
    TExportBoxPlace place;
    int left;
    int top;
};

// One row per flag, in the flag table's order, which is also the order the window restores them
// in.
extern const std::array<TExportCheckBoxRow, ExportFlagCount> ExportCheckBoxRows;

// A group of the export: its "Kopf" and "Daten" boxes and the field boxes that "Daten" enables.
struct TExportGroup {
    TGroupKind group;
    TExportFlag header = GroupFlag(group, TFlagRole::Header);
    TExportFlag data = GroupFlag(group, TFlagRole::Data);

    bool HasField(TExportFlag flag) const {
        return FlagRow(flag).group == group && FlagRow(flag).role == TFlagRole::Column;
    }
};

inline constexpr TExportGroup ContractExportGroup{TGroupKind::Contracts};
inline constexpr TExportGroup ProjectExportGroup{TGroupKind::Projects};
inline constexpr TExportGroup RecordExportGroup{TGroupKind::Entries};
inline constexpr std::array<const TExportGroup*, 3> ExportGroups = {
    &ContractExportGroup, &ProjectExportGroup, &RecordExportGroup};
