#include "records/WorkRecordClass.h"

#include "platform/Convert.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t DateOffset = 1;
constexpr std::size_t DateLength = 10;
constexpr std::size_t StartTimeOffset = 12;
constexpr std::size_t EndTimeOffset = 18;
constexpr std::size_t TimeLength = 5;
constexpr std::size_t FlagOffset = 24;
constexpr std::size_t RecordTypeOffset = 26;
constexpr std::size_t LunchBreakLengthOffset = 29;
constexpr std::size_t ProjectOffset = 32;
constexpr std::size_t ProjectMaxLength = 16;
constexpr std::size_t NoteOffset = 83;

constexpr int VacationDay = 2;
constexpr int NoRecordTypeDigit = 99;

constexpr std::array<const char*, 12> RecordTypeTexts = {
    "normal work",     "work overtime",     "vacation day",         "decrease overtime",
    "public holiday",  "religious holiday", "report sick",          "manual decrease",
    "manual increase", "statistic only",    "partial vacation day", "partial sick",
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two stored characters of which only the digits count, in their order; noDigit when neither is.
int TwoCharacterNumber(char first, char second, int noDigit) {
    if (!IsDigit(first) && !IsDigit(second))
        return noDigit;
    int value = 0;
    for (char c : {first, second})
        if (IsDigit(c))
            value = value * 10 + (c - '0');
    return value;
}

struct TDateTextParts {
    std::string first;
    std::string second;
    std::string third;
};

// Split at the first two points; a missing point leaves the later parts empty.
TDateTextParts SplitDate(const std::string& date) {
    std::size_t firstPoint = date.find('.');
    if (firstPoint == std::string::npos)
        return {date, {}, {}};
    std::size_t secondPoint = date.find('.', firstPoint + 1);
    if (secondPoint == std::string::npos)
        return {date.substr(0, firstPoint), date.substr(firstPoint + 1), {}};
    return {date.substr(0, firstPoint), date.substr(firstPoint + 1, secondPoint - firstPoint - 1),
            date.substr(secondPoint + 1)};
}

} // namespace

void TWorkRecordClass::SetRecord(const TRecordText& text, std::int64_t length) {
    text_ = text;
    length_ = length;
    decoded_ = {};
}

int TWorkRecordClass::RecordTypeCode() {
    if (!decoded_.recordTypeCode)
        decoded_.recordTypeCode = TwoCharacterNumber(
            text_[RecordTypeOffset], text_[RecordTypeOffset + 1], NoRecordTypeDigit);
    return *decoded_.recordTypeCode;
}

std::string TWorkRecordClass::GetDate(const std::string& language) {
    if (!decoded_.dateText)
        decoded_.dateText = text_.Slice(DateOffset, DateLength);
    TDateTextParts parts = SplitDate(*decoded_.dateText);
    if (language == "German")
        return parts.first + "." + parts.second + "." + parts.third;
    if (language == "English")
        return parts.second + "/" + parts.first + "/" + parts.third;
    return "Error";
}

TWorkRecordClass::TDateParts TWorkRecordClass::GetDateParts() {
    if (!decoded_.dateText)
        decoded_.dateText = text_.Slice(DateOffset, DateLength);
    TDateTextParts parts = SplitDate(*decoded_.dateText);
    TDateParts result;
    result.day = platform::StrToInt(parts.first);
    result.month = platform::StrToInt(parts.second);
    result.year = platform::StrToInt(parts.third);
    return result;
}

std::string TWorkRecordClass::GetStartTime() {
    if (!decoded_.startTime)
        decoded_.startTime =
            RecordTypeCode() == VacationDay ? "--:--" : text_.Slice(StartTimeOffset, TimeLength);
    return *decoded_.startTime;
}

std::string TWorkRecordClass::GetEndTime() {
    if (!decoded_.endTime)
        decoded_.endTime =
            RecordTypeCode() == VacationDay ? "--:--" : text_.Slice(EndTimeOffset, TimeLength);
    return *decoded_.endTime;
}

bool TWorkRecordClass::GetLunchBreak() {
    if (!decoded_.lunchBreak)
        decoded_.lunchBreak = RecordTypeCode() != VacationDay && (text_.Byte(FlagOffset) & 1) != 0;
    return *decoded_.lunchBreak;
}

int TWorkRecordClass::LunchBreakMinutes() {
    if (!decoded_.lunchBreakMinutes) {
        int units = 0;
        if (GetLunchBreak())
            units = TwoCharacterNumber(text_[LunchBreakLengthOffset],
                                       text_[LunchBreakLengthOffset + 1], 0);
        decoded_.lunchBreakMinutes = 5 * units;
    }
    return *decoded_.lunchBreakMinutes;
}

std::string TWorkRecordClass::GetLunchBreakLength() {
    if (!GetLunchBreak())
        return "--:--";
    int minutes = LunchBreakMinutes();
    if (minutes == 0)
        return "Prefs"; // the handheld's preference applies
    return std::to_string(minutes / 60) + ":" + std::to_string(minutes % 60);
}

bool TWorkRecordClass::GetBillable() {
    if (!decoded_.billable) {
        unsigned char flag = text_.Byte(FlagOffset);
        if (flag < '1')
            flag = '1';
        int value = platform::DigitValue(static_cast<char>(flag));
        decoded_.billable = (value & 2) == 0;
    }
    return *decoded_.billable;
}

std::string TWorkRecordClass::GetRecordType() {
    int code = RecordTypeCode();
    if (code == NoRecordTypeDigit)
        return RecordTypeTexts[0];
    if (code < static_cast<int>(RecordTypeTexts.size()))
        return RecordTypeTexts[code];
    // Codes the table does not know are shown as stored rather than as nothing.
    return std::to_string(code);
}

std::string TWorkRecordClass::GetProject() {
    if (!decoded_.project)
        decoded_.project = text_.ZeroTerminated(ProjectOffset, ProjectMaxLength);
    return *decoded_.project;
}

std::string TWorkRecordClass::GetNote() {
    if (!decoded_.note) {
        if (length_ <= static_cast<std::int64_t>(NoteOffset) + 1)
            decoded_.note = std::string();
        else {
            // Only the record's own bytes: the note stops before offset length.
            auto room = static_cast<std::size_t>(
                std::min<std::int64_t>(length_, TRecordText::Size) - NoteOffset);
            decoded_.note = text_.ZeroTerminated(NoteOffset, room);
        }
    }
    return *decoded_.note;
}
