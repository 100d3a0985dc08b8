// The program's main window: the five pages with the statistics, the file names, the export
// options with the date range, and the three record lists. It owns the program's long-lived
// objects, restores every setting at start, loads the recorded source and runs the conversion.
#pragma once

#include "ExportCheckBoxTable.h"

#include "sources/IniClass.h"

#include "forms/Forms.h"
#include "platform/Dates.h"

#include <QCoreApplication>
#include <array>
#include <memory>
#include <optional>
#include <string>

class TCalendarClass;
class TContractRecordClass;
class TOptionsClass;
class TPDBClass;
class TPDBMemClass;
class TProjectRecordClass;
class TSourceClass;
enum class TRecordList;
class TWorkRecordClass;

class TMainForm : public forms::TForm {
    // The captions are German source texts, shown in the language in force (InterfaceLanguage.h).
    Q_DECLARE_TR_FUNCTIONS(TMainForm)
    static std::string Tr(const char* source) { return forms::ToStdString(tr(source)); }

public:
    // The settings file in the working folder at start, no database given.
    TMainForm();
    // The program's start hands on the settings file its command line chose and the database it
    // named (empty for none), which becomes the source as if chosen with "Quelle".
    TMainForm(TIniClass settings, std::string database);
    ~TMainForm() override;

    // The windows a double click or "Über" shows; the program's start sets them. While one is
    // unset its handler only selects the record.
    forms::TForm* ShowRecord = nullptr;
    forms::TForm* ShowContract = nullptr;
    forms::TForm* ShowProject = nullptr;
    forms::TForm* About = nullptr;

    // What the details dialogs read. All exist from the end of FormCreate's object creation on.
    TPDBClass& MainDatabase() const { return *mainDatabase_; }
    TPDBMemClass& MainImage() const { return *mainImage_; }
    TPDBClass& ProjectDatabase() const { return *projectDatabase_; }
    TPDBMemClass& ProjectImage() const { return *projectImage_; }
    TWorkRecordClass& WorkRecord() const { return *workRecord_; }
    TContractRecordClass& ContractRecord() const { return *contractRecord_; }
    TProjectRecordClass& ProjectRecord() const { return *projectRecord_; }
    TSourceClass& Source() const { return *source_; }
    TOptionsClass& ExportOptions() const { return *exportOptions_; }
    TCalendarClass& StartSelector() const { return *startSelector_; }
    TCalendarClass& EndSelector() const { return *endSelector_; }
    // "English" or "German".
    const std::string& Language() const { return language_; }
    // The line of the entry list last double-clicked (0 = first line).
    int SelectedEntryLine() const { return selectedEntryLine_; }
    // The window's access to the settings file; nullptr once the window has closed.
    TIniClass* SettingsObject() const { return settingsObject_.get(); }

    forms::TCheckBox* ExportCheckBox(TExportFlag flag) const {
        return exportCheckBoxes_[static_cast<std::size_t>(flag)];
    }

    // Event handlers.
    void FormCreate();
    void FormClose(forms::TCloseAction& action);
    void SetSourceButtonClick();
    void SetDestButtonClick();
    void ExitClick();
    void AboutClick();
    void ConvertClick();
    void TPageClick();
    void ExportFieldSelectionClick();
    void DisplayListDblClick();
    void ContractListDblClick();
    void ProjectListDblClick();
    // The click of any export check box: the field boxes set their flag, "Kopf" and "Daten"
    // also keep their group coupled.
    void ExportCheckBoxClick(TExportFlag flag);

    void SetRecordFieldsEnabled(bool enabled);
    void SetContractFieldsEnabled(bool enabled);
    void SetProjectFieldsEnabled(bool enabled);

    // The dialogs' settings as they stand (tests read what the handlers prepared).
    forms::TOpenDialog OpenDialogSource;
    forms::TOpenDialog OpenDialogDest;

