// Decoder of a work entry record (record text beginning with "0"): one getter per field, each
// decoding its field on first use after SetRecord.
#pragma once

#include "pdb/RecordText.h"

#include <cstdint>
#include <optional>
#include <string>

class TWorkRecordClass {
public:
    struct TDateParts {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    void SetRecord(const TRecordText& text, std::int64_t length);

    // "German" dd.mm.yyyy, "English" mm/dd/yyyy (a plain slash), anything else "Error".
    std::string GetDate(const std::string& language);
    // Raises EConvertError when a part of the date is not a decimal number.
    TDateParts GetDateParts();
    std::string GetStartTime();
    std::string GetEndTime();
    bool GetLunchBreak();
    std::string GetLunchBreakLength();
    // Raises EConvertError for a flag character at or above "1" that is not a digit.
    bool GetBillable();
    std::string GetRecordType();
    std::string GetProject();
    std::string GetNote();

private:
    int RecordTypeCode();
    int LunchBreakMinutes();

    TRecordText text_;
    std::int64_t length_ = 0;

    // Each optional is a decoded value together with its marker; SetRecord empties them all at
    // once, so no marker can outlive its record.
    struct TDecoded {
        std::optional<int> recordTypeCode;
        std::optional<std::string> dateText; // the 10 characters at offset 1
        std::optional<std::string> startTime;
        std::optional<std::string> endTime;
        std::optional<bool> lunchBreak;
        std::optional<int> lunchBreakMinutes;
        std::optional<bool> billable;
        std::optional<std::string> project;
        std::optional<std::string> note;
    };
    TDecoded decoded_;
};
