// The program's windows in their language, as the program starts them: English for an English
// desktop or the settings file's "Interface" key, the German window for every other desktop. The
// main window's wording decides the Language, which the lists, the dialogs and the export follow.
// The pages stored in one language are found in the other.
#include "About.h"
#include "Calendar.h"
#include "InterfaceLanguage.h"
#include "ProgramTestSupport.h"
#include "ProgramWindows.h"
#include "ShowContract.h"
#include "ShowProject.h"
#include "ShowRecord.h"
#include "forms/Text.h"
#include "platform/IniFile.h"
#include "sources/IniClass.h"
#include "sources/SourceClass.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabBar>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

using Strings = std::vector<std::string>;

// What a control shows that is the window's: a caption, a title, the tabs of a notebook or the
// items of a combo box (joined by "|"); for the window itself its caption.
std::string TextOf(QWidget& control) {
    if (control.isWindow())
        return control.windowTitle().toStdString();
    QStringList texts;
    // Captions as shown: without the mnemonics' markers.
    const auto shown = [](const QString& text) {
        return QString::fromStdString(forms::FromLiteralCaption(text));
    };
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        texts << shown(button->text());
    else if (auto* label = qobject_cast<QLabel*>(&control))
        texts << label->text();
    else if (auto* group = qobject_cast<QGroupBox*>(&control))
        texts << group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(&control))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    else if (auto* tabs = qobject_cast<QTabBar*>(&control))
        for (int i = 0; i < tabs->count(); ++i)
            texts << shown(tabs->tabText(i));
    else if (auto* edit = qobject_cast<QLineEdit*>(&control))
        texts << edit->text();
    else if (auto* list = dynamic_cast<forms::TListBox*>(&control))
        for (const std::string& line : list->Items())
            texts << QString::fromStdString(line);
    return texts.join(QLatin1Char('|')).toStdString();
}

// Every text of a window and its controls, in the controls' order.
Strings WindowTexts(QWidget& window) {
    Strings texts{TextOf(window)};
    for (QWidget* control : window.findChildren<QWidget*>())
        texts.push_back(TextOf(*control));
    return texts;
}

class WindowLanguageTest : public testing::Test {
protected:
    WindowLanguageTest() : previousMain(forms::Application->MainForm()) {}
    ~WindowLanguageTest() override {
        for (const TProgramWindows* started : {&reference, &windows})
            for (forms::TForm* window : programtest::AllWindows(*started))
                if (window)
                    window->hide();
        forms::Application->SetMainForm(previousMain);
    }

    std::string SettingsFile() const { return dir.File("KovarinToCSV.ini"); }

    // A source whose entries and contracts show the Language, a destination and a date range.
    void WriteSettings(const std::string& control) {
        programtest::WriteSource(dir.Path());
        testsupport::WriteFileBytes(SettingsFile(), programtest::SourceSettings(dir.Path()) +
                                                        "OutPut=" + dir.File("export.csv") +
                                                        "\n[ExportOptions1]\nSYear=2000\n"
                                                        "SMonth=12\nSDay=1\nEYear=2001\n"
                                                        "EMonth=12\nEDay=31\n" +
                                                        control);
    }

    // The program's start: the language in force, then the windows.
    TProgramWindows& Start(const std::string& language) {
        forms::Application->SetMainForm(nullptr);
        inForce.emplace(language);
        windows = CreateProgramWindows(*forms::Application);
        return windows;
    }

    // Today's German windows, built without any translation, over the same settings and source.
    TProgramWindows& StartReference() {
        forms::Application->SetMainForm(nullptr);
        reference = CreateProgramWindows(*forms::Application);
        return reference;
    }

    forms::TForm* previousMain;
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current{dir.Path()};
    guitest::TScripted scripted;
    std::optional<TInterfaceLanguage> inForce;
    TProgramWindows reference;
    TProgramWindows windows;
};

// Start-up under the desktop's languages and the settings key -------------------------------------

struct TStartCase {
    const char* name;
    const char* interfaceKey; // nullptr: no key in the settings file
    QStringList desktop;      // the desktop's user-interface languages, first choice first
    const char* window;
};

