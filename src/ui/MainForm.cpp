#include "MainForm.h"

#include "Calendar.h"
#include "InterfaceLanguage.h"
#include "SourceFolder.h"

#include "export/ConversionRun.h"
#include "export/OptionsClass.h"
#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"
#include "platform/Errors.h"
#include "platform/UserFolders.h"
#include "platform/Windows1252.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/IniClass.h"
#include "sources/SourceClass.h"
#include "sources/UserSettings.h"

#include <QShortcut>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

constexpr int ButtonWidth = 89;
constexpr int ButtonHeight = 33;
constexpr int BottomRowTop = 276;
constexpr int ExitLeft = 424;
constexpr int CheckBoxHeight = 16;
constexpr int LabelHeight = 17;

template <class TControl> TControl* Named(TControl* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Record bytes are Windows-1252. A line break inside a field (a project description may hold one)
// would push the rest of the line out of its 14-pixel row, and a zero byte inside a five-character
// contract field would end the line there; each shows as a blank, so the columns stay in line.
std::string ForDisplay(std::string line) {
    for (char& c : line)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return platform::Windows1252ToUtf8(line);
}

std::vector<std::string> ForDisplay(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    shown.reserve(lines.size());
    for (const std::string& line : lines)
        shown.push_back(ForDisplay(line));
    return shown;
}

// The captions of the pages of the two notebooks, in their order.
constexpr std::array<const char*, 5> MainPages = {
    QT_TRANSLATE_NOOP("TMainForm", "Hauptschirm"),
    QT_TRANSLATE_NOOP("TMainForm", "Export-Optionen"), QT_TRANSLATE_NOOP("TMainForm", "Verträge"),
    QT_TRANSLATE_NOOP("TMainForm", "Einträge"), QT_TRANSLATE_NOOP("TMainForm", "Projekte")};
constexpr std::array<const char*, 5> FieldPages = {
    QT_TRANSLATE_NOOP("TMainForm", "Verträge 1"), QT_TRANSLATE_NOOP("TMainForm", "Verträge 2"),
    QT_TRANSLATE_NOOP("TMainForm", "Einträge"), QT_TRANSLATE_NOOP("TMainForm", "Projekte 1"),
    QT_TRANSLATE_NOOP("TMainForm", "Projekte 2")};

// Turns the notebook to the stored page. A page name the window stored in another language (its
// interface language has changed since) names the same page. Without a stored name the notebook
// stays on its design's page in every language: the defaults "Main" and "Contracts 1" are no
// German page, and an English window opens the same pages as a German one.
void RestorePage(forms::TTabbedNotebook& notebook, const std::array<const char*, 5>& pages,
                 const std::string& stored, bool isStored) {
    if (!isStored || notebook.SetActivePage(stored))
        return;
    const QString wanted = forms::ToQString(stored);
    for (std::size_t page = 0; page < pages.size(); ++page)
        for (const std::string& caption : TextInEveryLanguage("TMainForm", pages[page]))
            if (QString::compare(forms::ToQString(caption), wanted, Qt::CaseInsensitive) == 0) {
                notebook.SetPageIndex(static_cast<int>(page));
                return;
            }
}

// A database as a file manager hands it over: one file whose name ends in ".pdb", in any case.
bool IsOneDatabase(const std::vector<std::string>& names) {
    if (names.size() != 1 || names.front().size() < 4)
        return false;
    const QString extension = forms::ToQString(names.front().substr(names.front().size() - 4));
    return QString::compare(extension, QLatin1String(".pdb"), Qt::CaseInsensitive) == 0;
}

} // namespace

TMainForm::TMainForm(TIniClass settings, std::string database) : TMainForm() {
    startSettings_ = std::move(settings);
    startDatabase_ = std::move(database);
}

