// The main window driven the way a user drives it: start-up from the settings file, the export
// check boxes and their coupling, the pages, the source and destination, the conversion, the list
// double clicks and closing. Each test runs in its own folder, so the settings file is its own.
#include "MainForm.h"
#include "Calendar.h"
#include "GuiTestSupport.h"
#include "InterfaceLanguage.h"
#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "SourceFolder.h"
#include "UnwritableFile.h"
#include "export/ConversionRun.h"
#include "export/OptionsClass.h"
#include "pdb/PDBClass.h"
#include "platform/IniFile.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/IniClass.h"
#include "sources/SourceClass.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStyle>
#include <QUrl>
#include <QTabBar>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace {

using namespace testsupport;
using platform::EncodeDate;
using Strings = std::vector<std::string>;

// Every export check box: its name, caption, where it sits (the caption of its group box or field
// page) and the settings key it writes.
const struct {
    // The object name the window gives the box, used to look it up.
    const char *name;
    // The German caption shown beside the box.
    const char *caption;
    // Group box caption or field page caption, as PlaceOf returns it.
    const char *place;
    // The key under [ExportOptions1] that the box writes as "1" or "0".
    const char *key;
} ExportBoxes[] = {
    {"ExportContractHeaderGroupCheckBox", "Kopf", "Verträge", "ContractHeaderGroup"},
    {"ExportContractGroupCheckBox", "Daten", "Verträge", "ContractGroup"},
    {"ExportContractHorizontalGroupCheckBox", "Horizontal", "Verträge", "ContractHorizontalGroup"},
    {"ExportProjectHeaderGroupCheckBox", "Kopf", "Projekte", "ProjectHeaderGroup"},
    {"ExportProjectGroupCheckBox", "Daten", "Projekte", "ProjectGroup"},
    {"ExportRecordHeaderGroupCheckBox", "Kopf", "Einträge", "RecordHeaderGroup"},
    {"ExportRecordGroupCheckBox", "Daten", "Einträge", "RecordGroup"},
    {"ExportContractWorkingTimePerWeekCheckBox", "Wochenarbeitszeit", "Verträge 1", "ContractWWT"},
    {"ExportContractStartDateCheckBox", "Startdatum", "Verträge 1", "ContractStartDate"},
    {"ExportContractVacationDaysCheckBox", "Urlaubstage", "Verträge 1", "ContractVacationDays"},
    {"ExportContractLunchBreakCheckBox", "Länge der Mittagspause", "Verträge 1",
     "ContractLunchBreak"},
    {"ExportContractNormalStartTimeCheckBox", "normaler Beginn", "Verträge 1", "ContractStartTime"},
    {"ExportContractNormalEndTimeCheckBox", "normales Ende", "Verträge 1", "ContractEndTime"},
    {"ExportContractWorkingDaysCheckBox", "Arbeitstage", "Verträge 1", "ContractWorkingDays"},
    {"ExportContractSundayCheckBox", "Sonntag", "Arbeitszeiten", "ContractSunday"},
    {"ExportContractMondayCheckBox", "Montag", "Arbeitszeiten", "ContractMonday"},
    {"ExportContractTuesdayCheckBox", "Dienstag", "Arbeitszeiten", "ContractTuesday"},
    {"ExportContractWednesdayCheckBox", "Mittwoch", "Arbeitszeiten", "ContractWednesday"},
    {"ExportContractThursdayCheckBox", "Donnerstag", "Arbeitszeiten", "ContractThursday"},
    {"ExportContractFridayCheckBox", "Freitag", "Arbeitszeiten", "ContractFriday"},
    {"ExportContractSaturdayCheckBox", "Samstag", "Arbeitszeiten", "ContractSaturday"},
    {"ExportContractOvertimeCountsFromCheckBox", "'Unbezahlte' Überstunden", "Verträge 2",
     "ContractOvertimeCF"},
    {"ExportContractSuppressWarningCheckBox", "Keine Warnung", "Verträge 2",
     "ContractSuppressWarning"},
    {"ExportContractUnitsizeCheckBox", "Einheitengröße", "Verträge 2", "ContractUnitsize"},
    {"ExportDateCheckBox", "Datum", "Einträge", "Date"},
    {"ExportStartTimeCheckBox", "Startzeit", "Einträge", "StartTime"},
    {"ExportEndTimeCheckBox", "Endzeit", "Einträge", "EndTime"},
    {"ExportLunchBreakCheckBox", "Mittagspause inbegriffen", "Einträge", "LunchBreak"},
    {"ExportLunchBreakLengthCheckBox", "Länge der Mittagspause", "Einträge", "LunchBreakLength"},
    {"ExportBillableCheckBox", "Bezahlte Stunden", "Einträge", "Billable"},
    {"ExportRecordTypeCheckBox", "Eintragstyp", "Einträge", "RecordType"},
    {"ExportCommentCheckBox", "Projekt", "Einträge", "Projects"},
    {"ExportNoteCheckBox", "Notiz", "Einträge", "Note"},
    {"ExportProjectsShortNameCheckBox", "Kurzname", "Projekte 1", "ProjectsShortName"},
    {"ExportProjectsLongNameCheckBox", "Langname", "Projekte 1", "ProjectsLongName"},
    {"ExportProjectsDescriptionCheckBox", "Beschreibung", "Projekte 1", "ProjectsDescription"},
    {"ExportProjectsShowStatisticsCheckBox", "Statistik erwünscht", "Projekte 1",
     "ProjectsShowStatistic"},
    {"ExportProjectsPlannedTimeCheckBox", "Planzeit", "Projekte 1", "ProjectsPlannedTime"},
    {"ExportProjectsCurrencyCheckBox", "Währung", "Projekte 1", "ProjectsCurrency"},
    {"ExportProjectsProjectEndCheckBox", "Projektende", "Projekte 1", "ProjectsProjectEnd"},
    {"ExportProjectsFixStartCostsCheckBox", "Startkosten", "Projekte 2", "ProjectsFixStartCosts"},
    {"ExportProjectsFixWorkingDayCostsCheckBox", "Fixkosten Arbeitstag", "Projekte 2",
     "ProjectsFixWorkingDayCosts"},
    {"ExportProjectsFixCostsDayCheckBox", "Fixkosten pro Tag", "Projekte 2", "ProjectsFixCostsDay"},
    {"ExportProjectsFixRecordCostsCheckBox", "Fixkosten pro Eintrag", "Projekte 2",
     "ProjectsFixRecordCosts"},
    {"ExportProjectsVarCostsUnitCheckBox", "Var. Kosten pro Einheit", "Projekte 2",
     "ProjectsVarCostsUnit"},
    {"ExportProjectsCalcVarSeparatelyCheckBox", "Seperat berechnen", "Projekte 2",
     "ProjectsCalcVarSeparately"},
    {"ExportProjectsUnitSizeCheckBox", "Größe Einheit", "Projekte 2", "ProjectsUnitSize"},
};

// The entry field boxes are listed by hand: their names share no prefix that FieldsStartingWith
// could select.
const Strings EntryFields = {
    "ExportDateCheckBox",       "ExportStartTimeCheckBox",        "ExportEndTimeCheckBox",
    "ExportLunchBreakCheckBox", "ExportLunchBreakLengthCheckBox", "ExportBillableCheckBox",
    "ExportRecordTypeCheckBox", "ExportCommentCheckBox",          "ExportNoteCheckBox"};

// Every "Kopf", "Daten" and "Horizontal" box has "Group" in its name and no field box has, so this
// tells the two kinds apart.
bool IsGroupBox(const char *name) {
    return std::string(name).find("Group") != std::string::npos;
}

// Names beginning with "ExportProjects" are the project fields ("ExportProject..." without the s
// are the group boxes).
Strings FieldsStartingWith(const std::string &prefix) {
    // rfind(prefix, 0) == 0 is a prefix test. "ExportContract" yields 17 field boxes (seven on
    // "Verträge 1", seven days on "Arbeitszeiten", three on "Verträge 2"); "ExportProjects" yields
    // the 14 on "Projekte 1" and "Projekte 2".
    Strings names;
    for (const auto &box : ExportBoxes)
        if (std::string(box.name).rfind(prefix, 0) == 0 && !IsGroupBox(box.name))
            names.push_back(box.name);
    return names;
}

// A main database with two contracts and three work entries, and its project database with two
// projects, one with a Windows-1252 umlaut and a line break.
void WriteSource(const std::string &folder, int entries = 3) {
    PdbBuilder main;
    // These three dates come back as the CreationDate, ModificationDate and BackupDate labels
    // after loading.
    main.creationDate = PdbSeconds(2000, 12, 3);
    main.modificationDate = PdbSeconds(2001, 1, 10);
    main.backupDate = PdbSeconds(2001, 1, 11);
    ContractSettingsFields second;
    // Built with an explicit length so the trailing zero byte stays in the string, which a plain
    // literal would end at.
    second.weeklyWorkTime = std::string("20:0\0", 5); // a zero byte inside the field
    second.effectiveYear = 2002;
    // Each contract is a settings record followed by a times record, so two contracts make four
    // records; with three entries the file holds the seven records the "Records" label shows, and
    // with four entries eight.
    main.Add(ContractSettingsBytes()).Add(ContractTimesBytes());
    main.Add(ContractSettingsBytes(second)).Add(ContractTimesBytes());
    // Four dates, so entries may be at most 4; the fourth, 11.01.2001, shows whether a reload or a
    // run read the grown file.
    const char *const dates[] = {"04.12.2000", "05.12.2000", "10.01.2001", "11.01.2001"};
    for (int i = 0; i < entries; ++i) {
        WorkEntryFields entry;
        entry.date = dates[i];
        // Every entry has the same note, with a comma inside it.
        entry.note = "Notiz, mit Komma";
        main.Add(WorkEntryBytes(entry));
    }
    main.WriteTo(folder + "/KovarinDB.pdb");

    PdbBuilder projects;
    // Only the project database is given a name here; the main builder keeps its default.
    projects.name = "KovarinPrDB";
    ProjectFields customer;
    customer.shortName = "Kunde M\xFC"
                         "ller";
    customer.longName = "Kunde";
    customer.description = "Abrechnung\nmonatlich";
    // The default project and the customer make the two lines of the project list, "Office" first.
    projects.Add(ProjectBytes()).Add(ProjectBytes(customer));
    projects.WriteTo(folder + "/KovarinPrDB.pdb");
}