    static constexpr const char* SavePromptText =
        "Project definitions changed. Would you like to save your changes ?";

protected:
    // The first control of the page in front.
    QWidget* FirstControl() override;

private:
    void CreateMainPage(QWidget* page);
    // The Tab key's order on the export options page: as the page reads, the date range, the
    // field pages, the export groups, "Ende"; each group left to right, top to bottom.
    void OrderExportPageTabs();
    void TurnMainPage(int step);
    void CreateExportPage(QWidget* page);
    void CreateListPage(QWidget* page, forms::TListBox*& list, forms::TPathButton** sourceButton,
                        const char* listName, const char* sourceButtonName,
                        const char* exitButtonName);
    void CreateExportCheckBoxes(const std::array<QWidget*, 9>& places);

    platform::TDate ReadStoredDate(platform::TDate (TIniClass::*read)() const);
    void SetUpSelector(TCalendarClass& selector, const platform::TDate& date, const char* label,
                       int left);
    void RestoreExportCheckBoxes();

    void ExportGroupDataClick(const TExportGroup& group);
    void ExportGroupHeaderClick(const TExportGroup& group);
    void SetFieldsEnabled(const TExportGroup& group, bool enabled);
    bool Checked(TExportFlag flag) const { return ExportCheckBox(flag)->Checked(); }

    // False when the user cancelled.
    bool SavePrompt();
    // Records a chosen source and loads it; false, with the source as it was, for a project
    // database.
    bool OpenSource(const std::string& fileName);
    // Tells the user that a project database is no source; false for any other file.
    static bool RefusedAsSource(const std::string& fileName);
    void RefreshSource();
    void ShowSourceCaption(const std::string& name);
    void ShowList(TRecordList list);
    void ShowLists();
    void ClearLists();
    void ShowStatistics();
    static void ShowDialog(forms::TForm* dialog);

    // Controls, owned by their parents.
    forms::TTabbedNotebook* TPage = nullptr;
    forms::TGroupBox* StatisticGroupBox = nullptr;
    forms::TLabel* LabelFileSize = nullptr;
    forms::TLabel* CreationDate = nullptr;
    forms::TLabel* BackupDate = nullptr;
    forms::TLabel* Records = nullptr;
    forms::TLabel* ModificationDate = nullptr;
    forms::TLabel* FirstRecord = nullptr;
    forms::TPathButton* SetSourceButton = nullptr;
    forms::TPathButton* SetDestButton = nullptr;
    forms::TPathButton* SetSourceContractButton = nullptr;
    forms::TPathButton* SetSourceDisplayButton = nullptr;
    forms::TPanel* DatePanel = nullptr;
    forms::TTabbedNotebook* ExportFieldSelection = nullptr;
    forms::TListBox* ContractList = nullptr;
    forms::TListBox* DisplayList = nullptr;
    forms::TListBox* ProjectList = nullptr;
    std::array<forms::TCheckBox*, ExportFlagCount> exportCheckBoxes_{};

    // The long-lived objects, created by FormCreate in this order.
    std::unique_ptr<TPDBClass> mainDatabase_;
    std::unique_ptr<TPDBMemClass> mainImage_;
    std::unique_ptr<TPDBClass> projectDatabase_;
    std::unique_ptr<TPDBMemClass> projectImage_;
    std::unique_ptr<TIniClass> settingsObject_;
    std::unique_ptr<TWorkRecordClass> workRecord_;
    std::unique_ptr<TContractRecordClass> contractRecord_;
    std::unique_ptr<TProjectRecordClass> projectRecord_;
    std::unique_ptr<TCalendarClass> startSelector_;
    std::unique_ptr<TCalendarClass> endSelector_;
    std::unique_ptr<TOptionsClass> exportOptions_;
    // Works on the objects above; declared after them, so it is released before them.
    std::unique_ptr<TSourceClass> source_;

    std::string language_ = "English";
    int selectedEntryLine_ = 0;

    // What the program's start handed on; without settings FormCreate takes the working folder's.
    std::optional<TIniClass> startSettings_;
    std::string startDatabase_;
};