TMainForm::TMainForm() {
    SetCaption("KovarinToCSV 1.04");
    SetClientSize(544, 360);
    SetPosition(348, 195);

    // Descriptions and masks: only the descriptions are texts of the window.
    OpenDialogSource.Filter =
        Tr("all files (*.*)") + "|*.*|" + Tr("palm databases (*.pdb)") + "|*.pdb";
    OpenDialogDest.Filter = Tr("all files (*.*)") + "|*.*|" + Tr("plain text (*.txt)") + "|*.txt|" +
                            Tr("comma seperated files (*.csv)") + "|*.csv|" +
                            Tr("Excel-Arbeitsmappe (*.xlsx)") + "|*.xlsx";
    // The destination is a file to write: a "Save as" dialog.
    OpenDialogDest.ForSaving = true;

    TPage = Named(new forms::TTabbedNotebook(this), "TPage");
    TPage->setGeometry(8, 8, 529, 345);
    std::array<QWidget*, MainPages.size()> pages{};
    for (std::size_t i = 0; i < MainPages.size(); ++i)
        pages[i] = TPage->AddPage(Tr(MainPages[i]));
    CreateMainPage(pages[0]);
    CreateExportPage(pages[1]);
    CreateListPage(pages[2], ContractList, &SetSourceContractButton, "ContractList",
                   "SetSourceContractButton", "Button3");
    CreateListPage(pages[3], DisplayList, &SetSourceDisplayButton, "DisplayList",
                   "SetSourceDisplayButton", "Button2");
    CreateListPage(pages[4], ProjectList, nullptr, "ProjectList", nullptr, "Button4");
    TPage->SetPageIndex(1); // "Export-Optionen" until the settings are restored
    TPage->OnClick = [this] { TPageClick(); };

    ContractList->OnDblClick = [this] { ContractListDblClick(); };
    DisplayList->OnDblClick = [this] { DisplayListDblClick(); };
    ProjectList->OnDblClick = [this] { ProjectListDblClick(); };
    // The contract page's source button chooses the source like its twin on the entry page.
    SetSourceContractButton->OnClick = [this] { SetSourceButtonClick(); };
    SetSourceDisplayButton->OnClick = [this] { SetSourceButtonClick(); };

    // A database dropped on the window is chosen as with "Quelle"; anything else is ignored.
    AcceptsFiles = IsOneDatabase;
    OnDropFiles = [this](const std::vector<std::string>& names) {
        // Refused before the save prompt: a refused drop changes nothing that needs saving.
        if (!RefusedAsSource(names.front()) && SavePrompt())
            OpenSource(names.front());
    };

    OnCreate = [this] { FormCreate(); };
    OnClose = [this](forms::TCloseAction& action) { FormClose(action); };

    forms::AssignMnemonics(this);

    // Ctrl+Tab and Ctrl+Shift+Tab turn the main pages wherever the focus is, also inside the
    // field pages' notebook, which would turn its own pages.
    const std::pair<QKeySequence, int> turns[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
    };
    for (const auto& [keys, step] : turns) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { TurnMainPage(step); });
    }
}

void TMainForm::TurnMainPage(int step) {
    const int count = TPage->count();
    // As the user's click on the tab: the page's handler runs.
    TPage->setCurrentIndex((TPage->currentIndex() + step + count) % count);
    if (QWidget* first = FirstControl())
        first->setFocus(Qt::TabFocusReason);
}

QWidget* TMainForm::FirstControl() {
    QWidget* page = TPage->currentWidget();
    if (!page)
        return forms::TForm::FirstControl();
    for (QWidget* w = page->nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(page) && !w->focusProxy())
            return w;
    return TPage->tabBar();
}