// Every test runs in its own temporary folder made the working folder, and scripted supplies the
// recorded messages and the queued answers of the file dialogs that the tests read.
class MainFormTest : public testing::Test {
protected:
    std::string SettingsFile() const { return dir.File("KovarinToCSV.ini"); }
    std::string SourceFile() const { return dir.File("KovarinDB.pdb"); }
    void WriteSettings(const std::string &text) const { WriteFileBytes(SettingsFile(), text); }
    std::string SourceSettings() const { return "[Files]\nInPut=" + SourceFile() + "\n"; }
    // Each call opens the file anew, so it sees what the window has written to disk; "(missing)"
    // tells an absent key from an empty value.
    std::string Stored(const std::string &section, const std::string &key) const {
        return platform::TIniFile(SettingsFile()).ReadString(section, key, "(missing)");
    }
    std::string Flag(const std::string &key) const { return Stored("ExportOptions1", key); }

    // As the program's start creates its main window: FormCreate under the default error
    // handling, nothing shown yet.
    TMainForm &Start() {
        // The previous window is destroyed before the new one is built, so whatever it does on the
        // way out is done before the new OnCreate runs.
        form.reset();
        form = std::make_unique<TMainForm>();
        forms::RunEventHandler(form->OnCreate);
        return *form;
    }

    // A control that is missing and one of the wrong type both give nullptr, and the failure
    // message names the control.
    template <class T = QWidget> T *Control(const std::string &name) const {
        auto *control = dynamic_cast<T *>(form->findChild<QWidget *>(QString::fromStdString(name)));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    forms::TCheckBox *Box(const std::string &name) const { return Control<forms::TCheckBox>(name); }
    Strings Lines(const char *list) const { return Control<forms::TListBox>(list)->Items(); }
    std::string Caption(const char *button) const {
        return Control<forms::TButton>(button)->Caption();
    }
    std::string Label(const char *label) const { return Control<forms::TLabel>(label)->Caption(); }
    forms::TTabbedNotebook *Notebook(const char *name) const {
        return Control<forms::TTabbedNotebook>(name);
    }
    void ClickButton(const char *name) const { guitest::Click(Control<forms::TButton>(name)); }
    // A user's click on a page's tab.
    void TurnPage(const char *notebookName, const std::string &caption) const {
        forms::TTabbedNotebook *notebook = Notebook(notebookName);
        QTabBar *bar = notebook->tabBar();
        guitest::Click(bar, bar->tabRect(notebook->PageIndexOf(caption)).center());
    }
    // States keyed by object name, to compare every box before and after one click.
    std::map<std::string, bool> BoxStates() const {
        std::map<std::string, bool> states;
        for (const auto &box : ExportBoxes)
            states[box.name] = Box(box.name)->Checked();
        return states;
    }
    // Values as stored on disk, keyed by settings key.
    std::map<std::string, std::string> Flags() const {
        std::map<std::string, std::string> flags;
        for (const auto &box : ExportBoxes)
            flags[box.key] = Flag(box.key);
        return flags;
    }
    // The caption of the group box or field page a check box sits on.
    std::string PlaceOf(QWidget *box) const {
        // A box inside a group box reports that group's caption. Otherwise its parent is looked up
        // among the field notebook's pages, and "?" means it sits on neither.
        QWidget *parent = box->parentWidget();
        if (auto *group = dynamic_cast<forms::TGroupBox *>(parent))
            return group->Caption();
        forms::TTabbedNotebook *fields = Notebook("ExportFieldSelection");
        const int index = fields->indexOf(parent);
        return index < 0 ? "?" : fields->Pages()[index];
    }

    TempDir dir;
    ScopedCurrentDirectory current{dir.Path()};
    guitest::TScripted scripted;
    std::unique_ptr<TMainForm> form;
};

// Start-up ---------------------------------------------------------------------------------------

TEST_F(MainFormTest, FirstStartWithoutSettingsFile) {
    // With no settings file the window starts on its defaults, shows no message and stays hidden
    // until shown.
    Start();
    EXPECT_TRUE(scripted.messages.Log().empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Language(), "German");
    EXPECT_EQ(form->Caption(), "KovarinToCSV 1.04");
    EXPECT_EQ(form->size(), QSize(544, 360));
    EXPECT_EQ(form->pos(), QPoint(348, 195));

    // Both dates default to 01.01.1990, and the start selector's frame shows that date as text.
    EXPECT_EQ(form->StartSelector().GetSelectedDate(), EncodeDate(1990, 1, 1));
    EXPECT_EQ(form->EndSelector().GetSelectedDate(), EncodeDate(1990, 1, 1));
    EXPECT_EQ(form->StartSelector().FrameBox()->Caption(), "01.01.1990");
    // No source or destination is recorded, so the four path buttons show nothing.
    for (const char *button :
         {"SetSourceButton", "SetSourceDisplayButton", "SetSourceContractButton", "SetDestButton"})
        EXPECT_EQ(Caption(button), "") << button;
    // "Main" and "Contracts 1" match no page: the notebooks stay where the design left them.
    EXPECT_EQ(Notebook("TPage")->ActivePage(), "Export-Optionen");
    EXPECT_EQ(Notebook("ExportFieldSelection")->ActivePage(), "Projekte 2");

    // Flag reads the file, so this shows the start writes every export flag as "1" although no
    // file existed before.
    for (const auto &box : ExportBoxes) {
        EXPECT_TRUE(Box(box.name)->Checked()) << box.name;
        EXPECT_TRUE(Box(box.name)->isEnabled()) << box.name;
        EXPECT_EQ(Flag(box.key), "1") << box.key;
    }
    EXPECT_FALSE(form->Source().EntryListFilled());
    EXPECT_FALSE(form->Source().ProjectListFilled());
    // No source is loaded, so all three lists are empty.
    for (const char *list : {"DisplayList", "ContractList", "ProjectList"})
        EXPECT_TRUE(Lines(list).empty()) << list;
    EXPECT_EQ(Label("LabelFileSize"), "");
    // Unlike the export flags, the start writes no source name.
    EXPECT_EQ(Stored("Files", "InPut"), "(missing)");
}

// Each geometry is relative to the control's parent; controls on different pages share a
// rectangle, such as Exit and Button1.
TEST_F(MainFormTest, ControlsSitAtTheirPlaces) {
    Start();
    const struct {
        const char *name;
        QRect geometry;
    } controls[] = {
        {"TPage", {8, 8, 529, 345}},
        {"StatisticGroupBox", {8, 4, 505, 113}},
        {"GroupBox2", {8, 124, 505, 145}},
        {"GroupBox3", {8, 16, 489, 57}},
        {"Destination", {8, 80, 489, 57}},
        {"SetSourceButton", {8, 16, 473, 33}},
        {"SetDestButton", {8, 16, 473, 33}},
        {"About", {8, 276, 89, 33}},
        {"Convert", {328, 276, 89, 33}},
        {"Exit", {424, 276, 89, 33}},
        {"DatePanel", {8, 6, 377, 177}},
        {"ExportFieldSelection", {8, 192, 377, 116}},
        {"GroupBox4", {4, 0, 189, 84}},
        {"GroupBox8", {392, 1, 125, 267}},
        {"GroupBox6", {10, 24, 105, 73}},
        {"GroupBox5", {10, 104, 105, 73}},
        {"GroupBox7", {10, 184, 105, 73}},
        {"Button1", {424, 276, 89, 33}},
        {"ContractList", {8, 8, 505, 257}},
        {"SetSourceContractButton", {8, 276, 409, 33}},
        {"Button3", {424, 276, 89, 33}},
        {"DisplayList", {8, 8, 505, 257}},
        {"SetSourceDisplayButton", {8, 276, 409, 33}},
        {"Button2", {424, 276, 89, 33}},
        {"ProjectList", {8, 8, 505, 257}},
        {"Button4", {424, 276, 89, 33}},
    };
    for (const auto &c : controls)
        EXPECT_EQ(Control(c.name)->geometry(), c.geometry) << c.name;
    // The page order, which SetPageIndex and Ctrl+Tab follow.
    EXPECT_EQ(Notebook("TPage")->Pages(),
              (Strings{"Hauptschirm", "Export-Optionen", "Verträge", "Einträge", "Projekte"}));
    EXPECT_EQ(Notebook("ExportFieldSelection")->Pages(),
              (Strings{"Verträge 1", "Verträge 2", "Einträge", "Projekte 1", "Projekte 2"}));
    // Exit and Button1 to Button4 are the five "Ende" buttons, one on each main page.
    for (const char *exit : {"Exit", "Button1", "Button2", "Button3", "Button4"})
        EXPECT_EQ(Caption(exit), "Ende") << exit;
    // Descriptions and patterns alternate, separated by "|".
    EXPECT_EQ(form->OpenDialogSource.Filter, "all files (*.*)|*.*|palm databases (*.pdb)|*.pdb");
    EXPECT_EQ(form->OpenDialogDest.Filter, "all files (*.*)|*.*|plain text (*.txt)|*.txt|"
                                           "comma seperated files (*.csv)|*.csv|"
                                           "Excel-Arbeitsmappe (*.xlsx)|*.xlsx");
}

// Every caption of the window shown whole: labels, check boxes (which never overlap), buttons,
// group box captions and the notebooks' tabs, all in one row.
void ExpectCaptionsFit(TMainForm &form) {
    // Showing the window and running its events first makes the layout and style metrics final
    // before anything is measured.
    form.Show();
    guitest::ProcessEvents();
    for (auto *label : form.findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            // A label whose preferred width exceeds its width would cut its text; empty labels are
            // skipped.
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
    }
    for (auto *box : form.findChildren<forms::TCheckBox *>()) {
        const std::string name = box->objectName().toStdString();
        // A check box needs the indicator's width, the spacing after it, and its text's width.
        const int needed = box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                           box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                           box->fontMetrics().horizontalAdvance(box->text());
        EXPECT_LE(needed, box->width()) << name;
        // The box must lie wholly inside its parent.
        EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry())) << name;
        // Only direct children of the same parent are compared, so boxes on different pages or in
        // different group boxes, which may share coordinates, are never compared.
        for (auto *sibling : box->parentWidget()->findChildren<QCheckBox *>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (sibling != box) {
                EXPECT_FALSE(box->geometry().intersects(sibling->geometry()))
                    << name << " and " << sibling->objectName().toStdString();
            }
        }
    }
    for (auto *button : form.findChildren<forms::TButton *>()) {
        // Path buttons shorten their paths themselves.
        if (dynamic_cast<forms::TPathButton *>(button))
            continue;
        // The 8 added pixels leave 4 on each side of the text inside the border.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
            << button->objectName().toStdString();
    }
    for (auto *group : form.findChildren<forms::TGroupBox *>()) {
        // The caption starts 8 pixels in and keeps as far from the right edge.
        EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width())
            << group->objectName().toStdString();
    }
    for (auto *notebook : form.findChildren<forms::TTabbedNotebook *>()) {
        QTabBar *bar = notebook->tabBar();
        // The last tab must end within the notebook; equal tops of the first and last tab mean all
        // tabs sit in one row.
        EXPECT_LE(bar->tabRect(bar->count() - 1).right(), notebook->width())
            << notebook->objectName().toStdString();
        EXPECT_EQ(bar->tabRect(0).top(), bar->tabRect(bar->count() - 1).top())
            << notebook->objectName().toStdString();
    }
}

