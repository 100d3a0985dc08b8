// The field labels in English and German: column headers, row names and some values of the export.
#pragma once

#include <string>
#include <string_view>

struct TLabelRow {
    std::string_view key;
    std::string_view english;
    std::string_view german;
};

// The export headers consist of exactly these texts, so they are part of the file format. The two
// umlauts are Windows-1252 bytes (0xFC, 0xE4), like every other 8-bit text of the program; only the
// window turns them into Unicode.
inline constexpr TLabelRow LabelTable[] = {
    {"Contracts", "Contracts", "Vertraege"},
    {"Startdate", "Start date", "Startdatum"},
    {"WWT", "Working time week", "Wochenarbeitszeit"},
    {"LunchBreak", "Lunchbreak", "Mittagspause"},
    {"VacationDays", "Vacation days", "Urlaubstage"},
    {"NStartTime", "Normal starttime", "Normale Startzeit"},
    {"NEndTime", "Normal endtime", "Normale Endzeit"},
    {"WorkingDays", "Working days", "Arbeitstage"},
    {"TSunday", "Time on sundays", "Zeit Sonntags"},
    {"TMonday", "Time on mondays", "Zeit Montags"},
    {"TTuesday", "Time on tuesdays", "Zeit Dienstags"},
    {"TWednesday", "Time on wednesdays", "Zeit Mittwochs"},
    {"TThursday", "Time on thursdays", "Zeit Donnerstags"},
    {"TFriday", "Time on fridays", "Zeit Freitags"},
    {"TSaturday", "Time on saturdays", "Zeit Samstags"},
    {"OvertimeAfter", "Overtime after", "Ueberstunden erst ab"},
    {"SuppressWarnings", "Suppress warnings", "Warnungen unterdruecken"},
    {"UnitSize", "Unitsize (in minutes)", "Einheitengroesse (in Minuten)"},
    {"ShortName", "Shortname", "Kurzname"},
    {"LongName", "Longname", "Langname"},
    {"Description", "Description", "Beschreibung"},
    {"StatisticRequest", "Statistic request", "Statistik erwuenscht"},
    {"PlannedTime", "Planned time", "Planzeit"},
    {"Currency", "Currency", "Waehrung"},
    {"ProjectEnd", "Project end", "Projektende"},
    {"FixStartCosts", "Fix start costs", "Start-Fixkosten"},
    {"FixCostsWDay", "Fix costs working day", "Fixkosten Arbeitstag"},
    {"FixCostsDay", "Fix costs per day", "Fixkosten pro Tag"},
    {"FixCostsRecord", "Fix costs per record", "Fixkosten pro Eintrag"},
    {"VarCostsUnit", "Variable costs per unit", "Var. Einheitenkosten"},
    {"CalcSeperately", "Calc seperately", "Getrennt berechnen"},
    {"Unitsize", "Unitsize", "Einheitengroesse"},
    {"Date", "Date", "Datum"},
    {"StartTime", "StartTime", "Startzeit"},
    {"EndTime", "EndTime", "Endzeit"},
    {"Billable", "Billable", "bezahlt"},
    {"RecordType", "RecordType", "Typ"},
    {"LengthLunchBreak", "Lunchbreak-length", "Laenge Pause"},
    {"Projects", "Projects", "Projekte"},
    {"Note", "Note", "Notiz"},
    {"ContractNumber", "Contract Number", "Vertrag Nummer"},
    {"EffectiveFrom", "Effective as from", "G\xFCltig ab"},
    {"Min", "min", "Min"},
    {"Hour", "hour", "Stunde"},
    {"Hours", "hours", "Stunden"},
    {"LastProjectWork", "last projectwork", "letzte Projektarbeit"},
    {"CurrentDate", "current date", "aktuelles Datum"},
    {"SelectDate", "select date", "Datum w\xE4hlen"},
};

// The row of a key, compared exactly; nullptr for a key the table does not hold.
constexpr const TLabelRow* FindLabel(std::string_view key) {
    for (const TLabelRow& row : LabelTable)
        if (row.key == key)
            return &row;
    return nullptr;
}

// The label of a row for "English" or "German"; empty for any other language.
std::string_view LabelIn(const TLabelRow& row, std::string_view language);

// The label of a key ("Date", "UnitSize", ...) for "English" or "German"; empty for an unknown key
// or any other language. Keys and languages compare exactly.
std::string GetLabel(const std::string& key, const std::string& language);
