/*
 * Loads a source as a pair of Palm databases: the main database, whose name the reader hands out
 * anew on each load, and the project database whose name ProjectDatabaseName derives from it. Each
 * is opened, checked for the creator "JobT" and copied whole into its image. The entry list keeps
 * only the main image's record numbers and decodes a line on demand with its own decoder. The
 * contract list is read again from the main file, and the project list comes from the project
 * image, both through the decoders shared with the details dialogs. The three filled flags tell
 * the next load which lists and images to empty, and each emptying or fill is announced through
 * OnListChanged.
 */
#include "sources/SourceClass.h"

#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/IniClass.h"
#include "sources/ProjectDatabaseName.h"

namespace {

// A line already as wide or wider is left as it is, not cut, so an over-long field pushes the next
// column to the right.
void PadTo(std::string& line, std::size_t width) {
    if (line.size() < width)
        line.append(width - line.size(), ' ');
}

// Copies records up to the first one that starts with NUL. A read error part-way empties the image
// again: its list flag is still clear, so the next load would not drop the half copy.
void CopyRecords(TPDBClass& database, TPDBMemClass& image, std::optional<int> fixedLength) {
    TPDBClass::Walk walk(database);
    try {
        // The list's count bounds the records copied (a database holds at most 65,535).
        image.Reserve(database.GetRecordCount());
        for (int k = 1;; ++k) {
            TRecordText text = database.GetRecord(k);
            if (text.StartsWithNul())
                break;
            // The project image passes a fixed length (ProjectRecordLength, 210); the main image
            // keeps each record's own length from the file.
            image.AddRecord(std::move(text),
                            fixedLength ? *fixedLength : database.GetRecordLength(k));
        }
    } catch (...) {
        image.Clear();
        throw;
    }
}

} // namespace

bool TSourceClass::OpenKovarinDatabase(TPDBClass& database, const std::string& name,
                                       platform::IMessages& messages) {
    // Any result but Opened has already been reported by OpenAndReport, or passed over silently,
    // so this only returns.
    if (OpenAndReport(database, name, messages) != TOpenResult::Opened)
        return false;
    // The header is read only after a good open; the creator check and the image's dates both
    // depend on it.
    database.ReadHeader();
    if (database.GetCreator() != Creator) {
        messages.ShowError(NotKovarinDatabase(name));
        return false;
    }
    return true;
}

std::string TSourceClass::NotKovarinDatabase(const std::string& name) {
    return "The file " + name + " is not a Kovarin-database";
}

std::string TSourceClass::ProjectDatabaseRefusal(const std::string& name) {
    // Only a header whose type and creator are exactly "PDatJobT" is refused; any other answer
    // gives the empty string, which callers take as "not a project database".
    if (PdbTypeAndCreator(name) != ProjectTypeAndCreator)
        return {};
    return name + " is a project database. Choose the main database, e.g. KovarinDB.pdb.";
}

std::string TSourceClass::MainDatabaseBeside(const std::string& projectName) {
    const std::string main = MainDatabaseName(projectName);
    // Three checks: the name has "PrDB" before its last point, the derived file exists, and it is
    // not itself a project database. For "KovarinPrDB.pdb" this returns "KovarinDB.pdb" only when
    // that file exists and is a main database.
    if (main.empty() || !platform::FileExists(main) || !ProjectDatabaseRefusal(main).empty())
        return {};
    return main;
}

TSourceClass::TSourceNameReader TSourceClass::FromSettings(const TIniClass& settings) {
    // The settings object is captured by reference and must outlive the reader; each call reads
    // the input file's current value.
    return [&settings] { return settings.ReadInputFile(); };
}

TSourceClass::TSourceNameReader TSourceClass::FixedName(std::string mainFileName) {
    // The name is moved into the reader once; every call returns a copy of that same text.
    return [name = std::move(mainFileName)] { return name; };
}

TSourceClass::TSourceClass(const TSourceObjects& objects, TSourceNameReader sourceName,
                           std::string language)
    : objects_(objects), sourceName_(std::move(sourceName)), language_(std::move(language)),
      lineDecoder_(std::make_unique<TWorkRecordClass>()) {}

TSourceClass::~TSourceClass() = default;

void TSourceClass::RefreshSource() {
    // The caption is set before any load, so it names the file even when the load then fails.
    if (OnSourceCaption)
        OnSourceCaption(sourceName_());

    const bool mainLoaded = LoadMainDatabase();
    if (mainLoaded) {
        FillEntryList();
        FillContractList();
    }
    // Runs whatever the main load gave, so both failures can be reported in one refresh.
    if (LoadProjectDatabase())
        FillProjectList();
    if (mainLoaded)
        ShowStatistics();
}

