// The work entry group of the export: a header line and one line per entry whose day lies in the
// chosen date range.
#pragma once

#include "export/ExportSink.h"
#include "export/OptionsClass.h"
#include "platform/Dates.h"

#include <cstdint>
#include <string>

class IDateSelector;
class TSummaryClass;
class TWorkRecordClass;

// The days the date-range test read in a run: how many entries it tested, how many of them lay in
// the range, and their earliest and latest day as yyyymmdd.
struct TEntryDays {
    std::int64_t tested = 0;
    std::int64_t inRange = 0;
    int first = 99991231;
    int last = 0;
};

class TEntryExportClass {
public:
    // The work entry decoder is the shared one; the caller loads each entry into it before
    // WriteEntryLine. The selectors are the two ends of the date range.
    TEntryExportClass(IExportSink& sink, const TOptionsClass& options, TWorkRecordClass& entry,
                      IDateSelector& startSelector, IDateSelector& endSelector);
    // The writer keeps the options it is given: a temporary would be gone before the first line.
    TEntryExportClass(IExportSink&, TOptionsClass&&, TWorkRecordClass&, IDateSelector&,
                      IDateSelector&) = delete;

    void WriteEntryHeader(const std::string& language);
    // Writes the entry's line when its day lies in the range, both ends included. Raises
    // EConvertError for an entry date that is no real day, and the selectors' EDateError.
    void WriteEntryLine(const std::string& language);
    // Adds every entry in the range to the summary too, after its line.
    void CountInto(TSummaryClass* summary) { summary_ = summary; }
    // The range test and the summary without a line: for a summary of entries not exported.
    void CountEntry();

    const TEntryDays& Days() const { return days_; }

private:
    bool InDateRange();
    // A selector's day as yyyymmdd. One that holds one day is read only until it has handed it
    // out: kept is that day then, 0 before.
    static int SelectedDay(IDateSelector& selector, bool holdsOneDay, int& kept);

    IExportSink& sink_;
    const TOptionsClass& options_;
    TWorkRecordClass& entry_;
    IDateSelector& startSelector_;
    IDateSelector& endSelector_;
    const bool startHoldsOneDay_;
    const bool endHoldsOneDay_;
    int startDay_ = 0;
    int endDay_ = 0;
    TEntryDays days_;
    TSummaryClass* summary_ = nullptr;
    int day_ = 0; // yyyymmdd of the entry the range test read last
};