TEST_F(MainFormTest, CaptionsFitTheirControlsAndCheckBoxesDoNotOverlap) {
    WriteSource(dir.Path());
    WriteSettings(SourceSettings());
    Start();
    ExpectCaptionsFit(*form);
    for (const auto &box : ExportBoxes) {
        forms::TCheckBox *widget = Box(box.name);
        // Compares the window's layout with the table, box by box: the group or page each box sits
        // on, and its caption.
        EXPECT_EQ(PlaceOf(widget), box.place) << box.name;
        EXPECT_EQ(widget->Caption(), box.caption) << box.name;
    }
}

TEST_F(MainFormTest, EnglishCaptionsFitTheirControlsToo) {
    // The language is put in force before Start, so the window is built with the English captions,
    // as the check of Language confirms.
    const TInterfaceLanguage english("English");
    WriteSource(dir.Path());
    WriteSettings(SourceSettings());
    Start();
    ASSERT_EQ(form->Language(), "English");
    ExpectCaptionsFit(*form);
}

// Export check boxes ------------------------------------------------------------------------------

TEST_F(MainFormTest, EveryExportCheckBoxWritesItsOwnKey) {
    Start();
    // Each "Kopf" box comes before its "Daten" box in the table. Rechecking "Daten" leaves "Kopf"
    // unchecked, so taking "Kopf" first keeps its own round starting from a checked box.
    for (const auto &box : ExportBoxes) {
        const auto statesBefore = BoxStates();
        auto flagsBefore = Flags();
        // Every box starts checked on a first start, so one click unchecks it.
        guitest::Click(Box(box.name));
        EXPECT_FALSE(Box(box.name)->Checked()) << box.name;
        EXPECT_EQ(Flag(box.key), "0") << box.name;
        // The "Kopf" and "Daten" boxes change other boxes too and are left out of the check that
        // nothing else changed; "Horizontal" is coupled to nothing.
        if (!IsGroupBox(box.name) || std::string(box.key) == "ContractHorizontalGroup") {
            // Field boxes and "Horizontal" touch nothing else.
            auto statesAfter = BoxStates();
            // The clicked box is set back to true in the later map, so it is compared with the
            // earlier one on all other boxes only.
            statesAfter[box.name] = true;
            EXPECT_EQ(statesAfter, statesBefore) << box.name;
            flagsBefore[box.key] = "0";
            EXPECT_EQ(Flags(), flagsBefore) << box.name;
        }
        // The second click rechecks the box, so it stores "1" again.
        guitest::Click(Box(box.name));
        EXPECT_EQ(Flag(box.key), "1") << box.name;
    }
}

