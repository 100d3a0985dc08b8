/*
 * Adds up worked time for the hours summary and lays the result out as tables. TSummaryClass takes
 * contract records and entries during the walk and counts each entry per month, project and record
 * type. An entry whose lunch break comes from the contract waits in pending_ until Result, because
 * contracts may arrive after it. Result settles those entries, then builds rows in month order
 * with projects and types sorted by their texts. SummaryTables turns that TSummary into cells that
 * every format writes alike.
 */
#include "export/Summary.h"

#include "platform/Dates.h"
#include "platform/Errors.h"
#include "records/WorkRecordClass.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Gives nullopt unless both characters are ASCII digits, so callers can reject a field with a
// single test.
std::optional<int> TwoDigits(char high, char low) {
    if (high < '0' || high > '9' || low < '0' || low > '9')
        return std::nullopt;
    return (high - '0') * 10 + (low - '0');
}

// "HH:MM", 00:00 to 23:59, as minutes since midnight.
std::optional<int> ClockMinutes(std::string_view text) {
    // Needs exactly five characters: "07:30" gives 450, while "7:30" and "--:--" give nullopt and
    // the entry counts as without times.
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    const auto hours = TwoDigits(text[0], text[1]);
    const auto minutes = TwoDigits(text[3], text[4]);
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

// A length "h:m" with up to two digits each, as the entry's lunch break length reads.
std::optional<int> EntryLunchMinutes(std::string_view text) {
    // The colon must follow one or two digits and be followed by one or two more. "1:5" reads as
    // 65 minutes and "0:45" as 45; the minutes are not capped at 59 here.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() - colon < 2 ||
        text.size() - colon > 3)
        return std::nullopt;
    int hours = 0, minutes = 0;
    for (const char c : text.substr(0, colon)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        hours = hours * 10 + (c - '0');
    }
    for (const char c : text.substr(colon + 1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        minutes = minutes * 10 + (c - '0');
    }
    return hours * 60 + minutes;
}

// A contract's lunch break field, "H:MM" or "HH:MM" up to its first zero byte (blanks after it
// are padding); -1 for anything else.
int ContractLunchMinutes(std::string text) {
    // Without a zero byte, find returns npos and the whole text is kept; the trailing padding
    // blanks are trimmed after the cut.
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // Pads a one-digit hour so that "9:30" becomes "09:30" and gives 570; the hours are not
    // checked against 23.
    if (text.size() == 4)
        text.insert(0, 1, '0');
    if (text.size() != 5 || text[2] != ':' || text[0] < '0' || text[0] > '9' || text[1] < '0' ||
        text[1] > '9')
        return -1;
    const auto minutes = TwoDigits(text[3], text[4]);
    if (!minutes || *minutes > 59)
        return -1;
    return ((text[0] - '0') * 10 + (text[1] - '0')) * 60 + *minutes;
}

// Leaves days alone, because distinct dates cannot be summed; Result counts them from the day
// bitmasks.
void AddFigures(TSummaryFigures& to, const TSummaryFigures& from) {
    to.entries += from.entries;
    to.worked += from.worked;
    to.billable += from.billable;
    to.notBillable += from.notBillable;
}

// yyyymmdd of a day.
int DayKey(int monthKey, int day) { return monthKey * 100 + day; }

} // namespace

namespace {

// FNV-1a: texts of up to 16 characters, hashed once an entry.
std::uint32_t NameHash(std::string_view text) {
    // Number and Grow use only the low bits, through the table's power-of-two mask.
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

} // namespace

std::size_t TSummaryClass::TNames::Number(std::string_view name) {
    // Entries often repeat the previous project or type, so that text is compared before hashing.
    if (last_ != 0 && names_[last_ - 1] == name)
        return last_ - 1;
    // Keeps the table at most half full, so probing always meets a free slot. The first call grows
    // from empty to 64 slots. With 32 names, 64 < 66, so the table grows to 128.
    if (slots_.size() < 2 * (names_.size() + 1))
        Grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = NameHash(name) & mask;
    // Linear probing: each taken slot holds number + 1, and a match returns the number the text
    // already has.
    for (; slots_[at] != 0; at = (at + 1) & mask)
        if (names_[slots_[at] - 1] == name) {
            last_ = slots_[at];
            return last_ - 1;
        }
    // A new text gets the next number, its index in names_, and becomes the last text tried.
    names_.emplace_back(name);
    slots_[at] = last_ = static_cast<std::uint32_t>(names_.size());
    return last_ - 1;
}

void TSummaryClass::TNames::Grow() {
    // Clears every slot and rehashes each name, because its slot depends on the new mask.
    slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t number = 0; number < names_.size(); ++number) {
        std::size_t at = NameHash(names_[number]) & mask;
        while (slots_[at] != 0)
            at = (at + 1) & mask;
        slots_[at] = static_cast<std::uint32_t>(number + 1);
    }
}