const TStartCase StartCases[] = {
    {"EnglishDesktop", nullptr, {"en-US", "en"}, "English"},
    {"GermanDesktop", nullptr, {"de-DE", "de"}, "German"},
    {"CLocale", nullptr, {"C"}, "German"},
    {"FrenchDesktop", nullptr, {"fr-FR", "fr", "en-US"}, "German"},
    {"KeyKeepsGermanOnAnEnglishDesktop", "German", {"en-GB", "en"}, "German"},
    {"KeyAsksForEnglishOnAFrenchDesktop", "English", {"fr-FR"}, "English"},
};

void PrintTo(const TStartCase& start, std::ostream* out) {
    *out << start.name;
}

class WindowStartTest : public WindowLanguageTest,
                        public testing::WithParamInterface<TStartCase> {};

// A sample of captions on every window: which window, which control (empty: the window's own
// caption), German, English.
const struct {
    const char* window;
    const char* control;
    const char* german;
    const char* english;
} Samples[] = {
    {"main", "", "KovarinToCSV 1.04", "KovarinToCSV 1.04"},
    {"main", "StatisticGroupBox", "Statistik", "Statistics"},
    {"main", "GroupBox2", "Dateinamen:", "File names:"},
    {"main", "Destination", "Ziel", "Destination"},
    {"main", "About", "Über", "About"},
    {"main", "Convert", "Konvertiere", "Convert"},
    {"main", "Button4", "Ende", "Exit"},
    {"main", "GroupBox8", "Exportgruppen", "Export groups"},
    {"main", "GroupBox4", "Arbeitszeiten", "Working times"},
    {"main", "ExportContractHeaderGroupCheckBox", "Kopf", "Header"},
    {"main", "ExportContractWorkingTimePerWeekCheckBox", "Wochenarbeitszeit", "Weekly working time"},
    {"main", "ExportContractSundayCheckBox", "Sonntag", "Sunday"},
    {"main", "ExportLunchBreakCheckBox", "Mittagspause inbegriffen", "Lunch break included"},
    {"main", "ExportProjectsShortNameCheckBox", "Kurzname", "Short name"},
    {"main", "ExportProjectsVarCostsUnitCheckBox", "Var. Kosten pro Einheit",
     "Var. costs per unit"},
    {"about", "", "Über KovarinToCSV", "About KovarinToCSV"},
    {"about", "Close", "Schließen", "Close"},
    {"record", "", "Eintrag - Details", "Entry - Details"},
    {"record", "Lunchbreak", "Mittagspause", "Lunch break"},
    {"record", "LunchLengthLabel", "Länge:", "Length:"},
    {"record", "Billable", "Bezahlt", "Billable"},
    {"contract", "", "Vertrag - Details", "Contract - Details"},
    {"contract", "GroupBox3", "Start- und Grenzwerte", "Start values and limits"},
    {"contract", "TimeCutOffTypeComboBox", "nie|Montagsende|Jahresende|Monatsanfang|Jahresanfang",
     "never|end of month|end of year|start of month|start of year"},
    {"contract", "Label3", "Einheitengröße (in Min):", "Unit size (in min):"},
    {"project", "", "Projekt - Details", "Project - Details"},
    {"project", "ProjectEnd", "letzte Projektarbeit|aktuelles Datum|Datum wählen",
     "last projectwork|current date|select date"},
    {"project", "Label4", "Kosten pro Einheit:", "Costs per unit:"},
    {"project", "CancelButton", "Abbruch", "Cancel"},
};

