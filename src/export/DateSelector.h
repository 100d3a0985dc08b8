// One end of the entry export's date range as the entry writer tests it: the window's date
// selectors and the conversion run's range both hand out their day through this.
#pragma once

#include "platform/Dates.h"

class IDateSelector {
public:
    virtual ~IDateSelector() = default;
    // Raises EDateError when the selected day is not a real date.
    virtual platform::TDate GetSelectedDate() = 0;
    // Whether the selector hands out the same day at every read while it lives, so that a reader
    // that has its day once need not ask again. A window's selector can be changed between reads.
    virtual bool HoldsOneDay() const { return false; }
};