std::vector<std::size_t> TSummaryClass::TNames::Sorted() const {
    std::vector<std::size_t> order(names_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts numbers, not texts, so month vectors indexed by number stay valid.
    std::sort(order.begin(), order.end(),
              [this](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
    return order;
}

void TSummaryClass::AddContractRecord(const TRecordText& text) {
    // A settings record is only stored; it feeds the contracts added at later times records.
    if (text[0] == '4') {
        contract_.SetSettingsRecord(text);
        return;
    }
    if (text[0] != '5')
        return;
    // The from-day and lunch break come from the settings record last stored, so a times record
    // before any "4" reads a default contract.
    const TContractRecordClass::TDay from = contract_.GetEffectiveFromDay();
    // A contract from no real day is in force on none.
    if (!platform::IsValidDate(from.year, from.month, from.day))
        return;
    contracts_.push_back({DayKey(from.year * 100 + from.month, from.day),
                          ContractLunchMinutes(contract_.GetLunchBreak())});
}

void TSummaryClass::Credit(TMonth& month, std::size_t project, std::size_t type, bool billable,
                           int span, int lunch) {
    // A break longer than the span, such as 60 minutes against a span of 30, credits 0 and is
    // counted as a check.
    int worked = span - lunch;
    if (worked < 0) {
        ++checks_.lunchLongerThanDay;
        worked = 0;
    }
    TSummaryFigures& figures = month.projects[project].figures;
    figures.worked += worked;
    (billable ? figures.billable : figures.notBillable) += worked;
    month.types[type].figures.worked += worked;
}

void TSummaryClass::AddEntry(TWorkRecordClass& entry, int year, int monthNumber, int day) {
    const int monthKey = year * 100 + monthNumber;
    // Entries come mostly in the order of their days: a month is looked up when it changes.
    if (monthKey != lastMonthKey_) {
        // operator[] creates an empty month on first use. Map nodes never move, so this pointer
        // and the ones kept in pending_ stay valid as later months are added.
        lastMonth_ = &months_[monthKey];
        lastMonthKey_ = monthKey;
    }
    TMonth& month = *lastMonth_;

    const std::size_t project = projects_.Number(entry.GetProject());
    // At grows this month's vector to the project's number and leaves zero cells for numbers not
    // met in this month.
    TCell& cell = At(month.projects, project);
    ++cell.figures.entries;
    // Days run from 1 to 31, so each fits in the 32-bit mask; bit 0 stays unused.
    cell.days |= std::uint32_t{1} << day;
    const std::size_t type = types_.Number(entry.GetRecordType());
    // Entries are counted before the times are checked, so an entry without times still shows in
    // its project and type rows.
    ++At(month.types, type).figures.entries;

    const std::optional<int> start = ClockMinutes(entry.GetStartTime());
    const std::optional<int> end = ClockMinutes(entry.GetEndTime());
    if (!start || !end) {
        ++checks_.withoutTimes;
        return;
    }
    // An end before the start lies past midnight. For example, 22:00 to 02:00 gives 120 + 1440 -
    // 1320 = 240 minutes.
    const int span = *end >= *start ? *end - *start : *end + kMinutesPerDay - *start;

    bool billable;
    try {
        billable = entry.GetBillable();
    } catch (const platform::EConvertError&) {
        // A flag that is no digit says nothing: the time is not claimed as billable.
        billable = false;
    }

    if (!entry.GetLunchBreak())
        return Credit(month, project, type, billable, span, 0);
    const std::string_view length = entry.GetLunchBreakLength();
    // The contract for this day may not be known yet, so the span and the cell's numbers wait for
    // Result.
    if (length == "Prefs") {
        pending_.push_back({&month, project, type, DayKey(monthKey, day), span, billable});
        return;
    }
    const std::optional<int> lunch = EntryLunchMinutes(length);
    if (!lunch) {
        ++checks_.lunchUnknown;
        // An unreadable length credits the whole span and counts as lunch unknown.
        return Credit(month, project, type, billable, span, 0);
    }
    Credit(month, project, type, billable, span, *lunch);
}

TSummary TSummaryClass::Result(const std::string& language) {
    // The contract in force on a day: the last from a day on or before it; of several from the
    // same day, the last in the database.
    std::vector<TContract> sorted = contracts_;
    // The stable sort keeps database order among contracts from the same day, so the later one
    // wins.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TContract& a, const TContract& b) { return a.from < b.from; });
    for (const TPending& entry : pending_) {
        // upper_bound finds the first contract starting after the day, and the one before it is in
        // force. For contracts from 20240101 (30 minutes) and 20240601 (45 minutes), an entry on
        // 20240315 gets 30.
        const auto after =
            std::upper_bound(sorted.begin(), sorted.end(), entry.day,
                             [](int day, const TContract& c) { return day < c.from; });
        // -1 covers both cases: no contract on or before the day, and a contract field that holds
        // no time.
        int lunch = after == sorted.begin() ? -1 : std::prev(after)->lunch;
        if (lunch < 0) {
            ++checks_.lunchUnknown;
            lunch = 0;
        }
        Credit(*entry.month, entry.project, entry.type, entry.billable, entry.span, lunch);
    }
    // Clearing pending_ keeps a second call to Result from crediting the same entries again.
    pending_.clear();

    const TSummaryCaptions& captions = SummaryCaptions(language);
    const std::vector<std::size_t> projectOrder = projects_.Sorted();
    const std::vector<std::size_t> typeOrder = types_.Sorted();
    TSummary summary;
    summary.checks = checks_;
    TSummaryFigures grand;
    // The map iterates yyyymm keys in ascending order, which gives the months their order.
    for (auto& [monthKey, month] : months_) {
        TSummaryFigures total;
        std::uint32_t monthDays = 0;
        for (const std::size_t number : projectOrder) {
            // Skips projects first numbered after this month's last entry, and the zero cells that
            // At left in between.
            if (number >= month.projects.size() || month.projects[number].figures.entries == 0)
                continue;
            const TCell& cell = month.projects[number];
            TSummaryFigures figures = cell.figures;
            figures.days = std::popcount(cell.days);
            // The month's days are the union of its projects' masks, so a date shared by two
            // projects counts once.
            monthDays |= cell.days;
            AddFigures(total, figures);
            const std::string& project = projects_.Names()[number];
            summary.projects.push_back({TSummaryRowKind::Detail, monthKey,
                                        project.empty() ? std::string(captions.noProject)
                                                        : project,
                                        figures});
        }
        total.days = std::popcount(monthDays);
        summary.projects.push_back(
            {TSummaryRowKind::MonthTotal, monthKey, std::string(captions.monthTotal), total});
        AddFigures(grand, total);
        // Months never share a date, so the grand total's days are the sum of the month totals.
        grand.days += total.days;

        TSummaryFigures typeTotal;
        for (const std::size_t number : typeOrder) {
            if (number >= month.types.size() || month.types[number].figures.entries == 0)
                continue;
            const TSummaryFigures& figures = month.types[number].figures;
            AddFigures(typeTotal, figures);
            summary.types.push_back(
                {TSummaryRowKind::Detail, monthKey, types_.Names()[number], figures});
        }
        summary.types.push_back(
            {TSummaryRowKind::MonthTotal, monthKey, std::string(captions.monthTotal), typeTotal});
    }
    summary.projects.push_back(
        {TSummaryRowKind::GrandTotal, 0, std::string(captions.grandTotal), grand});
    return summary;
}

const TSummaryCaptions& SummaryCaptions(std::string_view language) {
    static const TSummaryCaptions german{
        "Auswertung",
        "Stunden nach Monat und Projekt",
        "Stunden nach Monat und Typ",
        "Pr\xFC" "fungen",
        "Monat",
        "Projekt",
        "Typ",
        "Eintr\xE4ge",
        "Tage",
        "Arbeitszeit",
        "davon bezahlt",
        "davon nicht bezahlt",
        "Summe",
        "Gesamt",
        "(ohne Projekt)",
        "Pr\xFC" "fung",
        "ohne Zeiten",
        "Mittagspause unbekannt",
        "Mittagspause l\xE4nger als der Tag",
    };
    static const TSummaryCaptions english{
        "Summary",
        "Hours by month and project",
        "Hours by month and type",
        "Checks",
        "Month",
        "Project",
        "Type",
        "Entries",
        "Days",
        "Worked",
        "Billable",
        "Not billable",
        "Total",
        "Grand total",
        "(no project)",
        "Check",
        "without times",
        "lunch unknown",
        "lunch longer than the day",
    };
    // Only the exact text "German" selects the German captions; any other value, including an
    // empty one, gets English.
    return language == "German" ? german : english;
}

std::vector<TSummaryTable> SummaryTables(const TSummary& summary, std::string_view language) {
    const TSummaryCaptions& c = SummaryCaptions(language);
    using K = TSummaryCellKind;
    const auto month = [](int key) {
        // The grand total's month of 0 becomes an empty cell.
        return key == 0 ? TSummaryCell{} : TSummaryCell{K::Month, key, {}};
    };
    const auto text = [](std::string_view value) { return TSummaryCell{K::Text, 0, value}; };
    const auto count = [](std::int64_t value) { return TSummaryCell{K::Count, value, {}}; };
    const auto duration = [](std::int64_t value) { return TSummaryCell{K::Duration, value, {}}; };

    std::vector<TSummaryTable> tables(3);
    TSummaryTable& projects = tables[0];
    projects.title = c.projectsTitle;
    projects.fileWord = kSummaryFileWords[0];
    projects.header = {c.month, c.project, c.entries, c.days, c.worked, c.billable, c.notBillable};
    // Every row has exactly one cell per header column, which is what Rows and Row rely on.
    projects.cells.reserve(summary.projects.size() * projects.header.size());
    for (const TSummaryRow& row : summary.projects)
        projects.cells.insert(projects.cells.end(),
                              {month(row.month), text(row.label), count(row.figures.entries),
                               count(row.figures.days), duration(row.figures.worked),
                               duration(row.figures.billable),
                               duration(row.figures.notBillable)});

    TSummaryTable& types = tables[1];
    types.title = c.typesTitle;
    types.fileWord = kSummaryFileWords[1];
    types.header = {c.month, c.type, c.entries, c.worked};
    types.cells.reserve(summary.types.size() * types.header.size());
    for (const TSummaryRow& row : summary.types)
        types.cells.insert(types.cells.end(), {month(row.month), text(row.label),
                                               count(row.figures.entries),
                                               duration(row.figures.worked)});

    TSummaryTable& checks = tables[2];
    checks.title = c.checksTitle;
    checks.fileWord = kSummaryFileWords[2];
    checks.header = {c.check, c.entries};
    // Always three rows, one per check, in the same order as the header's captions.
    checks.cells = {text(c.withoutTimes), count(summary.checks.withoutTimes),
                    text(c.lunchUnknown), count(summary.checks.lunchUnknown),
                    text(c.lunchLongerThanDay), count(summary.checks.lunchLongerThanDay)};
    return tables;
}

std::string SummaryDuration(std::int64_t minutes) {
    // For example, 125 minutes gives "2:05" and 600 gives "10:00"; the hours take as many digits
    // as they need.
    std::string text = std::to_string(minutes / 60) + ':';
    text += static_cast<char>('0' + minutes % 60 / 10);
    text += static_cast<char>('0' + minutes % 10);
    return text;
}