bool TSourceClass::LoadMainDatabase() {
    // Lists are emptied and announced only when filled, so the window clears them before this load
    // shows any error; the main image is cleared only after an earlier good load.
    if (entryListFilled_ || contractListFilled_) {
        if (entryListFilled_) {
            entryRecords_.clear();
            entryListFilled_ = false;
            ListChanged(TRecordList::Entries);
        }
        if (contractListFilled_) {
            contractList_.clear();
            contractListFilled_ = false;
            ListChanged(TRecordList::Contracts);
        }
        objects_.MainImage.Clear();
    }

    // Cleared first, so a failed load leaves no warning from the previous source.
    mainDamage_.clear();
    const std::string name = sourceName_();
    // A source recorded before project databases were refused at the choice.
    if (const std::string refusal = ProjectDatabaseRefusal(name); !refusal.empty()) {
        objects_.Messages.ShowError(refusal);
        return false;
    }
    TPDBClass& database = objects_.MainDatabase;
    if (!OpenKovarinDatabase(database, name, objects_.Messages))
        return false;
    mainDamage_ = database.DamageWarning();

    TPDBMemClass& image = objects_.MainImage;
    // Name and dates come from the header that OpenKovarinDatabase read just before.
    image.SetFileName(name);
    image.SetCreationDate(database.GetCreationDate());
    image.SetModificationDate(database.GetModificationDate());
    image.SetBackupDate(database.GetBackupDate());
    CopyRecords(database, image, std::nullopt);

    // Set only after CopyRecords succeeded: on a throw the image is already empty and the flags
    // stay false.
    entryListFilled_ = true;
    contractListFilled_ = true;
    return true;
}

bool TSourceClass::LoadProjectDatabase() {
    if (projectListFilled_) {
        objects_.ProjectImage.Clear();
        projectList_.clear();
        projectListFilled_ = false;
        ListChanged(TRecordList::Projects);
    }

    // Cleared before the refusal check, so a refused source reports no project damage of an
    // earlier one.
    projectDamage_.clear();
    // The name derived from a project database's names no file of the source.
    if (!ProjectDatabaseRefusal(sourceName_()).empty())
        return false;
    // For example "KovarinDB.pdb" gives "KovarinPrDB.pdb" in the same folder.
    const std::string name = ProjectDatabaseName(sourceName_());
    TPDBClass& database = objects_.ProjectDatabase;
    if (!OpenKovarinDatabase(database, name, objects_.Messages))
        return false;
    projectDamage_ = database.DamageWarning();

    TPDBMemClass& image = objects_.ProjectImage;
    image.SetFileName(name);
    image.SetCreationDate(database.GetCreationDate());
    image.SetModificationDate(database.GetModificationDate());
    image.SetBackupDate(database.GetBackupDate());
    CopyRecords(database, image, ProjectRecordLength);

    projectListFilled_ = true;
    return true;
}

std::vector<std::string> TSourceClass::DamageWarnings() const {
    std::vector<std::string> warnings;
    // The main database's warning always comes first.
    for (const std::string* warning : {&mainDamage_, &projectDamage_})
        if (!warning->empty())
            warnings.push_back(*warning);
    return warnings;
}

void TSourceClass::ShowStatistics() {
    // Built aside and taken over whole, so that a header read failing half-way (the file gone since
    // it was opened) leaves the previous source's statistics rather than a mix.
    TPDBClass& database = objects_.MainDatabase;
    TSourceStatistics statistics;
    statistics.LabelFileSize = std::to_string(database.GetFileSize());
    statistics.FirstRecord = std::to_string(database.GetRecordOffset(1));
    statistics.Records = std::to_string(database.GetRecordCount());
    statistics.CreationDate = database.GetCreationDateText(language_);
    statistics.ModificationDate = database.GetModificationDateText(language_);
    statistics.BackupDate = database.GetBackupDateText(language_);
    statistics_ = std::move(statistics);
}

std::string TSourceClass::EntryLine(TWorkRecordClass& entry) const {
    const std::string_view gap = "    ";
    // The line reads date, start time, end time and record type, each followed by four spaces, the
    // last included.
    std::string line(entry.GetDate(language_));
    for (const std::string_view part :
         {gap, entry.GetStartTime(), gap, entry.GetEndTime(), gap, entry.GetRecordType(), gap})
        line += part;
    return line;
}

// Appends to entryRecords_; LoadMainDatabase, run before it in RefreshSource, empties the list.
void TSourceClass::FillEntryList() {
    const TPDBMemClass& image = objects_.MainImage;
    for (int k = 1;; ++k) {
        const TRecordText text = image.GetRecord(k);
        if (text.StartsWithNul())
            break;
        // Only records whose first character is '0' become entry lines; the record number k is
        // kept, not the text.
        if (text[0] == '0')
            entryRecords_.push_back(k);
    }
    entryListFilled_ = true;
    ListChanged(TRecordList::Entries);
}

std::string TSourceClass::DisplayLine(int line) const {
    // at() throws std::out_of_range for a line outside the list. The own decoder is reused for
    // every line, so the shared one stays as a dialog left it.
    const int record = entryRecords_.at(static_cast<std::size_t>(line));
    const TPDBMemClass& image = objects_.MainImage;
    lineDecoder_->SetRecord(image.GetRecord(record), image.GetRecordLength(record));
    return EntryLine(*lineDecoder_);
}

