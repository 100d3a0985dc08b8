// The loaded source: the main database and its project database checked and copied into their
// images, the three record lists built from them, and the statistics of the main database. The
// window and the command line both drive a source through this class.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TPDBClass;
class TPDBMemClass;
class TIniClass;
class TWorkRecordClass;
class TContractRecordClass;
class TProjectRecordClass;
namespace platform {
class IMessages;
}

// The long-lived objects a source works on; their owner keeps them alive as long as the source.
struct TSourceObjects {
    TPDBClass& MainDatabase;
    TPDBMemClass& MainImage;
    TPDBClass& ProjectDatabase;
    TPDBMemClass& ProjectImage;
    TWorkRecordClass& WorkRecord;
    TContractRecordClass& ContractRecord;
    TProjectRecordClass& ProjectRecord;
    platform::IMessages& Messages;
};

// The six statistics texts of the main database, shown beside their captions.
struct TSourceStatistics {
    std::string LabelFileSize;
    std::string Records;
    std::string FirstRecord;
    std::string CreationDate;
    std::string ModificationDate;
    std::string BackupDate;
    bool operator==(const TSourceStatistics&) const = default;
};

// The two records behind a contract line, and the contract's number for the details dialog.
struct TContractRecordNumbers {
    int ContractNumber;
    int SettingsRecord; // kind "4"
    int TimesRecord;    // kind "5"
    bool operator==(const TContractRecordNumbers&) const = default;
};

enum class TRecordList { Entries, Contracts, Projects };

class TSourceClass {
public:
    // Hands out the main database's file name. Every load asks anew, so a source chosen in the
    // window takes effect at the next refresh.
    using TSourceNameReader = std::function<std::string()>;

    static constexpr const char* Creator = "JobT";
    // Project records go into the image with this length, whatever their length in the file.
    static constexpr int ProjectRecordLength = 210;

    static constexpr const char* EnglishContractHeading =
        "   Date     WWT   Su    Mo    Tu    We    Th    Fr    Sa   Lunch";
    static constexpr const char* GermanContractHeading =
        "   Datum    WWT   So    Mo    Di    Mi    Do    Fr    Sa   Mittag";
    static constexpr std::size_t ContractRuleLength = 67;
    static constexpr std::size_t ShortNameWidth = 18;
    static constexpr std::size_t LongNameWidth = 32;

    // Opens a database as OpenAndReport does and checks its creator; false after the message for a
    // missing or foreign file (silently for one too short to hold a record list).
    static bool OpenKovarinDatabase(TPDBClass& database, const std::string& name,
                                    platform::IMessages& messages);

    // The message for a file that is no database of the program's: a foreign one, or one too short
    // to hold a record list when the front end must say why nothing was loaded.
    static std::string NotKovarinDatabase(const std::string& name);
    // The header's type and creator of a project database, as the program writes it back.
    static constexpr const char* ProjectTypeAndCreator = "PDatJobT";
    // The message that refuses a project database named as the source: loaded as a main database
    // it would show no entry and convert nothing, with no word of the mistake. Empty for any other
    // file, a missing or unreadable one included (the loads tell of those).
    static std::string ProjectDatabaseRefusal(const std::string& name);
    // The main database that lies beside a project database under the usual names
    // (MainDatabaseName), for the user who chose the one in place of the other; empty when there
    // is none.
    static std::string MainDatabaseBeside(const std::string& projectName);

    // The window's source: the name recorded in the settings file.
    static TSourceNameReader FromSettings(const TIniClass& settings);
    // The command line's source: a name given once.
    static TSourceNameReader FixedName(std::string mainFileName);

    TSourceClass(const TSourceObjects& objects, TSourceNameReader sourceName, std::string language);
    ~TSourceClass();
    TSourceClass(const TSourceClass&) = delete;
    TSourceClass& operator=(const TSourceClass&) = delete;

    // Told the source file name whenever a refresh starts; the window puts it on its three source
    // buttons.
    std::function<void(const std::string&)> OnSourceCaption;
    // Told whenever a load has emptied a record list or a fill has completed it, before the refresh
    // goes on to anything that may show a message; the window shows the list at once.
    std::function<void(TRecordList)> OnListChanged;

    // Reloads the source pair and rebuilds the lists and, after a good main load, the statistics.
    // A failed main load does not stop the project load; each failure shows its own message.
    // Input/output errors of an unreadable file leave here unchanged and end the refresh.
    void RefreshSource();

    // Empties what the last main load left, then checks the main database and copies every record
    // into the main image. False after a missing, too short or foreign file, or a project database.
    bool LoadMainDatabase();
    // The same for the project database, whose name is derived from the source's; false without a
    // word when the source is a project database itself (the main load said so).
    bool LoadProjectDatabase();
    // Sets the statistics from what the last opening of the main database left behind. When the
    // file has gone since, the header read raises EInOutError and the statistics stay as they were.
    void ShowStatistics();

    // What the user must be told of the databases the last loads found cut short (their last
    // records read as empty): a warning text per file, the main database first.
    std::vector<std::string> DamageWarnings() const;

    // Takes every work entry of the main image into the entry list, a line each.
    void FillEntryList();
    // Rebuilds the contract list from the main database file: heading, rule, a line per contract.
    void FillContractList();
    // Rebuilds the project list from the project image.
    void FillProjectList();

    // Where the record behind a list line lies (lines count from 0, records from 1); nothing for a
    // line that is not in the list or, for contracts, for the heading and the rule.
    std::optional<int> EntryRecordNumber(int line) const;
    std::optional<TContractRecordNumbers> ContractRecordNumbers(int line) const;
    std::optional<int> ProjectRecordNumber(int line) const;

    // Load the shared decoder with the records behind a contract or project line, as the details
    // dialogs expect; false (decoder untouched) when the line has no record.
    bool SelectContract(int line);
    bool SelectProject(int line);

    // The entry list holds its records, not its lines: a line is made from its record each time it
    // is asked for, so a list of tens of thousands of entries costs a number a line.
    int DisplayLineCount() const { return static_cast<int>(entryRecords_.size()); }
    std::string DisplayLine(int line) const;
    // Every line of the entry list.
    std::vector<std::string> DisplayList() const;
    const std::vector<std::string>& ContractList() const { return contractList_; }
    const std::vector<std::string>& ProjectList() const { return projectList_; }
    bool EntryListFilled() const { return entryListFilled_; }
    bool ContractListFilled() const { return contractListFilled_; }
    bool ProjectListFilled() const { return projectListFilled_; }
    const TSourceStatistics& Statistics() const { return statistics_; }
    const std::string& Language() const { return language_; }

private:
    void ListChanged(TRecordList list) const;
    std::string EntryLine(TWorkRecordClass& entry) const;
    std::string ContractLine();
    std::string ProjectLine();

    TSourceObjects objects_;
    TSourceNameReader sourceName_;
    std::string language_;

    // The main image's record number of each entry line, and the decoder that makes the lines: not
    // the shared one, which a details dialog may be reading when the list is painted.
    std::vector<int> entryRecords_;
    std::unique_ptr<TWorkRecordClass> lineDecoder_;
    std::vector<std::string> contractList_;
    std::vector<std::string> projectList_;
    bool entryListFilled_ = false;
    bool contractListFilled_ = false;
    bool projectListFilled_ = false;
    std::string mainDamage_;
    std::string projectDamage_;
    TSourceStatistics statistics_;
};
