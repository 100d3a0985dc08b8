// One end of the entry export's date range: the window's date selectors and the command line's
// fixed days both hand out their day through this.
#pragma once

#include "platform/Dates.h"

class IDateSelector {
public:
    virtual ~IDateSelector() = default;
    // Raises EDateError when the selected day is not a real date.
    virtual platform::TDate GetSelectedDate() = 0;
};

// An end of the range fixed to one day: the command line's bounds.
class TFixedDateSelector : public IDateSelector {
public:
    explicit TFixedDateSelector(platform::TDate day) : day_(day) {}
    platform::TDate GetSelectedDate() override { return day_; }

private:
    platform::TDate day_;
};