TEST_P(WindowStartTest, ShowsItsLanguageAndHandsItToListsDialogsAndExport) {
    const TStartCase& start = GetParam();
    const bool english = std::string(start.window) == "English";
    WriteSettings(start.interfaceKey ? std::string("[Control]\nInterface=") + start.interfaceKey
                                     : std::string());
    TProgramWindows& german = StartReference();
    const std::string language =
        ChooseInterfaceLanguage(TIniClass(SettingsFile()).ReadInterface(), start.desktop);
    ASSERT_EQ(language, start.window);
    TProgramWindows& started = Start(language);
    TMainForm& main = *started.MainForm;
    EXPECT_EQ(main.Language(), start.window);

    if (!english) {
        // Today's German window, text for text.
        const auto all = programtest::AllWindows(started);
        const auto reference = programtest::AllWindows(german);
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(WindowTexts(*all[i]), WindowTexts(*reference[i])) << reference[i]->Caption();
    }
    const std::map<std::string, forms::TForm*> byName = {{"main", started.MainForm},
                                                         {"about", started.About},
                                                         {"record", started.ShowRecord},
                                                         {"contract", started.ShowContract},
                                                         {"project", started.ShowProject}};
    for (const auto& sample : Samples) {
        SCOPED_TRACE(std::string(sample.window) + " " + sample.control);
        QWidget* window = byName.at(sample.window);
        QWidget* control = *sample.control
                               ? window->findChild<QWidget*>(QString::fromLatin1(sample.control))
                               : window;
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(TextOf(*control), english ? sample.english : sample.german);
    }
    // The pages and the file dialogs' filters.
    const Strings pages =
        english ? Strings{"Main", "Export options", "Contracts", "Entries", "Projects"}
                : Strings{"Hauptschirm", "Export-Optionen", "Verträge", "Einträge", "Projekte"};
    EXPECT_EQ(programtest::Control<forms::TTabbedNotebook>(main, "TPage")->Pages(), pages);
    EXPECT_EQ(main.OpenDialogSource.Filter, "all files (*.*)|*.*|palm databases (*.pdb)|*.pdb");
    EXPECT_EQ(main.OpenDialogDest.Filter, std::string("all files (*.*)|*.*|plain text (*.txt)|*.txt|"
                                                      "comma seperated files (*.csv)|*.csv|") +
                                              (english ? "Excel workbook (*.xlsx)|*.xlsx"
                                                       : "Excel-Arbeitsmappe (*.xlsx)|*.xlsx"));

    // The Language in the lists, the date range, the dialogs and the export.
    const auto lines = [&](const char* list) {
        return programtest::Control<forms::TListBox>(main, list)->Items();
    };
    ASSERT_FALSE(lines("ContractList").empty());
    EXPECT_EQ(lines("ContractList")[0],
              english ? TSourceClass::EnglishContractHeading : TSourceClass::GermanContractHeading);
    ASSERT_FALSE(lines("DisplayList").empty());
    EXPECT_EQ(lines("DisplayList")[0].substr(0, 10), english ? "12/04/2000" : "04.12.2000");
    EXPECT_EQ(main.StartSelector().FrameBox()->Caption(), english ? "12/01/2000" : "01.12.2000");
    programtest::DoubleClickLine(main, pages[3].c_str(), "DisplayList", 1);
    EXPECT_EQ(started.ShowRecord->ShowDatePanel->Caption(), english ? "12/05/2000" : "05.12.2000");
    programtest::DoubleClickLine(main, pages[2].c_str(), "ContractList", 2);
    EXPECT_EQ(started.ShowContract->ContractNumberPanel->Caption(),
              english ? "Contract Number: 1" : "Vertrag Nummer: 1");

    main.Show();
    guitest::Click(programtest::Control<forms::TButton>(main, "Convert"));
    EXPECT_EQ(scripted.messages.Infos(), Strings{"Converting successful"});
    const std::string written = testsupport::ReadFileBytes(dir.File("export.csv"));
    for (const std::string& expected : english
                                           ? Strings{"Start date", "Vacation days", "12/05/2000"}
                                           : Strings{"Startdatum", "Urlaubstage", "05.12.2000"})
        EXPECT_NE(written.find(expected), std::string::npos) << expected;
}

