/*
 * Decodes one project record on demand. SetRecord stores the record text and empties every cached
 * value, and each getter reads its field at a fixed offset only on its first call, keeping the
 * result in decoded_ until the next SetRecord. Text and Flag are the shared read-once helpers for
 * plain text fields and one-character flags. GetUnitSize and GetProjectEnd also turn stored codes
 * into labels of the language given at construction. Name getters and export forms replace
 * characters on copies, so the cached values keep the stored characters.
 */
#include "records/ProjectRecordClass.h"

#include "platform/Convert.h"
#include "records/Labels.h"

#include <algorithm>
#include <utility>

namespace {

// Byte offsets of the fields within the record text; each getter reads only from its own offset.
constexpr std::size_t ShortNameOffset = 0;
constexpr std::size_t LongNameOffset = 17;
constexpr std::size_t DescriptionOffset = 48;
constexpr std::size_t StatisticRequestOffset = 129;
constexpr std::size_t FixStartCostsOffset = 131;
constexpr std::size_t FixCostsPerDayOffset = 141;
constexpr std::size_t FixCostsPerWorkedDayOffset = 151;
constexpr std::size_t FixCostsPerRecordOffset = 161;
constexpr std::size_t CostsPerUnitOffset = 171;
constexpr std::size_t CalcSeparatelyOffset = 181;
constexpr std::size_t UnitSizeOffset = 183;
constexpr std::size_t CurrencyOffset = 186;
constexpr std::size_t ProjectEndOffset = 191;
constexpr std::size_t PlannedTimeOffset = 202;

// The numbers in front of the unit label, by stored index; the last one is counted in hours.
constexpr const char* UnitSizeNumbers[12] = {"1",  "2",  "3",  "4",  "5",  "6",
                                             "10", "12", "15", "20", "30", "1"};
// Only index 11 takes the hour label; 0 to 10 take the minute label.
constexpr int HourIndex = 11;

// The text is taken by value, so the caller's string, a cached value included, stays unchanged.
std::string Replaced(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Names go into comma-separated lines, where a comma would split the field.
std::string Names(const std::string& text, bool keepCommas) {
    return keepCommas ? text : Replaced(text, ',', ';');
}

// The export wants a point as the decimal separator, whatever the handheld stored.
std::string ForExport(const std::string& costs) { return Replaced(costs, ',', '.'); }

} // namespace

// The language is fixed for the object's life; any language other than "English" or "German" makes
// GetLabel return empty, so unit index 8 would show as "15 " with a trailing space.
TProjectRecordClass::TProjectRecordClass(std::string language) : language_(std::move(language)) {}

// Resetting decoded_ here is what keeps a getter from returning a value read from the previous
// record.
void TProjectRecordClass::SetRecord(const TRecordText& text) {
    text_ = text;
    decoded_ = {};
}

// Reads the field once; the returned reference stays valid until the next SetRecord.
const std::string& TProjectRecordClass::Text(std::optional<std::string>& field,
                                             std::size_t offset) {
    if (!field)
        field = text_.ZeroTerminated(offset);
    return *field;
}

// True only for the character '1'; '0', a NUL or any other character gives false.
bool TProjectRecordClass::Flag(std::optional<bool>& field, std::size_t offset) {
    if (!field)
        field = text_[offset] == '1';
    return *field;
}

// With keepCommas false, a stored "A,B" comes back as "A;B".
std::string TProjectRecordClass::GetShortName(bool keepCommas) {
    return Names(Text(decoded_.shortName, ShortNameOffset), keepCommas);
}

std::string TProjectRecordClass::GetLongName(bool keepCommas) {
    return Names(Text(decoded_.longName, LongNameOffset), keepCommas);
}

std::string TProjectRecordClass::GetDescription(bool keepCommas) {
    return Names(Text(decoded_.description, DescriptionOffset), keepCommas);
}

bool TProjectRecordClass::GetStatisticRequest() {
    return Flag(decoded_.statisticRequest, StatisticRequestOffset);
}

std::string TProjectRecordClass::GetFixStartCosts() {
    return Text(decoded_.fixStartCosts, FixStartCostsOffset);
}

// Stored "12,50" gives "12.50" here, while GetFixStartCosts still returns "12,50".
std::string TProjectRecordClass::GetFixStartCostsForExport() {
    return ForExport(GetFixStartCosts());
}

std::string TProjectRecordClass::GetFixCostsPerDay() {
    return Text(decoded_.fixCostsPerDay, FixCostsPerDayOffset);
}

std::string TProjectRecordClass::GetFixCostsPerDayForExport() {
    return ForExport(GetFixCostsPerDay());
}

std::string TProjectRecordClass::GetFixCostsPerWorkedDay() {
    return Text(decoded_.fixCostsPerWorkedDay, FixCostsPerWorkedDayOffset);
}

std::string TProjectRecordClass::GetFixCostsPerWorkedDayForExport() {
    return ForExport(GetFixCostsPerWorkedDay());
}

std::string TProjectRecordClass::GetFixCostsPerRecord() {
    return Text(decoded_.fixCostsPerRecord, FixCostsPerRecordOffset);
}

std::string TProjectRecordClass::GetFixCostsPerRecordForExport() {
    return ForExport(GetFixCostsPerRecord());
}

std::string TProjectRecordClass::GetCostsPerUnit() {
    return Text(decoded_.costsPerUnit, CostsPerUnitOffset);
}

std::string TProjectRecordClass::GetCostsPerUnitForExport() { return ForExport(GetCostsPerUnit()); }

bool TProjectRecordClass::GetCalcSeparately() {
    return Flag(decoded_.calcSeparately, CalcSeparatelyOffset);
}

std::string TProjectRecordClass::GetUnitSize() {
    if (!decoded_.unitSize) {
        TUnitSize unit;
        unit.indexText = text_.ZeroTerminated(UnitSizeOffset);
        // If StrToInt raises, decoded_.unitSize stays empty, so every later call reads the field
        // again and raises again.
        int index = platform::StrToInt(unit.indexText); // not a number: EConvertError
        // Index 8 gives "15" plus the "Min" label, for example "15 min" in English, and 11 gives
        // "1 hour". Values such as 12 or -1 fall through to the stored text.
        if (index >= 0 && index <= HourIndex)
            unit.text = std::string(UnitSizeNumbers[index]) + " " +
                        GetLabel(index == HourIndex ? "Hour" : "Min", language_);
        else
            unit.text = unit.indexText; // no entry in the list: show what is stored
        decoded_.unitSize = std::move(unit);
    }
    return decoded_.unitSize->text;
}

std::string TProjectRecordClass::GetCurrency() { return Text(decoded_.currency, CurrencyOffset); }

std::string TProjectRecordClass::GetProjectEnd() {
    if (!decoded_.projectEnd) {
        TProjectEnd end;
        end.stored = text_.ZeroTerminated(ProjectEndOffset);
        // Only the first character decides, and an empty field counts like '4', so "4x" also shows
        // the last-project-work label. Any other text is shown as it is stored.
        if (end.stored.empty() || end.stored[0] == '4')
            end.shown = GetLabel("LastProjectWork", language_);
        else if (end.stored[0] == '5')
            end.shown = GetLabel("CurrentDate", language_);
        else
            end.shown = end.stored;
        decoded_.projectEnd = std::move(end);
    }
    return decoded_.projectEnd->shown;
}

std::string TProjectRecordClass::GetPlannedTime() {
    return Text(decoded_.plannedTime, PlannedTimeOffset);
}
