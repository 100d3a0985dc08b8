#include "records/WorkRecordClass.h"

#include "platform/Convert.h"

#include <algorithm>
#include <array>
#include <string_view>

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

// Two digits at the start of text, or -1.
static int TwoDigits(std::string_view text) {
    return IsDigit(text[0]) && IsDigit(text[1]) ? (text[0] - '0') * 10 + (text[1] - '0') : -1;
}

void TWorkRecordClass::SetRecord(const TRecordText& text, std::int64_t length) {
    text_ = text;
    length_ = length;
    decoded_ = {};
    for (TDecodedText* decoded : {&dateText_, &shownDate_, &startTime_, &endTime_,
                                  &lunchBreakLength_, &recordType_, &project_, &note_})
        decoded->Clear();
}

int TWorkRecordClass::RecordTypeCode() {
    if (!decoded_.recordTypeCode)
        decoded_.recordTypeCode = TwoCharacterNumber(
            text_[RecordTypeOffset], text_[RecordTypeOffset + 1], NoRecordTypeDigit);
    return *decoded_.recordTypeCode;
}

const std::string& TWorkRecordClass::DateText() {
    if (!dateText_.Has())
        text_.SliceInto(dateText_.Fill(), DateOffset, DateLength);
    return dateText_.Text();
}

const std::string& TWorkRecordClass::GetDate(const std::string& language) {
    if (shownDate_.Has() && shownDateLanguage_ == language)
        return shownDate_.Text();
    const std::string& text = DateText();
    std::string& shown = shownDate_.Fill();
    shownDateLanguage_ = language;
    const std::size_t firstPoint = text.find('.');
    const std::size_t secondPoint =
        firstPoint == std::string::npos ? std::string::npos : text.find('.', firstPoint + 1);
    if (language == "German" && secondPoint != std::string::npos) {
        // The parts joined by points again: the stored text itself.
        shown = text;
    } else if (language == "German" || language == "English") {
        const TDateTextParts parts = SplitDate(text);
        if (language == "German")
            shown = parts.first + "." + parts.second + "." + parts.third;
        else
            shown = parts.second + "/" + parts.first + "/" + parts.third;
    } else {
        shown = "Error";
    }
    return shown;
}

TWorkRecordClass::TDateParts TWorkRecordClass::GetDateParts() {
    const std::string& text = DateText();
    // The stored form dd.mm.yyyy reads at once; anything else goes the general way.
    if (text.size() == DateLength && text[2] == '.' && text[5] == '.') {
        const int day = TwoDigits(text), month = TwoDigits(std::string_view(text).substr(3));
        const int century = TwoDigits(std::string_view(text).substr(6));
        const int years = TwoDigits(std::string_view(text).substr(8));
        if (day >= 0 && month >= 0 && century >= 0 && years >= 0)
            return {century * 100 + years, month, day};
    }
    TDateTextParts parts = SplitDate(text);
    TDateParts result;
    result.day = platform::StrToInt(parts.first);
    result.month = platform::StrToInt(parts.second);
    result.year = platform::StrToInt(parts.third);
    return result;
}

const std::string& TWorkRecordClass::Time(TDecodedText& time, std::size_t offset) {
    if (!time.Has()) {
        if (RecordTypeCode() == VacationDay)
            time.Fill() = "--:--";
        else
            text_.SliceInto(time.Fill(), offset, TimeLength);
    }
    return time.Text();
}

const std::string& TWorkRecordClass::GetStartTime() { return Time(startTime_, StartTimeOffset); }

const std::string& TWorkRecordClass::GetEndTime() { return Time(endTime_, EndTimeOffset); }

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

const std::string& TWorkRecordClass::GetLunchBreakLength() {
    if (lunchBreakLength_.Has())
        return lunchBreakLength_.Text();
    std::string& length = lunchBreakLength_.Fill();
    if (!GetLunchBreak()) {
        length = "--:--";
    } else if (const int minutes = LunchBreakMinutes(); minutes == 0) {
        length = "Prefs"; // the handheld's preference applies
    } else {
        // Hours and minutes without leading zeros: at most 99 units of 5 minutes, 8:15.
        length = std::to_string(minutes / 60);
        length += ':';
        const int rest = minutes % 60;
        if (rest >= 10)
            length += static_cast<char>('0' + rest / 10);
        length += static_cast<char>('0' + rest % 10);
    }
    return length;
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

const std::string& TWorkRecordClass::GetRecordType() {
    if (recordType_.Has())
        return recordType_.Text();
    const int code = RecordTypeCode();
    std::string& type = recordType_.Fill();
    if (code == NoRecordTypeDigit)
        type = RecordTypeTexts[0];
    else if (code < static_cast<int>(RecordTypeTexts.size()))
        type = RecordTypeTexts[code];
    else
        // Codes the table does not know are shown as stored rather than as nothing.
        type = std::to_string(code);
    return type;
}

const std::string& TWorkRecordClass::GetProject() {
    if (!project_.Has())
        text_.ZeroTerminatedInto(project_.Fill(), ProjectOffset, ProjectMaxLength);
    return project_.Text();
}

const std::string& TWorkRecordClass::GetNote() {
    if (!note_.Has()) {
        if (length_ <= static_cast<std::int64_t>(NoteOffset) + 1) {
            note_.Fill().clear();
        } else {
            // Only the record's own bytes: the note stops before offset length.
            auto room = static_cast<std::size_t>(
                std::min<std::int64_t>(length_, TRecordText::Size) - NoteOffset);
            text_.ZeroTerminatedInto(note_.Fill(), NoteOffset, room);
        }
    }
    return note_.Text();
}
