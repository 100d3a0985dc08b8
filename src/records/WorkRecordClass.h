// Decoder of a work entry record (record text beginning with "0"): one getter per field, each
// reading its field from the record's bytes when it is asked for.
#pragma once

#include "pdb/RecordText.h"

#include <cstdint>
#include <string>
#include <string_view>

class TWorkRecordClass {
public:
    struct TDateParts {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    // Keeps the record text (a view: its bytes stay alive with the decoder) and its length.
    void SetRecord(TRecordText text, std::int64_t length);

    // The texts are views of the record's bytes or of the decoder's own, valid until the next
    // SetRecord.
    // "German" dd.mm.yyyy, "English" mm/dd/yyyy (a plain slash), anything else "Error".
    std::string_view GetDate(const std::string& language);
    // Raises EConvertError when a part of the date is not a decimal number.
    TDateParts GetDateParts();
    std::string_view GetStartTime();
    std::string_view GetEndTime();
    bool GetLunchBreak();
    std::string_view GetLunchBreakLength();
    // Raises EConvertError for a flag character at or above "1" that is not a digit.
    bool GetBillable();
    std::string_view GetRecordType();
    std::string_view GetProject();
    std::string_view GetNote();

private:
    int RecordTypeCode();
    // The 10 characters at offset 1, NULs included.
    std::string_view DateText();
    // A time of day at offset, or "--:--" for a vacation day.
    std::string_view Time(std::size_t offset, std::string& room);

    TRecordText text_;
    std::int64_t length_ = 0;
    int recordTypeCode_ = -1; // -1 until read

    // Room for what is not found as it stands in the record: the fields of a record too short
    // to hold them, and the texts put together from the record's characters. Each getter has its
    // own, so that every text handed out stays as it is until the next record.
    std::string dateRoom_;
    std::string startRoom_;
    std::string endRoom_;
    char germanDate_[12] = {};
    char englishDate_[12] = {};
    char recordType_[2] = {};
};