TEST_F(MainFormTest, StoredHeaderWithoutDataChecksBothAndStoresTheData) {
    // A stored "Kopf" without "Daten" is taken at start as both checked, and "Daten" is written
    // back as "1".
    WriteSettings("[ExportOptions1]\nContractHeaderGroup=1\nContractGroup=0\n");
    Start();
    EXPECT_TRUE(Box("ExportContractHeaderGroupCheckBox")->Checked());
    EXPECT_TRUE(Box("ExportContractGroupCheckBox")->Checked());
    EXPECT_EQ(Flag("ContractGroup"), "1");
    EXPECT_EQ(Flag("ContractHeaderGroup"), "1");
    for (const auto &name : FieldsStartingWith("ExportContract"))
        EXPECT_TRUE(Box(name)->isEnabled()) << name;
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(MainFormTest, UncheckingEntryDataClearsItsHeaderAndDisablesTheFieldsKeepingTheirStates) {
    // Note=0 lets the test see whether the field boxes keep their own states while disabled.
    WriteSettings("[ExportOptions1]\nNote=0\n");
    Start();
    ASSERT_TRUE(Box("ExportRecordHeaderGroupCheckBox")->Checked());
    guitest::Click(Box("ExportRecordGroupCheckBox"));

    EXPECT_FALSE(Box("ExportRecordGroupCheckBox")->Checked());
    EXPECT_FALSE(Box("ExportRecordHeaderGroupCheckBox")->Checked());
    EXPECT_EQ(Flag("RecordGroup"), "0");
    EXPECT_EQ(Flag("RecordHeaderGroup"), "0");
    // Guards against a change to EntryFields going unnoticed.
    ASSERT_EQ(EntryFields.size(), 9u);
    for (const auto &name : EntryFields) {
        EXPECT_FALSE(Box(name)->isEnabled()) << name;
        // Disabled boxes keep their states: all checked except Note, which was stored unchecked.
        EXPECT_EQ(Box(name)->Checked(), name != "ExportNoteCheckBox") << name;
    }
    // The other groups are untouched.
    EXPECT_TRUE(Box("ExportProjectsShortNameCheckBox")->isEnabled());
    EXPECT_TRUE(Box("ExportContractSundayCheckBox")->isEnabled());

    guitest::Click(Box("ExportRecordGroupCheckBox"));
    for (const auto &name : EntryFields) {
        EXPECT_TRUE(Box(name)->isEnabled()) << name;
        EXPECT_EQ(Box(name)->Checked(), name != "ExportNoteCheckBox") << name;
    }
    // Checking "Daten" leaves "Kopf" as it is.
    EXPECT_FALSE(Box("ExportRecordHeaderGroupCheckBox")->Checked());
}

TEST_F(MainFormTest, CheckingProjectHeaderChecksItsDataAndEnablesTheFields) {
    // ProjectsCurrency=0 shows that enabling the fields does not change their stored states.
    WriteSettings("[ExportOptions1]\nProjectHeaderGroup=0\nProjectGroup=0\nProjectsCurrency=0\n");
    Start();
    const Strings fields = FieldsStartingWith("ExportProjects");
    // Guards the count of project field boxes, which the prefix search could change silently.
    ASSERT_EQ(fields.size(), 14u);
    for (const auto &name : fields)
        EXPECT_FALSE(Box(name)->isEnabled()) << name;

    // Checking "Kopf" checks "Daten" too, and both are stored.
    guitest::Click(Box("ExportProjectHeaderGroupCheckBox"));
    EXPECT_TRUE(Box("ExportProjectHeaderGroupCheckBox")->Checked());
    EXPECT_TRUE(Box("ExportProjectGroupCheckBox")->Checked());
    EXPECT_EQ(Flag("ProjectHeaderGroup"), "1");
    EXPECT_EQ(Flag("ProjectGroup"), "1");
    for (const auto &name : fields) {
        EXPECT_TRUE(Box(name)->isEnabled()) << name;
        EXPECT_EQ(Box(name)->Checked(), name != "ExportProjectsCurrencyCheckBox") << name;
    }

    // Unchecking "Kopf" leaves "Daten" checked.
    guitest::Click(Box("ExportProjectHeaderGroupCheckBox"));
    EXPECT_TRUE(Box("ExportProjectGroupCheckBox")->Checked());
    EXPECT_EQ(Flag("ProjectHeaderGroup"), "0");
    EXPECT_EQ(Flag("ProjectGroup"), "1");
}

TEST_F(MainFormTest, ContractFieldsFollowTheirDataBox) {
    // With contract "Daten" stored unchecked, the fields start disabled while keeping their
    // default checked state.
    WriteSettings("[ExportOptions1]\nContractHeaderGroup=0\nContractGroup=0\n");
    Start();
    const Strings fields = FieldsStartingWith("ExportContract");
    ASSERT_EQ(fields.size(), 17u);
    for (const auto &name : fields) {
        EXPECT_FALSE(Box(name)->isEnabled()) << name;
        EXPECT_TRUE(Box(name)->Checked()) << name;
    }
    // "Horizontal" is not a field of the group, so it stays enabled.
    EXPECT_TRUE(Box("ExportContractHorizontalGroupCheckBox")->isEnabled());
    guitest::Click(Box("ExportContractGroupCheckBox"));
    for (const auto &name : fields)
        EXPECT_TRUE(Box(name)->isEnabled()) << name;
}

// Pages
// ---------------------------------------------------------------------------------------------

TEST_F(MainFormTest, PagesAreRestoredWithoutRegardToCaseAndStoredWhenTurned) {
    // The stored names differ from the captions in case, umlauts included, and must still find
    // their pages.
    WriteSettings("[Control]\nActivePage=einträge\nActiveFieldPage=VERTRÄGE 2\n");
    Start();
    EXPECT_EQ(Notebook("TPage")->ActivePage(), "Einträge");
    EXPECT_EQ(Notebook("ExportFieldSelection")->ActivePage(), "Verträge 2");
    // Restoring wrote nothing back.
    EXPECT_EQ(Stored("Control", "ActivePage"), "einträge");

    form->Show();
    guitest::ProcessEvents();
    // A turn by click stores the new page at once.
    TurnPage("TPage", "Projekte");
    EXPECT_EQ(Notebook("TPage")->ActivePage(), "Projekte");
    EXPECT_EQ(Stored("Control", "ActivePage"), "Projekte");
    TurnPage("TPage", "Export-Optionen");
    TurnPage("ExportFieldSelection", "Projekte 1");
    EXPECT_EQ(Stored("Control", "ActivePage"), "Export-Optionen");
    EXPECT_EQ(Stored("Control", "ActiveFieldPage"), "Projekte 1");

    // A new window restores the pages stored by the clicks.
    Start();
    EXPECT_EQ(Notebook("TPage")->ActivePage(), "Export-Optionen");
    EXPECT_EQ(Notebook("ExportFieldSelection")->ActivePage(), "Projekte 1");
}

TEST_F(MainFormTest, PagesStoredByWindowsInItsCodePageAreRestored) {
    // The values are stored bytes that are not UTF-8; they must still find the same pages, case
    // aside, without any error box.
    WriteSettings("[Control]\nActivePage=Eintr\xE4ge\nActiveFieldPage=VERTR\xC4GE 2\n");
    Start();
    EXPECT_EQ(Notebook("TPage")->ActivePage(), "Einträge");
    EXPECT_EQ(Notebook("ExportFieldSelection")->ActivePage(), "Verträge 2");
    EXPECT_TRUE(scripted.messages.Log().empty());
}

// Source and destination ------------------------------------------------------------------------

TEST_F(MainFormTest, ChoosingASourceLoadsItsListsStatisticsAndCaptions) {
    WriteSource(dir.Path());
    Start();
    // The next file dialog returns this name as if the user had picked it.
    scripted.fileDialogs.QueueFileName(SourceFile());
    ClickButton("SetSourceButton");

    ASSERT_EQ(scripted.fileDialogs.Calls().size(), 1u);
    const forms::TOpenDialog &dialog = scripted.fileDialogs.Calls()[0];
    // No source was recorded yet, so the first dialog gets no folder to open in.
    EXPECT_EQ(dialog.InitialDir, "");
    EXPECT_EQ(dialog.FilterIndex, 2);
    EXPECT_EQ(dialog.DefaultExt, "pdb");
    EXPECT_TRUE(scripted.messages.Log().empty());
    // A chosen source is stored at once.
    EXPECT_EQ(Stored("Files", "InPut"), SourceFile());
    for (const char *button :
         {"SetSourceButton", "SetSourceDisplayButton", "SetSourceContractButton"})
        EXPECT_EQ(Caption(button), SourceFile()) << button;

    const Strings entries = Lines("DisplayList");
    ASSERT_EQ(entries.size(), 3u);
    // The first entry line starts with its date and the default entry's start time, in fixed
    // columns.
    EXPECT_EQ(entries[0].substr(0, 23), "04.12.2000    08:00    ");
    const Strings contracts = Lines("ContractList");
    // A heading line and a rule come before one line per contract.
    ASSERT_EQ(contracts.size(), 4u);
    EXPECT_EQ(contracts[0], TSourceClass::GermanContractHeading);
    // The zero byte shows as a blank and the line goes on after it.
    EXPECT_EQ(contracts[3].substr(0, 28), "01.01.2002 20:0  00:00 08:00");
    // Record bytes reach the list as Unicode; the line break shows as a blank.
    EXPECT_EQ(Lines("ProjectList"),
              (Strings{"Office            Office work                     Daily work at the office",
                       "Kunde Müller      Kunde                           Abrechnung monatlich"}));

    const TSourceStatistics &statistics = form->Source().Statistics();
    // The file size label is the size in bytes as a decimal number.
    EXPECT_EQ(Label("LabelFileSize"), std::to_string(std::filesystem::file_size(SourceFile())));
    // Seven records: two contracts of two records each, and three entries.
    EXPECT_EQ(Label("Records"), "7");
    // The label is compared with the statistics object rather than a fixed text, and must not be
    // empty.
    EXPECT_EQ(Label("FirstRecord"), statistics.FirstRecord);
    EXPECT_FALSE(statistics.FirstRecord.empty());
    EXPECT_EQ(Label("CreationDate"), "03.12.2000");
    EXPECT_EQ(Label("ModificationDate"), "10.01.2001");
    EXPECT_EQ(Label("BackupDate"), "11.01.2001");

    // The contract page's button chooses the source too; its dialog opens in the source's folder.
    scripted.fileDialogs.QueueCancel();
    // This second dialog opens in the folder of the loaded source, which is dir.File(""), the
    // folder with its trailing separator.
    ClickButton("SetSourceContractButton");
    ASSERT_EQ(scripted.fileDialogs.Calls().size(), 2u);
    EXPECT_EQ(scripted.fileDialogs.Calls()[1].InitialDir, dir.File(""));
}

TEST_F(MainFormTest, CancellingTheSourceDialogChangesNothing) {
    WriteSource(dir.Path());
    WriteSettings(SourceSettings());
    Start();
    // The settings bytes and the list lines are taken before the source file grows, so a reload
    // would show.
    const std::string settingsBefore = ReadFileBytes(SettingsFile());
    const Strings entriesBefore = Lines("DisplayList");
    ASSERT_EQ(entriesBefore.size(), 3u);
    WriteSource(dir.Path(), 4); // a reload would show four entries

    // Both source buttons are cancelled in turn, each with its own queued cancel.
    for (const char *button : {"SetSourceButton", "SetSourceDisplayButton"}) {
        scripted.fileDialogs.QueueCancel();
        ClickButton(button);
    }
    // Both dialogs were shown, yet neither settings nor lists changed.
    EXPECT_EQ(scripted.fileDialogs.Calls().size(), 2u);
    EXPECT_EQ(ReadFileBytes(SettingsFile()), settingsBefore);
    EXPECT_EQ(Lines("DisplayList"), entriesBefore);
    EXPECT_EQ(Lines("ContractList").size(), 4u);
    EXPECT_EQ(Lines("ProjectList").size(), 2u);
    EXPECT_EQ(Caption("SetSourceDisplayButton"), SourceFile());
    EXPECT_TRUE(scripted.messages.Log().empty());
}

// The folder is everything up to and including the last "/", "\\" or ":"; a name with none of
// these has an empty folder.
TEST(SourceFolder, EndsAtTheLastSeparator) {
    const struct {
        const char *name;
        const char *folder;
    } cases[] = {
        {"/home/anna/palm/KovarinDB.pdb", "/home/anna/palm/"},
        {"C:\\Palm\\Backup\\KovarinDB.pdb", "C:\\Palm\\Backup\\"},
        {"C:KovarinDB.pdb", "C:"},
        {"/KovarinDB.pdb", "/"},
        {"KovarinDB.pdb", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SourceFolder(c.name), c.folder) << c.name;
}

TEST_F(MainFormTest, LongPathsKeepTheirFileNamesInViewAndShowWholeAsTooltips) {
    // The path is longer than the buttons are wide, so each shortens it.
    const std::string folder = dir.File("Sicherungen vom Handheld/2001/Dezember/Abteilung "
                                        "Verwaltung und Buchhaltung/Zweigstelle Nord/Backup");
    std::filesystem::create_directories(folder);
    WriteSource(folder);
    const std::string source = folder + "/KovarinDB.pdb";
    const std::string destination = folder + "/Auswertung Dezember.csv";
    WriteSettings("[Files]\nInPut=" + source + "\nOutPut=" + destination + "\n");
    Start();
    ASSERT_EQ(Lines("DisplayList").size(), 3u);
    // Caption and tool tip keep the whole path, while ShownText, the text the button draws, begins
    // with "…/" (U+2026) and keeps the path's tail.
    const auto expectShortened = [&](const char *name, const std::string &path,
                                     const QString &end) {
        SCOPED_TRACE(name);
        auto *button = Control<forms::TPathButton>(name);
        EXPECT_EQ(button->Caption(), path);
        EXPECT_EQ(button->toolTip().toStdString(), path);
        EXPECT_TRUE(button->ShownText().startsWith(QStringLiteral("\u2026/")))
            << button->ShownText().toStdString();
        EXPECT_TRUE(button->ShownText().endsWith(end)) << button->ShownText().toStdString();
    };
    for (const char *name :
         {"SetSourceButton", "SetSourceDisplayButton", "SetSourceContractButton"})
        expectShortened(name, source, QStringLiteral("/Backup/KovarinDB.pdb"));
    expectShortened("SetDestButton", destination,
                    QStringLiteral("/Backup/Auswertung Dezember.csv"));

    // A newly chosen destination is shortened the same way and stored at once.
    const std::string other = folder + "/Auswertung Januar.csv";
    scripted.fileDialogs.QueueFileName(other);
    ClickButton("SetDestButton");
    expectShortened("SetDestButton", other, QStringLiteral("/Backup/Auswertung Januar.csv"));
    EXPECT_EQ(Stored("Files", "OutPut"), other);
}

// A database named on the command line is the source from the start, as if chosen with "Quelle".
TEST_F(MainFormTest, ADatabaseGivenAtStartBecomesTheSource) {
    WriteSource(dir.Path());
    // The recorded InPut names a file elsewhere; a name given at start replaces it.
    WriteSettings("[Files]\nInPut=/elsewhere/KovarinDB.pdb\n");
    const struct {
        std::string given;
        std::string stored;
        Strings errors;
        std::size_t entries;
    } cases[] = {
        {"KovarinDB.pdb", SourceFile(), {}, 3},
        {"./KovarinDB.pdb", SourceFile(), {}, 3},
        {SourceFile(), SourceFile(), {}, 3},
        {"missing.pdb", dir.File("missing.pdb"),
         {"File " + dir.File("missing.pdb") + " does not exist. Please choose another one.",
          "File " + dir.File("missiPrDB.pdb") + " does not exist. Please choose another one."},
         0},
    };
    for (const auto &c : cases) {
        scripted.messages.Clear();
        // This constructor takes the settings and the name given on the command line.
        form = std::make_unique<TMainForm>(TIniClass(SettingsFile()), c.given);
        forms::RunEventHandler(form->OnCreate);
        EXPECT_EQ(scripted.messages.Errors(), c.errors) << c.given;
        EXPECT_EQ(Stored("Files", "InPut"), c.stored) << c.given;
        EXPECT_EQ(Caption("SetSourceButton"), c.stored) << c.given;
        EXPECT_EQ(Lines("DisplayList").size(), c.entries) << c.given;
    }
}

// Dropping a database on the window chooses it; anything else is refused.
TEST_F(MainFormTest, ADroppedDatabaseBecomesTheSource) {
    WriteSource(dir.Path());
    std::filesystem::copy_file(SourceFile(), dir.File("COPY.PDB"));
    // The project database beside the copy is named the same way: "COPY" loses its last two
    // letters and takes "PrDB", and the extension stays ".PDB".
    std::filesystem::copy_file(dir.File("KovarinPrDB.pdb"), dir.File("COPrDB.PDB"));
    WriteFileBytes(dir.File("notes.txt"), "text");
    Start();
    form->Show();
    // The drop is sent only if the drag enter event was accepted, and the result is whether the
    // window took the drop; a refusal at either step gives false.
    const auto drop = [&](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(100, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
        guitest::ProcessEvents();
        return dropped.isAccepted();
    };
    const auto local = [&](const char *name) {
        return QUrl::fromLocalFile(QString::fromStdString(dir.File(name)));
    };

    // A non-database, two files at once and a remote address are all refused, even though two of
    // those files are databases.
    EXPECT_FALSE(drop({local("notes.txt")}));
    EXPECT_FALSE(drop({local("KovarinDB.pdb"), local("COPY.PDB")}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/KovarinDB.pdb"))}));
    // None of the refused drops stored anything or loaded a list.
    EXPECT_EQ(Stored("Files", "InPut"), "(missing)");
    EXPECT_TRUE(Lines("DisplayList").empty());

    // An upper-case ".PDB" is accepted, and the project copy beside it fills the project list.
    EXPECT_TRUE(drop({local("COPY.PDB")}));
    EXPECT_EQ(Stored("Files", "InPut"), dir.File("COPY.PDB"));
    EXPECT_EQ(Caption("SetSourceDisplayButton"), dir.File("COPY.PDB"));
    EXPECT_EQ(Lines("DisplayList").size(), 3u);
    EXPECT_EQ(Lines("ProjectList").size(), 2u);
    EXPECT_TRUE(scripted.messages.Log().empty());
    // A drop chooses the source without a file dialog.
    EXPECT_TRUE(scripted.fileDialogs.Calls().empty());
}

// A project database shows and converts nothing as the source: chosen with "Quelle", dropped or
// named at start, it is refused in an error box that names the main database beside it, and the
// source, the lists and the settings file stay as they were.
TEST_F(MainFormTest, AProjectDatabaseIsRefusedAsTheSource) {
    WriteSource(dir.Path());
    PdbBuilder projects;
    projects.name = "KovarinPrDB";
    projects.type = "PDat";
    projects.Add(ProjectBytes()).Add(ProjectBytes());
    const std::string project = dir.File("KovarinPrDB.pdb");
    projects.WriteTo(project);
    // A copy in a folder of its own has no main database beside it, so its refusal lacks the
    // second line.
    std::filesystem::create_directory(dir.File("alone"));
    const std::string alone = dir.File("alone/KovarinPrDB.pdb");
    projects.WriteTo(alone);
    const auto refusal = [](const std::string &name) {
        return name + " is a project database. Choose the main database, e.g. KovarinDB.pdb.";
    };
    // When the main database lies beside the project database, the refusal adds a line naming it.
    const std::string besideMain =
        refusal(project) + "\nIts main database lies beside it: " + SourceFile();

    WriteSettings(SourceSettings());
    Start();
    form->Show();
    ASSERT_EQ(Lines("DisplayList").size(), 3u);
    const std::string settings = ReadFileBytes(SettingsFile());
    // Whatever way the project database was offered, the settings bytes, the captions and the list
    // sizes must stay as they were after the first load.
    const auto expectUnchanged = [&](const std::string &how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(ReadFileBytes(SettingsFile()), settings);
        EXPECT_EQ(Caption("SetSourceButton"), SourceFile());
        EXPECT_EQ(Caption("SetSourceDisplayButton"), SourceFile());
        EXPECT_EQ(Lines("DisplayList").size(), 3u);
        EXPECT_EQ(Lines("ProjectList").size(), 2u);
    };

    // Both project databases, chosen through the source button, each with its own refusal text.
    for (const auto &[chosen, error] :
         {std::pair{project, besideMain}, std::pair{alone, refusal(alone)}}) {
        scripted.messages.Clear();
        scripted.fileDialogs.QueueFileName(chosen);
        ClickButton("SetSourceButton");
        EXPECT_EQ(scripted.messages.Errors(), Strings{error});
        expectUnchanged("chosen with Quelle: " + chosen);
    }

    scripted.messages.Clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(project))});
    QDropEvent dropped(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drag enter goes before the drop, as in a real drag; the drop is sent without checking
    // acceptance, and the error box shows that it was refused.
    QApplication::sendEvent(form.get(), &enter);
    QApplication::sendEvent(form.get(), &dropped);
    guitest::ProcessEvents();
    EXPECT_EQ(scripted.messages.Errors(), Strings{besideMain});
    expectUnchanged("dropped");

    // Named at start: the recorded source is loaded as without it.
    scripted.messages.Clear();
    // Named at start, the project database is refused, and the source recorded in the settings
    // file is loaded instead.
    form = std::make_unique<TMainForm>(TIniClass(SettingsFile()), "KovarinPrDB.pdb");
    forms::RunEventHandler(form->OnCreate);
    EXPECT_EQ(scripted.messages.Errors(), Strings{besideMain});
    EXPECT_EQ(Stored("Files", "InPut"), SourceFile());
    EXPECT_EQ(Caption("SetSourceButton"), SourceFile());
    EXPECT_EQ(Lines("DisplayList").size(), 3u);
}

// A project database recorded as the source by an earlier version is told of at start, as when
// chosen, and "Konvertiere" makes nothing of it.
TEST_F(MainFormTest, AProjectDatabaseRecordedAsTheSourceIsNeitherLoadedNorConverted) {
    // The builder is given no name; the file name alone makes it KovarinPrDB.pdb.
    PdbBuilder projects;
    projects.type = "PDat";
    projects.Add(ProjectBytes());
    const std::string project = dir.File("KovarinPrDB.pdb");
    projects.WriteTo(project);
    // The source recorded here is the project database itself.
    WriteSettings("[Files]\nInPut=" + project + "\nOutPut=" + dir.File("out.csv") + "\n");
    const Strings refused = {
        project + " is a project database. Choose the main database, e.g. KovarinDB.pdb."};
    Start();
    EXPECT_EQ(scripted.messages.Errors(), refused);
    EXPECT_TRUE(Lines("DisplayList").empty());
    EXPECT_TRUE(Lines("ProjectList").empty());

    scripted.messages.Clear();
    // The conversion refuses the same source with the same text, reports no success and creates no
    // file.
    ClickButton("Convert");
    EXPECT_EQ(scripted.messages.Errors(), refused);
    EXPECT_TRUE(scripted.messages.Infos().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.csv")));
}

TEST_F(MainFormTest, ChoosingADestinationStoresItAndCreatesNoFile) {
    Start();
    const std::string destination = dir.File("export.csv");
    scripted.fileDialogs.QueueFileName(destination);
    // Choosing a destination stores it and shows it on the button, but creates no file.
    ClickButton("SetDestButton");
    EXPECT_EQ(Stored("Files", "OutPut"), destination);
    EXPECT_EQ(Caption("SetDestButton"), destination);
    EXPECT_FALSE(std::filesystem::exists(destination));
    ASSERT_EQ(scripted.fileDialogs.Calls().size(), 1u);
    // The destination dialog's filter index is 1, the source dialog's 2.
    EXPECT_EQ(scripted.fileDialogs.Calls()[0].FilterIndex, 1);
    EXPECT_EQ(scripted.fileDialogs.Calls()[0].InitialDir, "");

    // Cancelling keeps the stored destination and the caption.
    scripted.fileDialogs.QueueCancel();
    ClickButton("SetDestButton");
    EXPECT_EQ(Stored("Files", "OutPut"), destination);
    EXPECT_EQ(Caption("SetDestButton"), destination);
}

TEST_F(MainFormTest, MissingRecordedSourceIsReportedBeforeTheWindowShows) {
    const std::string missing = dir.File("gone/KovarinDB.pdb");
    WriteSettings("[Files]\nInPut=" + missing + "\n");
    Start();
    // The errors come during OnCreate, before the window is shown.
    EXPECT_FALSE(form->isVisible());
    // Two error boxes: one for the main database and one for the project database beside it.
    EXPECT_EQ(scripted.messages.Errors(),
              (Strings{"File " + missing + " does not exist. Please choose another one.",
                       "File " + dir.File("gone/KovarinPrDB.pdb") +
                           " does not exist. Please choose another one."}));
    for (const char *list : {"DisplayList", "ContractList", "ProjectList"})
        EXPECT_TRUE(Lines(list).empty()) << list;
    // The missing path stays on the buttons, so the user sees what was recorded.
    for (const char *button :
         {"SetSourceButton", "SetSourceDisplayButton", "SetSourceContractButton"})
        EXPECT_EQ(Caption(button), missing) << button;
    // Nothing was loaded, so the record count is left empty.
    EXPECT_EQ(Label("Records"), "");
}

// What the window shows at the moment each error box comes up.
struct TShown {
    // The entries button's caption at that moment.
    std::string caption;
    // Line counts of the three lists at that moment.
    std::size_t entries;
    std::size_t contracts;
    std::size_t projects;
    // Defaulted comparison, so whole lists of snapshots can be compared with EXPECT_EQ.
    bool operator==(const TShown &) const = default;
    // Gives gtest a readable form of a snapshot for failure messages.
    friend void PrintTo(const TShown &s, std::ostream *os) {
        *os << s.caption << ": " << s.entries << ", " << s.contracts << ", " << s.projects;
    }
};

// A recorder that takes a snapshot of the window through look each time an error box is about to
// come up, and then records the error as the base class does.
class TShownAtErrors : public platform::TRecordedMessages {
public:
    std::function<TShown()> look;
    std::vector<TShown> shown;
    void ShowError(const std::string &text) override {
        shown.push_back(look());
        TRecordedMessages::ShowError(text);
    }
};

TEST_F(MainFormTest, ListsStandAsLoadedWhileALoadShowsItsMessage) {
    TShownAtErrors messages;
    messages.look = [&] {
        return TShown{Caption("SetSourceDisplayButton"), Lines("DisplayList").size(),
                      Lines("ContractList").size(), Lines("ProjectList").size()};
    };
    // The window's messages go to this recorder until it is set back to scripted's at the end.
    forms::Application->Messages().SetRecorder(&messages);

    // The project database's message comes after the main database's lists are built.
    WriteSource(dir.Path());
    // The project database is moved aside, so loading it fails after the main database has loaded.
    std::filesystem::rename(dir.File("KovarinPrDB.pdb"), dir.File("Aside.pdb"));
    WriteSettings(SourceSettings());
    Start();
    // At the single error box, the entries and the four contract lines are already shown and the
    // project list is empty.
    EXPECT_EQ(messages.shown, (std::vector<TShown>{{SourceFile(), 3, 4, 0}}));

    // A source that cannot be loaded: nothing of the one before stays under its name.
    std::filesystem::rename(dir.File("Aside.pdb"), dir.File("KovarinPrDB.pdb"));
    // With the project database back, a new load fills all three lists, so the next step can show
    // they are cleared.
    scripted.fileDialogs.QueueFileName(SourceFile());
    ClickButton("SetSourceButton");
    ASSERT_EQ(Lines("ProjectList").size(), 2u);
    messages.shown.clear();
    messages.Clear();
    const std::string missing = dir.File("gone/KovarinDB.pdb");
    scripted.fileDialogs.QueueFileName(missing);
    ClickButton("SetSourceButton");
    // Both error boxes, for the main and the project database, come up with the missing name
    // already on the button and every list empty.
    EXPECT_EQ(messages.shown, (std::vector<TShown>{{missing, 0, 0, 0}, {missing, 0, 0, 0}}));
    EXPECT_EQ(messages.Errors().size(), 2u);
    forms::Application->Messages().SetRecorder(&scripted.messages);
}

// Conversion --------------------------------------------------------------------------------------

TEST_F(MainFormTest, ConvertingWritesWhatTheConversionRunWrites) {
    WriteSource(dir.Path());
    const std::string destination = dir.File("export.csv");
    // The range runs from 05.12.2000 to 10.01.2001, which holds two of the three entries.
    WriteSettings(SourceSettings() + "OutPut=" + destination +
                  "\n[ExportOptions1]\nSYear=2000\nSMonth=12\nSDay=5\nEYear=2001\nEMonth=1\n"
                  "EDay=10\n");
    Start();

    // The same settings through the core run directly.
    const auto direct = [&] {
        // Each call runs the conversion with fresh objects and reads the settings file anew, so it
        // uses the options the window has stored by then.
        const std::string file = dir.File("direct.csv");
        platform::TRecordedMessages messages;
        TPDBClass mainDatabase;
        TPDBClass projectDatabase;
        TWorkRecordClass workRecord;
        TContractRecordClass contractRecord;
        TOptionsClass options{TIniClass(SettingsFile())};
        TConversionInputs inputs;
        inputs.source = SourceFile();
        inputs.destination = file;
        inputs.groups = TExportGroups::FromOptions(options);
        // The range is taken from the selectors, since dates are stored only when the window
        // closes.
        inputs.range = {TRangeDay::Of(form->StartSelector().GetSelectedDate()),
                        TRangeDay::Of(form->EndSelector().GetSelectedDate())};
        inputs.language = "German";
        TConversionHost host(messages);
        EXPECT_TRUE(RunConversion(
            inputs, {options, mainDatabase, projectDatabase, workRecord, contractRecord}, host));
        return ReadFileBytes(file);
    };

    ClickButton("Convert");
    EXPECT_EQ(scripted.messages.Infos(), Strings{"Converting successful"});
    EXPECT_TRUE(scripted.messages.Errors().empty());
    const std::string written = ReadFileBytes(destination);
    EXPECT_EQ(written, direct());
    // Two of the three entries lie in the range.
    EXPECT_NE(written.find("05.12.2000"), std::string::npos);
    EXPECT_EQ(written.find("04.12.2000"), std::string::npos);

    // Changed options and range, and a source that has grown on disk since it was loaded.
    guitest::Click(Box("ExportContractHorizontalGroupCheckBox"));
    guitest::Click(Box("ExportNoteCheckBox"));
    guitest::Click(Box("ExportProjectHeaderGroupCheckBox"));
    guitest::Click(form->EndSelector().DayPanel(11));
    // A fourth entry is written after the source was loaded; the run reads the file as it is now.
    WriteSource(dir.Path(), 4);
    ClickButton("Convert");
    const std::string second = ReadFileBytes(destination);
    EXPECT_EQ(second, direct());
    EXPECT_NE(second, written);
    // The new end day takes in the fourth entry, so the run read the grown file.
    EXPECT_NE(second.find("11.01.2001"), std::string::npos);
    // The statistics show the file as it is after the run; the lists stay as loaded.
    EXPECT_EQ(Label("Records"), "8");
    EXPECT_EQ(Label("LabelFileSize"), std::to_string(std::filesystem::file_size(SourceFile())));
    EXPECT_EQ(Lines("DisplayList").size(), 3u);
}

TEST_F(MainFormTest, ErrorInAHandlerReachesTheErrorBoxAndTheProgramGoesOn) {
    WriteSource(dir.Path());
    // The destination lies in a folder that does not exist, so the conversion's write fails.
    WriteSettings(SourceSettings() + "OutPut=" + dir.File("no-such-folder/export.csv") + "\n");
    Start();
    form->Show();
    ClickButton("Convert");
    ASSERT_EQ(scripted.messages.Errors().size(), 1u);
    // The error box names the destination that failed.
    EXPECT_NE(scripted.messages.Errors()[0].find("no-such-folder/export.csv"), std::string::npos);
    EXPECT_TRUE(scripted.messages.Infos().empty());

    scripted.fileDialogs.QueueFileName(dir.File("export.csv"));
    ClickButton("SetDestButton");
    // After choosing a writable destination the same window converts, so the error left it usable.
    ClickButton("Convert");
    EXPECT_EQ(scripted.messages.Infos(), Strings{"Converting successful"});
    EXPECT_TRUE(std::filesystem::exists(dir.File("export.csv")));
    EXPECT_TRUE(form->isVisible());
}

// Date range and closing ------------------------------------------------------------------------

TEST_F(MainFormTest, ASettingsFileThatCannotBeWrittenIsToldAtTheFirstChangeNotAtStart) {
    // A settings file as a session leaves it.
    WriteSource(dir.Path());
    // Written as a session would leave it, with options and pages set.
    WriteSettings(SourceSettings() + "[ExportOptions1]\nRecordGroup=0\nNote=0\n"
                                     "[Control]\nActivePage=Einträge\nActiveFieldPage=Projekte 1\n");
    Start();
    form->Show();
    // Closing once with a writable file lets it take whatever the window writes at close, so the
    // bytes kept next are what a session leaves.
    ClickButton("Exit");
    ASSERT_TRUE(scripted.messages.Log().empty());
    const std::string before = testsupport::ReadFileBytes(SettingsFile());

    // From here on every settings write fails, until the override is destroyed at the test's end.
    const platform::TSettingsWriterOverride failing(
        [](const std::string&, std::string_view) { return false; });
    // Two starts and closes with nothing changed show no error box at all.
    for (int start = 1; start <= 2; ++start) {
        Start();
        form->Show();
        guitest::ProcessEvents();
        EXPECT_TRUE(scripted.messages.Log().empty()) << start;
        form->close();
        EXPECT_TRUE(scripted.messages.Log().empty()) << start;
    }
    EXPECT_EQ(testsupport::ReadFileBytes(SettingsFile()), before);

    // The first change the file cannot take is told, once.
    Start();
    form->Show();
    // Two changes that cannot be stored give one error box between them.
    guitest::Click(Box("ExportContractHorizontalGroupCheckBox"));
    guitest::Click(Box("ExportContractHorizontalGroupCheckBox"));
    EXPECT_EQ(scripted.messages.Errors(), Strings{"Unable to write to " + SettingsFile()});
}

TEST_F(MainFormTest, StoredDatesAreRestoredAndWrittenAtClose) {
    WriteSettings(
        "[ExportOptions1]\nSYear=2001\nSMonth=3\nSDay=5\nEYear=2001\nEMonth=12\nEDay=31\n");
    Start();
    EXPECT_EQ(form->StartSelector().GetSelectedDate(), EncodeDate(2001, 3, 5));
    EXPECT_EQ(form->EndSelector().GetSelectedDate(), EncodeDate(2001, 12, 31));
    EXPECT_EQ(form->StartSelector().FrameBox()->Caption(), "05.03.2001");

    form->Show();
    // The start day moves to 15 within March 2001.
    guitest::Click(form->StartSelector().DayPanel(15));
    // Picking the month at index 1 in the end selector gives 01.02.2001; the day becomes 1.
    guitest::PickFromList(form->EndSelector().MonthBox(), 1);
    EXPECT_EQ(form->EndSelector().GetSelectedDate(), EncodeDate(2001, 2, 1));
    // Nothing is stored before the window closes.
    EXPECT_EQ(Flag("SDay"), "5");

    ClickButton("Exit");
    EXPECT_FALSE(form->isVisible());
    // Closing releases the window's settings object.
    EXPECT_EQ(form->SettingsObject(), nullptr);
    // At close both dates are stored, each as year, month and day.
    const std::map<std::string, std::string> expected = {{"SYear", "2001"}, {"SMonth", "3"},
                                                         {"SDay", "15"},    {"EYear", "2001"},
                                                         {"EMonth", "2"},   {"EDay", "1"}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(Flag(key), value) << key;
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(MainFormTest, EveryEndButtonAndTheCloseBoxStoreTheDatesAndClose) {
    // The empty entry stands for the title bar's close box, which close() triggers.
    for (const char *exit : {"Exit", "Button1", "Button2", "Button3", "Button4", ""}) {
        WriteSettings("[ExportOptions1]\nSYear=2000\n");
        Start();
        form->Show();
        if (*exit)
            ClickButton(exit);
        else
            form->close(); // the title bar's close box
        EXPECT_FALSE(form->isVisible()) << exit;
        // The stored start year survives, and the end year, absent before, is written as the
        // default 1990.
        EXPECT_EQ(Flag("SYear"), "2000") << exit;
        EXPECT_EQ(Flag("EYear"), "1990") << exit;
    }
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(MainFormTest, UnreadableStoredDateShowsOneErrorAndStartsOnTheFirstOf1990) {
    WriteSource(dir.Path());
    const struct {
        const char *keys;
        bool startBroken;
        const char *error;
    } cases[] = {
        {"SMonth=x\nEYear=2001\n", true, "'x' is not a valid integer value"},
        {"SYear=\nEYear=2001\n", true, "'' is not a valid integer value"},
        {"SYear=2001\nEMonth=4\nEDay=31\n", false, "Invalid argument to date encode"},
    };
    for (const auto &c : cases) {
        // Every case also stores a page and Note=0, so the checks below show that start-up went on
        // after the error.
        WriteSettings(SourceSettings() + "[Control]\nActivePage=Projekte\n[ExportOptions1]\n" +
                      c.keys + "Note=0\n");
        scripted.messages.Clear();
        Start();
        EXPECT_EQ(scripted.messages.Errors(), Strings{c.error}) << c.keys;
        // The unreadable date falls back to 01.01.1990; the other keeps its stored year, 2001.
        TCalendarClass &broken = c.startBroken ? form->StartSelector() : form->EndSelector();
        TCalendarClass &sound = c.startBroken ? form->EndSelector() : form->StartSelector();
        EXPECT_EQ(broken.GetSelectedDate(), EncodeDate(1990, 1, 1)) << c.keys;
        EXPECT_EQ(broken.FrameBox()->Caption(), "01.01.1990") << c.keys;
        EXPECT_EQ(sound.GetYear(), 2001) << c.keys;
        // The rest of the start-up ran.
        EXPECT_EQ(Notebook("TPage")->ActivePage(), "Projekte") << c.keys;
        EXPECT_FALSE(Box("ExportNoteCheckBox")->Checked()) << c.keys;
        EXPECT_EQ(Lines("DisplayList").size(), 3u) << c.keys;

        // Closing replaces the unreadable value with the date shown.
        form->Show();
        form->close();
        // The broken date's keys are now written as 1990 and 1.
        const char *yearKey = c.startBroken ? "SYear" : "EYear";
        const char *monthKey = c.startBroken ? "SMonth" : "EMonth";
        EXPECT_EQ(Flag(yearKey), "1990") << c.keys;
        EXPECT_EQ(Flag(monthKey), "1") << c.keys;
        // Closing adds no second error box.
        EXPECT_EQ(scripted.messages.Errors().size(), 1u) << c.keys;
    }
}

// A window started where it cannot write its settings file works as with a writable one for the
// whole session, and says so once.
TEST_F(MainFormTest, UnwritableSettingsFileKeepsTheSessionsChoicesWithOneErrorBox) {
    WriteSource(dir.Path());
    WriteSettings("[Control]\nActivePage=Verträge\n");
    const std::string settingsBefore = ReadFileBytes(SettingsFile());
    // Held in an optional so the failure can be ended in the middle of the test by reset().
    std::optional<platform::TSettingsWriterOverride> failing;
    failing.emplace([](const std::string&, std::string_view) { return false; });
    const Strings oneError{"Unable to write to " + SettingsFile()};

    Start();
    // The error comes during start, because the start's own writes already fail.
    EXPECT_EQ(scripted.messages.Errors(), oneError);
    // Start-up went on to its end.
    EXPECT_EQ(Notebook("TPage")->ActivePage(), "Verträge");
    for (const auto &box : ExportBoxes) {
        EXPECT_TRUE(Box(box.name)->Checked()) << box.name;
        EXPECT_TRUE(Box(box.name)->isEnabled()) << box.name;
    }

    // Source and destination chosen, a column dropped, pages turned, then the conversion.
    form->Show();
    scripted.fileDialogs.QueueFileName(SourceFile());
    ClickButton("SetSourceDisplayButton");
    EXPECT_EQ(Lines("ContractList").size(), 4u);
    EXPECT_EQ(Label("Records"), "7");
    TurnPage("TPage", "Hauptschirm");
    const std::string destination = dir.File("export.csv");
    scripted.fileDialogs.QueueFileName(destination);
    ClickButton("SetDestButton");
    EXPECT_EQ(Caption("SetDestButton"), destination);
    guitest::Click(Box("ExportNoteCheckBox"));
    // The unchecked note field reaches the options held in memory, although it could not be
    // stored.
    EXPECT_FALSE(form->ExportOptions().GetNote());
    ClickButton("Convert");
    EXPECT_EQ(scripted.messages.Infos(), Strings{"Converting successful"});
    EXPECT_EQ(ReadFileBytes(destination).find("Notiz"), std::string::npos); // the column's label
    EXPECT_NE(ReadFileBytes(destination).find("Office work"), std::string::npos);
    // The whole session so far has shown one error box.
    EXPECT_EQ(scripted.messages.Errors(), oneError);
    // The file is untouched after all these changes.
    EXPECT_EQ(ReadFileBytes(SettingsFile()), settingsBefore);

    // The failure passes: the next write stores everything the session kept.
    failing.reset();
    // The first write after the failure ends stores everything the session chose.
    TurnPage("TPage", "Einträge");
    EXPECT_EQ(Stored("Files", "InPut"), SourceFile());
    EXPECT_EQ(Stored("Files", "OutPut"), destination);
    EXPECT_EQ(Stored("Control", "ActivePage"), "Einträge");
    EXPECT_EQ(Flag("Note"), "0");
    EXPECT_EQ(Flag("Date"), "1");

    ClickButton("Button2");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->SettingsObject(), nullptr);
    // Closing still writes the dates.
    EXPECT_EQ(Flag("SYear"), "1990");
    EXPECT_EQ(scripted.messages.Errors(), oneError);
}

// A file no program wrote: refused unread, told once, never written; the window runs on the
// defaults and keeps the session's choices in memory.
TEST_F(MainFormTest, SettingsFileTooLargeIsToldOnceAndLeftAlone) {
    WriteSource(dir.Path());
    WriteSettings(SourceSettings() + "[Control]\nActivePage=Verträge\n");
    // resize_file leaves a hole, so the file takes that size without taking room on disk; the
    // error text quotes the size in bytes.
    std::filesystem::resize_file(SettingsFile(), 16777217); // a hole: no room on disk
    const std::string settingsBefore = ReadFileBytes(SettingsFile());

    Start();
    EXPECT_EQ(scripted.messages.Errors(),
              Strings{"The settings file " + SettingsFile() +
                      " is too large to be a settings file (16777217 bytes)."});
    // The start runs on the defaults: export page in front, no source recorded, every box checked.
    EXPECT_EQ(Notebook("TPage")->ActivePage(), "Export-Optionen");
    EXPECT_EQ(Caption("SetSourceButton"), "");
    for (const auto &box : ExportBoxes)
        EXPECT_TRUE(Box(box.name)->Checked()) << box.name;

    form->Show();
    scripted.fileDialogs.QueueFileName(SourceFile());
    ClickButton("SetSourceButton");
    EXPECT_EQ(Lines("DisplayList").size(), 3u);
    guitest::Click(Box("ExportNoteCheckBox"));
    EXPECT_FALSE(Box("ExportNoteCheckBox")->Checked());
    // A chosen source and a changed box still add no error and leave the file's bytes as they
    // were.
    form->close();
    EXPECT_EQ(scripted.messages.Errors().size(), 1u);
    EXPECT_EQ(ReadFileBytes(SettingsFile()), settingsBefore);
}

// A settings file that is there but cannot be read (a folder, a named pipe) holds keys nobody
// knows: told once, never written, and the window runs on the defaults.
TEST_F(MainFormTest, SettingsFileThatCannotBeReadIsToldOnceAndLeftAlone) {
    for (const auto& c : testsupport::UnreadableKinds()) {
        SCOPED_TRACE(c.what);
        // remove_all clears whatever the previous kind made, a folder included.
        std::filesystem::remove_all(SettingsFile());
        c.make(SettingsFile());
        scripted.messages.Clear();
        Start();
        EXPECT_EQ(scripted.messages.Errors(),
                  Strings{"The settings file " + SettingsFile() + " cannot be read: " + c.why +
                          "."});
        for (const auto& box : ExportBoxes)
            EXPECT_TRUE(Box(box.name)->Checked()) << box.name;
        form->Show();
        guitest::Click(Box("ExportNoteCheckBox"));
        EXPECT_FALSE(Box("ExportNoteCheckBox")->Checked());
        form->close();
        EXPECT_EQ(scripted.messages.Errors().size(), 1u);
        // symlink_status does not follow a link; the path must still not be a regular file, so the
        // window never replaced it with one.
        EXPECT_TRUE(std::filesystem::symlink_status(SettingsFile()).type() !=
                    std::filesystem::file_type::regular); // never written
    }
}

// The three groups' "Kopf" and "Daten" boxes and their field boxes.
struct TGroupBoxes {
    // Object name of the group's "Kopf" box.
    const char *header;
    // Object name of the group's "Daten" box.
    const char *data;
    // Object names of the field boxes that "Daten" enables.
    Strings fields;
};

TEST_F(MainFormTest, GroupBoxesKeepTheirCouplingWhenTheSettingsFileCannotBeWritten) {
    const TGroupBoxes groups[] = {
        {"ExportContractHeaderGroupCheckBox", "ExportContractGroupCheckBox",
         FieldsStartingWith("ExportContract")},
        {"ExportProjectHeaderGroupCheckBox", "ExportProjectGroupCheckBox",
         FieldsStartingWith("ExportProjects")},
        {"ExportRecordHeaderGroupCheckBox", "ExportRecordGroupCheckBox", EntryFields},
    };
    // Checks both boxes' states and that every field box is enabled exactly when "Daten" is
    // checked.
    const auto expectCoupled = [&](const TGroupBoxes &group, bool header, bool data) {
        SCOPED_TRACE(group.data);
        EXPECT_EQ(Box(group.header)->Checked(), header);
        EXPECT_EQ(Box(group.data)->Checked(), data);
        for (const auto &name : group.fields)
            EXPECT_EQ(Box(name)->isEnabled(), data) << name;
    };
    const platform::TSettingsWriterOverride failing(
        [](const std::string &, std::string_view) { return false; });

    // A stored "Kopf" without "Daten" starts with both ticked, as with a writable file.
    WriteSettings("[ExportOptions1]\nContractHeaderGroup=1\nContractGroup=0\n"
                  "ProjectHeaderGroup=1\nProjectGroup=0\nRecordHeaderGroup=1\nRecordGroup=0\n");
    Start();
    // The start's own writes fail, so the error comes during start.
    EXPECT_EQ(scripted.messages.Errors(), Strings{"Unable to write to " + SettingsFile()});
    for (const auto &group : groups)
        expectCoupled(group, true, true);

    // Ticking "Kopf" ticks "Daten" and enables the fields although neither can be stored;
    // clearing "Daten" clears "Kopf" and disables them.
    WriteSettings("[ExportOptions1]\nContractHeaderGroup=0\nContractGroup=0\n"
                  "ProjectHeaderGroup=0\nProjectGroup=0\nRecordHeaderGroup=0\nRecordGroup=0\n");
    // The second start keeps the failure; each group now starts with both boxes clear and its
    // fields disabled.
    Start();
    for (const auto &group : groups) {
        expectCoupled(group, false, false);
        scripted.messages.Clear();
        // The messages are cleared first, so the check shows this click adds no error.
        guitest::Click(Box(group.header));
        EXPECT_TRUE(scripted.messages.Errors().empty()) << group.header; // told once a session
        expectCoupled(group, true, true);
        // Clearing "Daten" clears "Kopf" and disables the fields again.
        guitest::Click(Box(group.data));
        expectCoupled(group, false, false);
    }
}

// Double clicks and the About box
// -------------------------------------------------------------------

TEST_F(MainFormTest, DoubleClicksSelectTheRecordAndShowItsDialog) {
    WriteSource(dir.Path());
    WriteSettings(SourceSettings());
    Start();
    // Plain forms are set as the three record dialogs, so the test sees whether each was shown.
    forms::TForm showRecord;
    forms::TForm showContract;
    forms::TForm showProject;
    form->ShowRecord = &showRecord;
    form->ShowContract = &showContract;
    form->ShowProject = &showProject;
    form->Show();

    // Turns to the page, double clicks the centre of the line in the list's viewport, and checks
    // that the line was selected.
    const auto doubleClickLine = [&](const char *page, const char *listName, int line) {
        Notebook("TPage")->SetActivePage(page);
        guitest::ProcessEvents();
        auto *list = Control<forms::TListBox>(listName);
        guitest::DoubleClick(list->viewport(), list->ItemRect(line).center());
        EXPECT_EQ(list->ItemIndex(), line) << listName;
    };

    // Nothing selected: nothing happens.
    Notebook("TPage")->SetActivePage("Einträge");
    // Called directly with no line selected: no dialog is shown.
    form->DisplayListDblClick();
    EXPECT_FALSE(showRecord.isVisible());

    doubleClickLine("Einträge", "DisplayList", 2);
    EXPECT_EQ(form->SelectedEntryLine(), 2);
    EXPECT_TRUE(showRecord.isVisible());

    // The heading and the rule hold no contract.
    for (int line : {0, 1}) {
        doubleClickLine("Verträge", "ContractList", line);
        EXPECT_FALSE(showContract.isVisible()) << line;
    }
    doubleClickLine("Verträge", "ContractList", 3);
    EXPECT_TRUE(showContract.isVisible());
    EXPECT_EQ(form->ContractRecord().GetContractNumber(), 2);
    EXPECT_EQ(form->ContractRecord().GetWeeklyWorkTime(), std::string("20:0\0", 5));
    doubleClickLine("Verträge", "ContractList", 2);
    EXPECT_EQ(form->ContractRecord().GetContractNumber(), 1);
    EXPECT_EQ(form->ContractRecord().GetWeeklyWorkTime(), "40:00");

    doubleClickLine("Projekte", "ProjectList", 1);
    EXPECT_TRUE(showProject.isVisible());
    // The short name comes back with the bytes it was written with.
    EXPECT_EQ(form->ProjectRecord().GetShortName(true), "Kunde M\xFC"
                                                        "ller");
    EXPECT_TRUE(scripted.messages.Log().empty());

    // Without dialogs the double clicks only select.
    form->ShowProject = nullptr;
    // With no project dialog set, a double click still loads the record.
    doubleClickLine("Projekte", "ProjectList", 0);
    EXPECT_EQ(form->ProjectRecord().GetShortName(true), "Office");
}

TEST_F(MainFormTest, AboutShowsTheAboutBox) {
    Start();
    form->Show();
    ClickButton("About"); // no About box set: nothing happens
    forms::TForm about;
    form->About = &about;
    ClickButton("About");
    // Showing it twice leaves it visible and shows no message.
    ClickButton("About");
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(scripted.messages.Log().empty());
}

} // namespace
