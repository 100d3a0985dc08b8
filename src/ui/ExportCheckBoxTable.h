// The 47 export check boxes of the main window's page "Export-Optionen": the flag each mirrors,
// its name, caption and place, and the three groups whose "Kopf", "Daten" and field boxes are
// coupled. The window builds the boxes and their handlers from these rows.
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

// One row per flag, in the flags' order, which is also the order the window restores them in.
extern const std::array<TExportCheckBoxRow, ExportFlagCount> ExportCheckBoxRows;

// A group of the export: its "Kopf" and "Daten" boxes and the run of field flags that "Daten"
// enables.
struct TExportGroup {
    TExportFlag header;
    TExportFlag data;
    TExportFlag firstField;
    TExportFlag lastField;

    bool HasField(TExportFlag flag) const { return flag >= firstField && flag <= lastField; }
};

inline constexpr TExportGroup ContractExportGroup{
    TExportFlag::ContractHeaderGroup, TExportFlag::ContractGroup, TExportFlag::ContractWWT,
    TExportFlag::ContractUnitsize};
inline constexpr TExportGroup ProjectExportGroup{
    TExportFlag::ProjectHeaderGroup, TExportFlag::ProjectGroup, TExportFlag::ProjectsShortName,
    TExportFlag::ProjectsUnitSize};
inline constexpr TExportGroup RecordExportGroup{TExportFlag::RecordHeaderGroup,
                                                TExportFlag::RecordGroup, TExportFlag::Date,
                                                TExportFlag::Note};
inline constexpr std::array<const TExportGroup*, 3> ExportGroups = {
    &ContractExportGroup, &ProjectExportGroup, &RecordExportGroup};
