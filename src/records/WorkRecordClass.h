// Decoder of a work entry record (record text beginning with "0"): one getter per field, each
// decoding its field on first use after SetRecord.
#pragma once

#include "pdb/RecordText.h"

#include <cstdint>
#include <optional>
#include <string>

// A decoded text with its marker. A new record clears the marker and keeps the text's room, so a
// decoder that reads one record after another allocates nothing once it has seen a few.
class TDecodedText {
public:
    bool Has() const { return has_; }
    std::string& Fill() {
        has_ = true;
        return text_;
    }
    const std::string& Text() const { return text_; }
    void Clear() { has_ = false; }

private:
    std::string text_;
    bool has_ = false;
};

class TWorkRecordClass {
public:
    struct TDateParts {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    void SetRecord(const TRecordText& text, std::int64_t length);

    // The texts stay valid until the next SetRecord.
    // "German" dd.mm.yyyy, "English" mm/dd/yyyy (a plain slash), anything else "Error".
    const std::string& GetDate(const std::string& language);
    // Raises EConvertError when a part of the date is not a decimal number.
    TDateParts GetDateParts();
    const std::string& GetStartTime();
    const std::string& GetEndTime();
    bool GetLunchBreak();
    const std::string& GetLunchBreakLength();
    // Raises EConvertError for a flag character at or above "1" that is not a digit.
    bool GetBillable();
    const std::string& GetRecordType();
    const std::string& GetProject();
    const std::string& GetNote();

private:
    int RecordTypeCode();
    int LunchBreakMinutes();
    const std::string& DateText();
    // A time of day at offset, or "--:--" for a vacation day.
    const std::string& Time(TDecodedText& time, std::size_t offset);

    TRecordText text_;
    std::int64_t length_ = 0;

    // Each optional is a decoded value together with its marker; SetRecord empties them all at
    // once, so no marker can outlive its record. The texts keep their room across records.
    struct TDecoded {
        std::optional<int> recordTypeCode;
        std::optional<bool> lunchBreak;
        std::optional<int> lunchBreakMinutes;
        std::optional<bool> billable;
    };
    TDecoded decoded_;
    TDecodedText dateText_; // the 10 characters at offset 1
    TDecodedText shownDate_;
    std::string shownDateLanguage_;
    TDecodedText startTime_;
    TDecodedText endTime_;
    TDecodedText lunchBreakLength_;
    TDecodedText recordType_;
    TDecodedText project_;
    TDecodedText note_;
};