INSTANTIATE_TEST_SUITE_P(DesktopsAndKeys, WindowStartTest, testing::ValuesIn(StartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The German texts of the windows that have an English translation of their own, and the German
// month names: none of them belongs in an English window.
std::set<std::string> GermanTexts() {
    QFile file(QStringLiteral(KOVARIN_TRANSLATIONS_DIR "/kovarintocsv_en.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::set<std::string> texts;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && xml.readElementText() != source)
            texts.insert(source.toStdString());
    }
    const QLocale german(QLocale::German), english(QLocale::English);
    for (int month = 1; month <= 12; ++month)
        if (german.standaloneMonthName(month) != english.standaloneMonthName(month))
            texts.insert(german.standaloneMonthName(month).toStdString());
    return texts;
}

// German texts an English window shows all the same: none so far. Names from the databases and
// texts the decoders hand out would go here.
const std::set<std::string> GermanTextsShownInEnglish = {};

TEST_F(WindowLanguageTest, TheEnglishWindowShowsNoGermanText) {
    WriteSettings("");
    TProgramWindows& started = Start("English");
    TMainForm& main = *started.MainForm;
    // Every dialog filled with a record.
    programtest::DoubleClickLine(main, "Entries", "DisplayList", 1);
    programtest::DoubleClickLine(main, "Contracts", "ContractList", 2);
    programtest::DoubleClickLine(main, "Projects", "ProjectList", 1);
    started.About->Show();

    const std::set<std::string> german = GermanTexts();
    ASSERT_GT(german.size(), 100u);
    for (forms::TForm* window : programtest::AllWindows(started))
        for (const std::string& text : WindowTexts(*window))
            for (const QString& part : QString::fromStdString(text).split(QLatin1Char('|'))) {
                const std::string shown = part.toStdString();
                EXPECT_TRUE(!german.count(shown) || GermanTextsShownInEnglish.count(shown))
                    << window->Caption() << " shows the German \"" << shown << '"';
            }
}

// Pages ----------------------------------------------------------------------------------------

// A page name stored by a window in the other language names the same page, in either of its
// forms (UTF-8 or, written on Windows, Windows-1252); a missing key opens the design's pages.
TEST_F(WindowLanguageTest, PagesStoredInTheOtherLanguageAreFoundOnlyWhenStored) {
    const struct {
        const char* language;
        const char* control;
        const char* page;
        const char* fieldPage;
    } cases[] = {
        // First start: the design's pages in both languages.
        {"German", "", "Export-Optionen", "Projekte 2"},
        {"English", "", "Export options", "Projects 2"},
        // The defaults' names, stored, open their pages.
        {"English", "ActivePage=Main\nActiveFieldPage=Contracts 1\n", "Main", "Contracts 1"},
        // Stored in the other language, in any case, and in Windows-1252.
        {"German", "ActivePage=main\nActiveFieldPage=Contracts 1\n", "Hauptschirm", "Verträge 1"},
        {"German", "ActivePage=ENTRIES\nActiveFieldPage=projects 1\n", "Einträge", "Projekte 1"},
        {"English", "ActivePage=Eintr\xE4ge\nActiveFieldPage=VERTR\xC4GE 2\n", "Entries",
         "Contracts 2"},
        {"English", "ActivePage=Hauptschirm\nActiveFieldPage=Projekte 2\n", "Main", "Projects 2"},
        // A name of no page in any language leaves the design's page.
        {"English", "ActivePage=Statistics\nActiveFieldPage=Verträge 3\n", "Export options",
         "Projects 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.control);
        testsupport::WriteFileBytes(SettingsFile(), std::string("[Control]\n") + c.control);
        const TInterfaceLanguage language(c.language);
        TMainForm form;
        forms::RunEventHandler(form.OnCreate);
        EXPECT_EQ(form.Language(), c.language);
        EXPECT_EQ(programtest::Control<forms::TTabbedNotebook>(form, "TPage")->ActivePage(),
                  c.page);
        EXPECT_EQ(programtest::Control<forms::TTabbedNotebook>(form, "ExportFieldSelection")
                      ->ActivePage(),
                  c.fieldPage);
    }
}

TEST_F(WindowLanguageTest, TheEnglishWindowStoresItsPagesByTheirEnglishCaptions) {
    const TInterfaceLanguage english("English");
    TMainForm form;
    forms::RunEventHandler(form.OnCreate);
    form.Show();
    guitest::ProcessEvents();
    for (const auto& [notebook, caption, key] :
         {std::tuple{"TPage", "Main", "ActivePage"},
          std::tuple{"ExportFieldSelection", "Entries", "ActiveFieldPage"},
          std::tuple{"TPage", "Projects", "ActivePage"}}) {
        auto* pages = programtest::Control<forms::TTabbedNotebook>(form, notebook);
        QTabBar* bar = pages->tabBar();
        const int index = pages->PageIndexOf(caption);
        ASSERT_GE(index, 0) << caption;
        ASSERT_LT(index, bar->count()) << caption;
        guitest::Click(bar, bar->tabRect(index).center());
        EXPECT_EQ(platform::TIniFile(SettingsFile()).ReadString("Control", key, "(missing)"),
                  caption);
    }
}

} // namespace