std::vector<std::string> TSourceClass::DisplayList() const {
    std::vector<std::string> lines;
    lines.reserve(entryRecords_.size());
    for (int line = 0; line < DisplayLineCount(); ++line)
        lines.push_back(DisplayLine(line));
    return lines;
}

std::string TSourceClass::ContractLine() {
    TContractRecordClass& contract = objects_.ContractRecord;
    // Effective-from date, weekly work time, the seven day times from Sunday on as in the heading,
    // then the lunch break and a trailing space.
    std::string line = contract.GetEffectiveFrom(language_) + " " + contract.GetWeeklyWorkTime();
    for (int day = 1; day <= 7; ++day)
        line += " " + contract.GetDayTime(day);
    line += " " + contract.GetLunchBreak() + " ";
    return line;
}

void TSourceClass::FillContractList() {
    if (contractListFilled_) {
        contractList_.clear();
        contractListFilled_ = false;
    }
    contractList_.push_back(language_ == "German" ? GermanContractHeading : EnglishContractHeading);
    contractList_.push_back(std::string(ContractRuleLength, '-'));
    // Marked at once: should a read error end the fill, the next load still drops these lines, even
    // a load that fails and must leave the list empty.
    contractListFilled_ = true;

    // Read from the file, not the image: the list shows what the file holds now. A file gone since
    // the load is reported here and leaves the heading alone.
    TPDBClass& database = objects_.MainDatabase;
    OpenAndReport(database, sourceName_(), objects_.Messages);
    // A times record ahead of every settings record gets empty settings, not those of whatever
    // contract the shared decoder read last (another file's, or the contract dialog's).
    objects_.ContractRecord.SetSettingsRecord(TRecordText());
    TPDBClass::Walk walk(database);
    for (int k = 1;; ++k) {
        const TRecordText text = database.GetRecord(k);
        if (text.StartsWithNul())
            break;
        // A '4' settings record stays in the decoder until a '5' times record makes a line, so
        // each times record pairs with the latest settings record before it.
        if (text[0] == '4') {
            objects_.ContractRecord.SetSettingsRecord(text);
        } else if (text[0] == '5') {
            objects_.ContractRecord.SetTimesRecord(text);
            contractList_.push_back(ContractLine());
        }
    }
    ListChanged(TRecordList::Contracts);
}

std::string TSourceClass::ProjectLine() {
    TProjectRecordClass& project = objects_.ProjectRecord;
    std::string line = project.GetShortName(true);
    // The short name is padded to 18 columns and the long name to 32, then the description follows
    // unpadded.
    PadTo(line, ShortNameWidth);
    // A name of the full width runs straight into the next column.
    std::string longName = project.GetLongName(true);
    PadTo(longName, LongNameWidth);
    return line + longName + project.GetDescription(true);
}

void TSourceClass::FillProjectList() {
    // Unlike the entry list, this list empties itself, so a repeated fill does not double it.
    projectList_.clear();
    const TPDBMemClass& image = objects_.ProjectImage;
    for (int k = 1;; ++k) {
        const TRecordText text = image.GetRecord(k);
        if (text.StartsWithNul())
            break;
        // Uses the shared project decoder, which afterwards holds the last project of the image.
        objects_.ProjectRecord.SetRecord(text);
        projectList_.push_back(ProjectLine());
    }
    ListChanged(TRecordList::Projects);
}

void TSourceClass::ListChanged(TRecordList list) const {
    if (OnListChanged)
        OnListChanged(list);
}

std::optional<int> TSourceClass::EntryRecordNumber(int line) const {
    if (line < 0 || line >= DisplayLineCount())
        return std::nullopt;
    return objects_.MainDatabase.GetLeadingRecordCount() + line + 1;
}

std::optional<TContractRecordNumbers> TSourceClass::ContractRecordNumbers(int line) const {
    if (line < 2 || line >= static_cast<int>(contractList_.size()))
        return std::nullopt;
    const int contract = line - 1;
    return TContractRecordNumbers{contract, 2 * contract - 1, 2 * contract};
}

std::optional<int> TSourceClass::ProjectRecordNumber(int line) const {
    if (line < 0 || line >= static_cast<int>(projectList_.size()))
        return std::nullopt;
    // Project line n shows image record n + 1, as FillProjectList added them in order.
    return line + 1;
}

bool TSourceClass::SelectContract(int line) {
    const auto records = ContractRecordNumbers(line);
    if (!records)
        return false;
    TContractRecordClass& contract = objects_.ContractRecord;
    contract.SetContractNumber(records->ContractNumber);
    // Both records come from the main image, not the file, and the contract number is set first.
    contract.SetSettingsRecord(objects_.MainImage.GetRecord(records->SettingsRecord));
    contract.SetTimesRecord(objects_.MainImage.GetRecord(records->TimesRecord));
    return true;
}

bool TSourceClass::SelectProject(int line) {
    const auto record = ProjectRecordNumber(line);
    if (!record)
        return false;
    objects_.ProjectRecord.SetRecord(objects_.ProjectImage.GetRecord(*record));
    return true;
}