void TMainForm::OrderExportPageTabs() {
    std::vector<QWidget*> order;
    for (TCalendarClass* selector : {startSelector_.get(), endSelector_.get()})
        order.insert(order.end(), {selector->FrameBox(), selector->MonthBox(), selector->YearBox()});
    // The check boxes of a place as it reads: by rows, then left to right.
    const auto addAsRead = [&order](QWidget* place) {
        std::vector<QWidget*> boxes;
        for (forms::TCheckBox* box : place->findChildren<forms::TCheckBox*>())
            boxes.push_back(box);
        std::stable_sort(boxes.begin(), boxes.end(), [place](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(place, QPoint());
            const QPoint pb = b->mapTo(place, QPoint());
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        order.insert(order.end(), boxes.begin(), boxes.end());
    };
    order.push_back(ExportFieldSelection->tabBar());
    for (int i = 0; i < ExportFieldSelection->count(); ++i)
        addAsRead(ExportFieldSelection->widget(i));
    addAsRead(findChild<forms::TGroupBox*>(QStringLiteral("GroupBox8")));
    order.push_back(findChild<forms::TButton*>(QStringLiteral("Button1")));
    for (std::size_t i = 1; i < order.size(); ++i)
        if (order[i - 1] && order[i])
            setTabOrder(order[i - 1], order[i]);
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateMainPage(QWidget* page) {
    StatisticGroupBox = Named(new forms::TGroupBox(page, Tr("Statistik")), "StatisticGroupBox");
    StatisticGroupBox->setGeometry(8, 4, 505, 113);
    const struct {
        const char* caption;
        forms::TLabel*& value;
        const char* name;
        int left;
        int top;
    } statistics[] = {
        {QT_TR_NOOP("Dateigröße:"), LabelFileSize, "LabelFileSize", 16, 16},
        {QT_TR_NOOP("Datum der 1. Generierung:"), CreationDate, "CreationDate", 16, 48},
        {QT_TR_NOOP("Datum letztes Backup:"), BackupDate, "BackupDate", 16, 80},
        {QT_TR_NOOP("Anzahl Einträge:"), Records, "Records", 272, 16},
        {QT_TR_NOOP("Datum letzte Änderung:"), ModificationDate, "ModificationDate", 272, 48},
        {QT_TR_NOOP("Startadresse 1. Eintrag:"), FirstRecord, "FirstRecord", 272, 80},
    };
    for (const auto& s : statistics) {
        // Each label sits in its own bevel; the value's bevel lies 144 pixels to the right.
        auto* captionBevel = new forms::TBevel(StatisticGroupBox);
        captionBevel->setGeometry(s.left, s.top, 137, 25);
        auto* caption = new forms::TLabel(StatisticGroupBox, Tr(s.caption));
        caption->SetAutoSize(false);
        // The longest caption needs nearly the whole bevel.
        caption->setGeometry(s.left + 3, s.top + 4, 137 - 5, LabelHeight);

        auto* valueBevel = new forms::TBevel(StatisticGroupBox);
        valueBevel->setGeometry(s.left + 144, s.top, 81, 25);
        s.value = Named(new forms::TLabel(StatisticGroupBox), s.name);
        s.value->SetAutoSize(false);
        s.value->setGeometry(s.left + 144 + 4, s.top + 4, 81 - 8, LabelHeight);
    }
    LabelFileSize->setAlignment(Qt::AlignCenter);

    auto* names = Named(new forms::TGroupBox(page, Tr("Dateinamen:")), "GroupBox2");
    names->setGeometry(8, 124, 505, 145);
    auto* sourceBox = Named(new forms::TGroupBox(names, Tr("Quelle")), "GroupBox3");
    sourceBox->setGeometry(8, 16, 489, 57);
    SetSourceButton = Named(new forms::TPathButton(sourceBox), "SetSourceButton");
    SetSourceButton->setGeometry(8, 16, 473, ButtonHeight);
    SetSourceButton->OnClick = [this] { SetSourceButtonClick(); };
    // A path button is read out as its box's caption, the path as its description.
    SetSourceButton->setAccessibleName(forms::ToQString(Tr("Quelle")));
    auto* destinationBox = Named(new forms::TGroupBox(names, Tr("Ziel")), "Destination");
    destinationBox->setGeometry(8, 80, 489, 57);
    SetDestButton = Named(new forms::TPathButton(destinationBox), "SetDestButton");
    SetDestButton->setGeometry(8, 16, 473, ButtonHeight);
    SetDestButton->OnClick = [this] { SetDestButtonClick(); };
    SetDestButton->setAccessibleName(forms::ToQString(Tr("Ziel")));

    auto* about = Named(new forms::TButton(page, Tr("Über")), "About");
    about->setGeometry(8, BottomRowTop, ButtonWidth, ButtonHeight);
    about->OnClick = [this] { AboutClick(); };
    auto* convert = Named(new forms::TButton(page, Tr("Konvertiere")), "Convert");
    convert->setGeometry(328, BottomRowTop, ButtonWidth, ButtonHeight);
    convert->OnClick = [this] { ConvertClick(); };
    auto* exit = Named(new forms::TButton(page, Tr("Ende")), "Exit");
    exit->setGeometry(ExitLeft, BottomRowTop, ButtonWidth, ButtonHeight);
    exit->OnClick = [this] { ExitClick(); };
}

void TMainForm::CreateExportPage(QWidget* page) {
    DatePanel = Named(new forms::TPanel(page), "DatePanel");
    DatePanel->setGeometry(8, 6, 377, 177);

    ExportFieldSelection = Named(new forms::TTabbedNotebook(page), "ExportFieldSelection");
    ExportFieldSelection->setGeometry(8, 192, 377, 116);
    std::array<QWidget*, FieldPages.size()> fieldPages{};
    for (std::size_t i = 0; i < FieldPages.size(); ++i)
        fieldPages[i] = ExportFieldSelection->AddPage(Tr(FieldPages[i]));
    const auto [contracts1, contracts2, entries, projects1, projects2] = fieldPages;
    ExportFieldSelection->SetPageIndex(4); // "Projekte 2" likewise
    ExportFieldSelection->OnClick = [this] { ExportFieldSelectionClick(); };
    auto* workingTimes = Named(new forms::TGroupBox(contracts2, Tr("Arbeitszeiten")), "GroupBox4");
    workingTimes->setGeometry(4, 0, 189, 84);

    auto* groups = Named(new forms::TGroupBox(page, Tr("Exportgruppen")), "GroupBox8");
    groups->setGeometry(392, 1, 125, 267);
    auto* contractGroup = Named(new forms::TGroupBox(groups, Tr("Verträge")), "GroupBox6");
    contractGroup->setGeometry(10, 24, 105, 73);
    auto* projectGroup = Named(new forms::TGroupBox(groups, Tr("Projekte")), "GroupBox5");
    projectGroup->setGeometry(10, 104, 105, 73);
    auto* recordGroup = Named(new forms::TGroupBox(groups, Tr("Einträge")), "GroupBox7");
    recordGroup->setGeometry(10, 184, 105, 73);

    // In the order of TExportBoxPlace.
    CreateExportCheckBoxes({contractGroup, projectGroup, recordGroup, contracts1, workingTimes,
                            contracts2, entries, projects1, projects2});

    auto* exit = Named(new forms::TButton(page, Tr("Ende")), "Button1");
    exit->setGeometry(ExitLeft, BottomRowTop, ButtonWidth, ButtonHeight);
    exit->OnClick = [this] { ExitClick(); };
}

void TMainForm::CreateExportCheckBoxes(const std::array<QWidget*, 9>& places) {
    for (const auto& row : ExportCheckBoxRows) {
        QWidget* parent = places[static_cast<std::size_t>(row.place)];
        auto* box = Named(new forms::TCheckBox(parent, Tr(row.caption)), row.name);
        // The pages give only each box's corner: it is as wide as its caption needs, but never
        // reaches the next box of its row.
        int width = box->sizeHint().width();
        for (const auto& other : ExportCheckBoxRows)
            if (other.place == row.place && other.top == row.top && other.left > row.left)
                width = std::min(width, other.left - row.left);
        box->setGeometry(row.left, row.top, width, CheckBoxHeight);
        const TExportFlag flag = row.flag;
        box->OnClick = [this, flag] { ExportCheckBoxClick(flag); };
        // "Kopf" and "Daten" are three groups' each: a screen reader hears the group too.
        if (auto* group = dynamic_cast<forms::TGroupBox*>(parent);
            group && row.place <= TExportBoxPlace::RecordGroupBox)
            box->setAccessibleName(forms::ToQString(group->Caption() + ": " + box->Caption()));
        exportCheckBoxes_[static_cast<std::size_t>(flag)] = box;
    }
}

void TMainForm::CreateListPage(QWidget* page, forms::TListBox*& list,
                               forms::TPathButton** sourceButton, const char* listName,
                               const char* sourceButtonName, const char* exitButtonName) {
    list = Named(new forms::TListBox(page), listName);
    list->setGeometry(8, 8, 505, 257);
    // Named by its page, as its tab shows.
    list->setAccessibleName(forms::ToQString(TPage->Pages().at(TPage->indexOf(page))));
    // Lines wider than the list scroll sideways instead of losing their ends to an ellipsis.
    // Qt finds the widest line only when it measures every line; the entry list's lines are all
    // of one width and may be tens of thousands, so it keeps measuring one.
    list->setTextElideMode(Qt::ElideNone);
    if (&list != &DisplayList)
        list->setUniformItemSizes(false);
    if (sourceButton) {
        *sourceButton = Named(new forms::TPathButton(page), sourceButtonName);
        (*sourceButton)->setGeometry(8, BottomRowTop, 409, ButtonHeight);
        (*sourceButton)->setAccessibleName(forms::ToQString(Tr("Quelle")));
    }
    auto* exit = Named(new forms::TButton(page, Tr("Ende")), exitButtonName);
    exit->setGeometry(ExitLeft, BottomRowTop, ButtonWidth, ButtonHeight);
    exit->OnClick = [this] { ExitClick(); };
}

// Start-up ---------------------------------------------------------------------------------------

void TMainForm::FormCreate() {
    // 1. The Language follows the window's own wording.
    language_ = "English";
    if (StatisticGroupBox->Caption() == "Statistik")
        language_ = "German";
    else if (StatisticGroupBox->Caption() == "Statistics")
        language_ = "English";

    // 2. and 3. The long-lived objects; a new source starts with no list filled.
    platform::IMessages& messages = forms::Application->Messages();
    mainDatabase_ = std::make_unique<TPDBClass>();
    mainImage_ = std::make_unique<TPDBMemClass>();
    projectDatabase_ = std::make_unique<TPDBClass>();
    projectImage_ = std::make_unique<TPDBMemClass>();
    settingsObject_ = std::make_unique<TIniClass>(startSettings_ ? *startSettings_ : TIniClass());
    // A settings file that cannot be written does not stop the window: what the user sets is
    // kept for the session, and the user hears of the file once.
    settingsObject_->KeepUnwrittenValues(
        [](const platform::EKovarinError& error) { forms::Application->ShowException(error); });
    workRecord_ = std::make_unique<TWorkRecordClass>();
    contractRecord_ = std::make_unique<TContractRecordClass>();
    projectRecord_ = std::make_unique<TProjectRecordClass>(language_);
    startSelector_ = std::make_unique<TCalendarClass>();
    endSelector_ = std::make_unique<TCalendarClass>();
    // The same settings file, and the same session's values.
    exportOptions_ = std::make_unique<TOptionsClass>(*settingsObject_);
    source_ = std::make_unique<TSourceClass>(
        TSourceObjects{*mainDatabase_, *mainImage_, *projectDatabase_, *projectImage_,
                       *workRecord_, *contractRecord_, *projectRecord_, messages},
        [this] { return settingsObject_->ReadInputFile(); }, language_);
    source_->OnSourceCaption = [this](const std::string& name) {
        ShowSourceCaption(name);
        // Nothing of the source before stays in view under the new name; each list shows as soon
        // as the load has built it, before a later load's message comes up.
        ClearLists();
    };
    source_->OnListChanged = [this](TRecordList list) { ShowList(list); };

    // 4. and 5. The date range; the selectors set the date separator the statistics rely on.
    SetUpSelector(*startSelector_, ReadStoredDate(&TIniClass::ReadStartDate), "From:", 10);
    SetUpSelector(*endSelector_, ReadStoredDate(&TIniClass::ReadEndDate), "To:", 200);
    OrderExportPageTabs();

    // 6. The file names.
    SetSourceButton->SetCaption(settingsObject_->ReadInputFile());
    SetSourceDisplayButton->SetCaption(settingsObject_->ReadInputFile());
    SetSourceContractButton->SetCaption(settingsObject_->ReadInputFile());
    SetDestButton->SetCaption(settingsObject_->ReadOutputFile());

    // 7. The pages; a name that matches none leaves the design's page.
    RestorePage(*TPage, MainPages, settingsObject_->ReadActivePage(),
                settingsObject_->HasActivePage());
    RestorePage(*ExportFieldSelection, FieldPages, settingsObject_->ReadActiveFieldPage(),
                settingsObject_->HasActiveFieldPage());

    // 8. and 9. The export check boxes, and the field boxes of the groups whose "Daten" stayed
    // unchecked.
    RestoreExportCheckBoxes();

    // 10. The first load: a database the program was given, as if chosen with "Quelle", else the
    // recorded source, which also stays when the database given is refused. A project database
    // recorded before they were refused at the choice is told of as when chosen.
    if (!startDatabase_.empty() && OpenSource(platform::AbsoluteFileName(startDatabase_)))
        return;
    if (const std::string recorded = settingsObject_->ReadInputFile();
        !recorded.empty() && !RefusedAsSource(recorded))
        RefreshSource();
}

platform::TDate TMainForm::ReadStoredDate(platform::TDate (TIniClass::*read)() const) {
    // A stored date that cannot be read is shown once and replaced by the default, so the rest of
    // the start-up still runs; closing then stores the date the selector shows.
    try {
        return (settingsObject_.get()->*read)();
    } catch (const platform::EConvertError& error) {
        forms::Application->ShowException(error);
    } catch (const platform::EDateError& error) {
        forms::Application->ShowException(error);
    }
    return platform::EncodeDate(1990, 1, 1);
}

void TMainForm::SetUpSelector(TCalendarClass& selector, const platform::TDate& date,
                              const char* label, int left) {
    selector.SetLanguage(language_);
    selector.SetLabel(label);
    selector.SetSelectedDate(date);
    selector.SetPosition(left, 5);
    selector.CreateControls(DatePanel);
}

void TMainForm::RestoreExportCheckBoxes() {
    // Every changed box writes its flag back; a stored "Kopf" ticks its "Daten" on the way.
    for (const auto& row : ExportCheckBoxRows)
        ExportCheckBox(row.flag)->SetChecked(exportOptions_->Get(row.flag));
    SetRecordFieldsEnabled(Checked(TExportFlag::RecordGroup));
    SetProjectFieldsEnabled(Checked(TExportFlag::ProjectGroup));
    SetContractFieldsEnabled(Checked(TExportFlag::ContractGroup));
}

// Closing -----------------------------------------------------------------------------------------

void TMainForm::FormClose(forms::TCloseAction&) {
    if (!settingsObject_)
        return;
    // Both ends are tried and the settings object is released whatever happens; the first
    // failure is passed on for the error box, and the window closes all the same.
    std::exception_ptr failure;
    const auto store = [&](TCalendarClass* selector, auto write) {
        if (!selector)
            return; // the start-up ended before the selectors were made
        try {
            (settingsObject_.get()->*write)(selector->GetSelectedDate());
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    store(startSelector_.get(), &TIniClass::WriteStartDate);
    store(endSelector_.get(), &TIniClass::WriteEndDate);
    settingsObject_.reset();
    if (failure)
        std::rethrow_exception(failure);
}

bool TMainForm::SavePrompt() {
    if (!projectImage_->IsChanged())
        return true;
    switch (forms::Application->Messages().Confirm(SavePromptText)) {
    case platform::TConfirmAnswer::Yes:
        projectImage_->WriteBack();
        return true;
    case platform::TConfirmAnswer::No:
        return true;
    case platform::TConfirmAnswer::Cancel:
        break;
    }
    return false;
}

void TMainForm::ExitClick() {
    if (SavePrompt())
        close();
}

// Files --------------------------------------------------------------------------------------------

void TMainForm::SetSourceButtonClick() {
    if (!SavePrompt())
        return;
    OpenDialogSource.InitialDir = SourceFolder(settingsObject_->ReadInputFile());
    OpenDialogSource.FilterIndex = 2;
    OpenDialogSource.DefaultExt = "pdb";
    if (!OpenDialogSource.Execute())
        return;
    OpenSource(OpenDialogSource.FileName);
}

bool TMainForm::OpenSource(const std::string& fileName) {
    if (RefusedAsSource(fileName))
        return false;
    settingsObject_->WriteInputFile(fileName);
    RefreshSource();
    return true;
}

bool TMainForm::RefusedAsSource(const std::string& fileName) {
    std::string refusal = TSourceClass::ProjectDatabaseRefusal(fileName);
    if (refusal.empty())
        return false;
    // Both files of a backup lie side by side: the one meant is most likely there.
    if (const std::string main = TSourceClass::MainDatabaseBeside(fileName); !main.empty())
        refusal += "\nIts main database lies beside it: " + main;
    forms::Application->Messages().ShowError(refusal);
    return true;
}

void TMainForm::SetDestButtonClick() {
    if (!OpenDialogDest.Execute())
        return;
    settingsObject_->WriteOutputFile(OpenDialogDest.FileName);
    SetDestButton->SetCaption(settingsObject_->ReadOutputFile());
}

void TMainForm::RefreshSource() {
    // The lists show themselves as the refresh builds them. When an error ends it part-way, they
    // show what the source holds all the same.
    try {
        source_->RefreshSource();
    } catch (...) {
        ShowLists();
        throw;
    }
    ShowStatistics();
    // A file cut short still shows what it holds; the user learns what is missing.
    for (const std::string& warning : source_->DamageWarnings())
        forms::Application->Messages().ShowWarning(warning);
}

void TMainForm::ShowSourceCaption(const std::string& name) {
    SetSourceButton->SetCaption(name);
    SetSourceDisplayButton->SetCaption(name);
    SetSourceContractButton->SetCaption(name);
}

void TMainForm::ShowList(TRecordList list) {
    switch (list) {
    case TRecordList::Entries:
        // Made when painted: the list holds no line of its own.
        DisplayList->SetLines(source_->DisplayLineCount(),
                              [this](int line) { return ForDisplay(source_->DisplayLine(line)); });
        break;
    case TRecordList::Contracts:
        ContractList->SetItems(ForDisplay(source_->ContractList()));
        break;
    case TRecordList::Projects:
        ProjectList->SetItems(ForDisplay(source_->ProjectList()));
        break;
    }
}

void TMainForm::ShowLists() {
    for (TRecordList list : {TRecordList::Entries, TRecordList::Contracts, TRecordList::Projects})
        ShowList(list);
}

void TMainForm::ClearLists() {
    for (forms::TListBox* list : {DisplayList, ContractList, ProjectList})
        list->Clear();
}

void TMainForm::ShowStatistics() {
    const TSourceStatistics& statistics = source_->Statistics();
    LabelFileSize->SetCaption(statistics.LabelFileSize);
    Records->SetCaption(statistics.Records);
    FirstRecord->SetCaption(statistics.FirstRecord);
    CreationDate->SetCaption(statistics.CreationDate);
    ModificationDate->SetCaption(statistics.ModificationDate);
    BackupDate->SetCaption(statistics.BackupDate);
}

// Conversion ---------------------------------------------------------------------------------------

void TMainForm::ConvertClick() {
    // A source recorded before project databases were refused at the choice is not converted.
    if (RefusedAsSource(settingsObject_->ReadInputFile()))
        return;
    TConversionInputs inputs;
    inputs.groups.contractHeader = Checked(TExportFlag::ContractHeaderGroup);
    inputs.groups.contractData = Checked(TExportFlag::ContractGroup);
    inputs.groups.projectHeader = Checked(TExportFlag::ProjectHeaderGroup);
    inputs.groups.projectData = Checked(TExportFlag::ProjectGroup);
    inputs.groups.entryHeader = Checked(TExportFlag::RecordHeaderGroup);
    inputs.groups.entryData = Checked(TExportFlag::RecordGroup);
    inputs.source = settingsObject_->ReadInputFile();
    inputs.destination = settingsObject_->ReadOutputFile();
    // The destination's name picks the format: ".xlsx" is a workbook, anything else the classic
    // text.
    inputs.format = FormatForDestination(inputs.destination);
    inputs.range.from = TRangeDay{startSelector_->GetYear(), startSelector_->GetMonth(),
                                  startSelector_->GetDay()};
    inputs.range.to =
        TRangeDay{endSelector_->GetYear(), endSelector_->GetMonth(), endSelector_->GetDay()};
    inputs.language = language_;
    inputs.settingsFiles = ProtectedSettingsFiles(settingsObject_->GetFileName());
    TConversionHost host(forms::Application->Messages(), [this] {
        source_->ShowStatistics();
        ShowStatistics();
    });
    RunConversion(inputs,
                  {*exportOptions_, *mainDatabase_, *projectDatabase_, *workRecord_,
                   *contractRecord_},
                  host);
}

// Pages, dialogs -----------------------------------------------------------------------------------

void TMainForm::TPageClick() { settingsObject_->WriteActivePage(TPage->ActivePage()); }

void TMainForm::ExportFieldSelectionClick() {
    settingsObject_->WriteActiveFieldPage(ExportFieldSelection->ActivePage());
}

void TMainForm::AboutClick() { ShowDialog(About); }

void TMainForm::ShowDialog(forms::TForm* dialog) {
    if (dialog)
        dialog->Show();
}

void TMainForm::DisplayListDblClick() {
    const int line = DisplayList->ItemIndex();
    if (line < 0)
        return;
    selectedEntryLine_ = line;
    ShowDialog(ShowRecord);
}

void TMainForm::ContractListDblClick() {
    if (source_->SelectContract(ContractList->ItemIndex()))
        ShowDialog(ShowContract);
}

void TMainForm::ProjectListDblClick() {
    if (source_->SelectProject(ProjectList->ItemIndex()))
        ShowDialog(ShowProject);
}

// Export check boxes -------------------------------------------------------------------------------

void TMainForm::ExportCheckBoxClick(TExportFlag flag) {
    for (const TExportGroup* group : ExportGroups) {
        if (flag == group->data)
            return ExportGroupDataClick(*group);
        if (flag == group->header)
            return ExportGroupHeaderClick(*group);
    }
    // The field boxes and "Horizontal" only set their own flag.
    exportOptions_->Set(flag, Checked(flag));
}

void TMainForm::ExportGroupDataClick(const TExportGroup& group) {
    const bool checked = Checked(group.data);
    // The boxes follow first: a settings file that cannot be written ends the handler at its
    // first write, and the boxes must stay coupled all the same.
    SetFieldsEnabled(group, checked);
    // No header without data: clearing "Daten" clears "Kopf", whose handler then runs.
    if (!checked)
        ExportCheckBox(group.header)->SetChecked(false);
    exportOptions_->Set(group.data, checked);
}

void TMainForm::ExportGroupHeaderClick(const TExportGroup& group) {
    const bool checked = Checked(group.header);
    if (checked)
        ExportCheckBox(group.data)->SetChecked(true);
    exportOptions_->Set(group.header, checked);
}

void TMainForm::SetFieldsEnabled(const TExportGroup& group, bool enabled) {
    for (const auto& row : ExportCheckBoxRows)
        if (group.HasField(row.flag))
            ExportCheckBox(row.flag)->setEnabled(enabled);
}

void TMainForm::SetRecordFieldsEnabled(bool enabled) { SetFieldsEnabled(RecordExportGroup, enabled); }

void TMainForm::SetContractFieldsEnabled(bool enabled) {
    SetFieldsEnabled(ContractExportGroup, enabled);
}

void TMainForm::SetProjectFieldsEnabled(bool enabled) {
    SetFieldsEnabled(ProjectExportGroup, enabled);
}
