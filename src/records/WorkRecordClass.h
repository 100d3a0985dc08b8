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
    // SetRecord. The getters the export asks for on every entry are inline.
    // "German" dd.mm.yyyy, "English" mm/dd/yyyy (a plain slash), anything else "Error".
    std::string_view GetDate(const std::string& language);
    // Raises EConvertError when a part of the date is not a decimal number.
    TDateParts GetDateParts();
    std::string_view GetStartTime() { return Time(StartTimeOffset, startRoom_); }
    std::string_view GetEndTime() { return Time(EndTimeOffset, endRoom_); }
    bool GetLunchBreak() {
        return RecordTypeCode() != VacationDay && (text_.Byte(FlagOffset) & 1) != 0;
    }
    std::string_view GetLunchBreakLength();
    // Raises EConvertError for a flag character at or above "1" that is not a digit.
    bool GetBillable() {
        const unsigned char flag = text_.Byte(FlagOffset);
        // A flag below "1" counts as "1"; one above "9" is no digit.
        if (flag > '9')
            return BillableOfNoDigit(flag);
        return flag < '1' || ((flag - '0') & 2) == 0;
    }
    std::string_view GetRecordType() {
        const int code = RecordTypeCode();
        if (code < RecordTypeCount)
            return RecordTypeTexts[code];
        return OtherRecordType(code);
    }
    std::string_view GetProject() {
        return text_.ZeroTerminatedView(ProjectOffset, ProjectMaxLength);
    }
    std::string_view GetNote() {
        if (length_ <= static_cast<std::int64_t>(NoteOffset) + 1)
            return {};
        // Only the record's own bytes: the note stops before offset length.
        const std::size_t room =
            (length_ < static_cast<std::int64_t>(TRecordText::Size)
                 ? static_cast<std::size_t>(length_)
                 : TRecordText::Size) -
            NoteOffset;
        return text_.ZeroTerminatedView(NoteOffset, room);
    }

private:
    static constexpr std::size_t StartTimeOffset = 12;
    static constexpr std::size_t EndTimeOffset = 18;
    static constexpr std::size_t TimeLength = 5;
    static constexpr std::size_t FlagOffset = 24;
    static constexpr std::size_t ProjectOffset = 32;
    static constexpr std::size_t ProjectMaxLength = 16;
    static constexpr std::size_t NoteOffset = 83;
    static constexpr int VacationDay = 2;
    static constexpr int RecordTypeCount = 12;
    // The texts of the codes 0 to 11; code 99 (no digit) reads as 0.
    static const std::string_view RecordTypeTexts[RecordTypeCount];

    // Most getters depend on it: read once per record.
    int RecordTypeCode() {
        if (recordTypeCode_ < 0)
            recordTypeCode_ = ReadRecordTypeCode();
        return recordTypeCode_;
    }
    int ReadRecordTypeCode() const;
    std::string_view OtherRecordType(int code);
    static bool BillableOfNoDigit(unsigned char flag);
    // The 10 characters at offset 1, NULs included.
    std::string_view DateText();
    // A time of day at offset, or "--:--" for a vacation day.
    std::string_view Time(std::size_t offset, std::string& room) {
        if (RecordTypeCode() == VacationDay)
            return "--:--";
        return text_.SliceView(offset, TimeLength, room);
    }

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
