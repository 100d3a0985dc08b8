#include "records/WorkRecordClass.h"

#include "platform/Convert.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::size_t DateOffset = 1;
constexpr std::size_t DateLength = 10;
constexpr std::size_t RecordTypeOffset = 26;
constexpr std::size_t LunchBreakLengthOffset = 29;

constexpr int NoRecordTypeDigit = 99;

constexpr std::string_view NoTime = "--:--";

// A lunch break of 1 to 99 units of 5 minutes as written: hours and minutes without leading
// zeros, "0:5" to "8:15".
struct TLengthText {
    char text[4];
    std::size_t size;
};
constexpr std::array<TLengthText, 100> kLengthTexts = [] {
    std::array<TLengthText, 100> texts{};
    for (int units = 1; units < 100; ++units) {
        const int minutes = 5 * units, rest = minutes % 60;
        TLengthText& length = texts[static_cast<std::size_t>(units)];
        std::size_t at = 0;
        length.text[at++] = static_cast<char>('0' + minutes / 60);
        length.text[at++] = ':';
        if (rest >= 10)
            length.text[at++] = static_cast<char>('0' + rest / 10);
        length.text[at++] = static_cast<char>('0' + rest % 10);
        length.size = at;
    }
    return texts;
}();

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

// The stored form dd.mm.yyyy with a digit at each of its eight places; false for any other text.
bool ReadStoredDate(const char* date, TWorkRecordClass::TDateParts& parts) {
    for (int at : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!IsDigit(date[at]))
            return false;
    if (date[2] != '.' || date[5] != '.')
        return false;
    const auto digit = [date](int at) { return date[at] - '0'; };
    parts.day = digit(0) * 10 + digit(1);
    parts.month = digit(3) * 10 + digit(4);
    parts.year = digit(6) * 1000 + digit(7) * 100 + digit(8) * 10 + digit(9);
    return true;
}

// A date text whose only points are those of dd.mm.yyyy (the other characters may be anything).
inline bool IsStoredForm(std::string_view date) {
    const char* const d = date.data();
    return date.size() == 10 && d[2] == '.' && d[5] == '.' && d[0] != '.' && d[1] != '.' &&
           d[3] != '.' && d[4] != '.';
}

// A date text split at its first two points; a missing point leaves the later parts empty.
struct TDateTextParts {
    std::string_view first;
    std::string_view second;
    std::string_view third;
    bool twoPoints = false;
};

TDateTextParts SplitDate(std::string_view date) {
    const std::size_t firstPoint = date.find('.');
    if (firstPoint == std::string_view::npos)
        return {date, {}, {}};
    const std::size_t secondPoint = date.find('.', firstPoint + 1);
    if (secondPoint == std::string_view::npos)
        return {date.substr(0, firstPoint), date.substr(firstPoint + 1), {}};
    return {date.substr(0, firstPoint), date.substr(firstPoint + 1, secondPoint - firstPoint - 1),
            date.substr(secondPoint + 1), true};
}

// Three parts joined by a separator into out (room for the parts and two separators).
std::string_view Join(char* out, std::string_view a, std::string_view b, std::string_view c,
                      char separator) {
    char* at = out;
    const auto put = [&at](std::string_view part) {
        // An empty part may have no address, which memcpy must not be given.
        if (!part.empty())
            std::memcpy(at, part.data(), part.size());
        at += part.size();
    };
    put(a);
    *at++ = separator;
    put(b);
    *at++ = separator;
    put(c);
    return {out, static_cast<std::size_t>(at - out)};
}

// The parts of any other date text, each a decimal number or a conversion error. Apart from the
// stored form's way: it needs room the common case does without.
[[gnu::noinline]] TWorkRecordClass::TDateParts GeneralDateParts(std::string_view text) {
    const TDateTextParts parts = SplitDate(text);
    TWorkRecordClass::TDateParts result;
    result.day = platform::StrToInt(std::string(parts.first));
    result.month = platform::StrToInt(std::string(parts.second));
    result.year = platform::StrToInt(std::string(parts.third));
    return result;
}

} // namespace

const std::string_view TWorkRecordClass::RecordTypeTexts[RecordTypeCount] = {
    "normal work",     "work overtime",     "vacation day",         "decrease overtime",
    "public holiday",  "religious holiday", "report sick",          "manual decrease",
    "manual increase", "statistic only",    "partial vacation day", "partial sick",
};

void TWorkRecordClass::SetRecord(TRecordText text, std::int64_t length) {
    text_ = std::move(text);
    length_ = length;
    recordTypeCode_ = -1;
}

int TWorkRecordClass::ReadRecordTypeCode() const {
    return TwoCharacterNumber(text_[RecordTypeOffset], text_[RecordTypeOffset + 1],
                              NoRecordTypeDigit);
}

std::string_view TWorkRecordClass::DateText() {
    return text_.SliceView(DateOffset, DateLength, dateRoom_);
}

std::string_view TWorkRecordClass::GetDate(const std::string& language) {
    const std::string_view name = language;
    const bool german = name == "German";
    if (!german && name != "English")
        return "Error";
    const std::string_view text = DateText();
    // The stored form dd.mm.yyyy: German is the text itself, English takes its parts in place.
    if (IsStoredForm(text)) {
        if (german)
            return text;
        char* const out = englishDate_;
        std::memcpy(out, text.data() + 3, 2);
        out[2] = '/';
        std::memcpy(out + 3, text.data(), 2);
        out[5] = '/';
        std::memcpy(out + 6, text.data() + 6, 4);
        return {out, DateLength};
    }
    const TDateTextParts parts = SplitDate(text);
    // The parts are the text's 10 characters less the points, so with two separators they fit in
    // 12. Joined by points again, a text with two points is the stored text itself.
    if (german)
        return parts.twoPoints ? text
                               : Join(germanDate_, parts.first, parts.second, parts.third, '.');
    return Join(englishDate_, parts.second, parts.first, parts.third, '/');
}

TWorkRecordClass::TDateParts TWorkRecordClass::GetDateParts() {
    const std::string_view text = DateText();
    // The stored form with digits reads at once; anything else goes the general way.
    TDateParts parts;
    if (ReadStoredDate(text.data(), parts))
        return parts;
    return GeneralDateParts(text);
}

std::string_view TWorkRecordClass::GetLunchBreakLength() {
    if (!GetLunchBreak())
        return NoTime;
    const int units =
        TwoCharacterNumber(text_[LunchBreakLengthOffset], text_[LunchBreakLengthOffset + 1], 0);
    if (units == 0)
        return "Prefs"; // the handheld's preference applies
    const TLengthText& length = kLengthTexts[static_cast<std::size_t>(units)];
    return {length.text, length.size};
}

bool TWorkRecordClass::BillableOfNoDigit(unsigned char flag) {
    // Raises the conversion error of a character that is no digit.
    return (platform::DigitValue(static_cast<char>(flag)) & 2) == 0;
}

std::string_view TWorkRecordClass::OtherRecordType(int code) {
    if (code == NoRecordTypeDigit)
        return RecordTypeTexts[0];
    // Codes the table does not know (12 to 98) are shown as stored rather than as nothing.
    recordType_[0] = static_cast<char>('0' + code / 10);
    recordType_[1] = static_cast<char>('0' + code % 10);
    return {recordType_, 2};
}
