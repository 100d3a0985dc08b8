// Renders the date selectors and a sample of every control into PNG files under the build folder
// (renders/ beside this program), to be checked by eye; the date selectors' picture is checked
// for the chosen days too.
#include "Calendar.h"
#include "GuiTestSupport.h"
#include "forms/Forms.h"
#include "platform/Dates.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <utility>

namespace {

// Builds the path from the running program's own folder, so the PNGs land in renders/ beside the
// test binary whatever the current directory is.
std::string RenderPath(const char* name) {
    return (QCoreApplication::applicationDirPath() + "/renders/" + name).toStdString();
}

TEST(Render, DatePanelWithBothSelectors) {
    // The picture is checked below to be 393 x 189, so a change to this size must change that
    // expectation too.
    QWidget window;
    window.resize(393, 189);
    auto* datePanel = new forms::TPanel(&window);
    datePanel->setGeometry(8, 6, 377, 177);
    TCalendarClass start;
    TCalendarClass end;
    // Each entry binds its selector by reference, so the loop below sets up the real start and end
    // objects; lefts of 10 and 200 put them side by side on the panel.
    const struct {
        TCalendarClass& selector;
        const char* label;
        platform::TDate date;
        int left;
    } selectors[] = {{start, "From:", platform::EncodeDate(2001, 2, 28), 10},
                     {end, "To:", platform::EncodeDate(2001, 12, 31), 200}};
    // Language, label, date and position are all set before CreateControls, which builds the day
    // panels on datePanel that the checks below reach through DayPanel.
    for (const auto& s : selectors) {
        s.selector.SetLanguage("German");
        s.selector.SetLabel(s.label);
        s.selector.SetSelectedDate(s.date);
        s.selector.SetPosition(s.left, 5);
        s.selector.CreateControls(datePanel);
    }
    // Windows' palette paints an inactive selection in the window's colour; the chosen days must
    // stand out in a window in the background too.
    QPalette windowsLike = window.palette();
    windowsLike.setColor(QPalette::Inactive, QPalette::Highlight,
                         windowsLike.color(QPalette::Inactive, QPalette::Window));
    window.setPalette(windowsLike);
    window.show();
    // A second window takes the focus so the date window is painted as inactive, which is the
    // state where the changed palette would hide a selection.
    QWidget foreground;
    foreground.resize(50, 50);
    foreground.show();
    foreground.activateWindow();
    (void)QTest::qWaitForWindowActive(&foreground); // not every window system hands it over

    const std::string file = RenderPath("date-panel.png");
    ASSERT_TRUE(forms::SaveSnapshot(window, file));
    const QImage picture(QString::fromStdString(file));
    EXPECT_EQ(picture.size(), QSize(393, 189));
    // The chosen day stands out in the selection's colour, the other days do not and show their
    // numbers in the text colour.
    const QColor highlight = window.palette().color(QPalette::Active, QPalette::Highlight);
    // 28 February 2001 and 31 December are the last days of their months, so each loop walks every
    // day panel from 1 to the chosen day and only that last one may be highlighted.
    for (const auto& [selector, chosen] : {std::pair{&start, 28}, std::pair{&end, 31}})
        for (int day = 1; day <= chosen; ++day) {
            // The probe point sits two pixels inside the day panel, clear of its edge, and is
            // mapped into window coordinates because the picture covers the whole window.
            const QRect place(selector->DayPanel(day)->mapTo(&window, QPoint(2, 2)), QSize(3, 3));
            // The colour is compared with the active highlight: the chosen day must keep it
            // although its window is inactive, and no other day may show it.
            EXPECT_EQ(picture.pixelColor(place.topLeft()) == highlight, day == chosen) << day;
            const QRect cell(selector->DayPanel(day)->mapTo(&window, QPoint()),
                             selector->DayPanel(day)->size());
            if (day != chosen) {
                // Shrinking the cell by 2 pixels on each side keeps its border out of the count,
                // so the ink found there comes from the day's number.
                EXPECT_GT(guitest::InkIn(picture, cell.adjusted(2, 2, -2, -2)), 3) << day;
            }
        }
}

// This picture is for the eye only; the ASSERT just checks that the file was written.
TEST(Render, EveryControlKind) {
    forms::TForm form;
    form.SetCaption("Kontrollen");
    form.SetClientSize(544, 360);
    auto* notebook = new forms::TTabbedNotebook(&form);
    notebook->setGeometry(8, 8, 529, 345);
    // Only this first page gets controls; the other four pages only add their tabs to the picture.
    QWidget* page = notebook->AddPage("Hauptschirm");
    notebook->AddPage("Export-Optionen");
    notebook->AddPage("Verträge");
    notebook->AddPage("Einträge");
    notebook->AddPage("Projekte");

    auto* group = new forms::TGroupBox(page, "Statistik");
    group->setGeometry(8, 4, 505, 113);
    auto* bevel = new forms::TBevel(group);
    bevel->setGeometry(16, 16, 137, 25);
    auto* caption = new forms::TLabel(group, "Datum der 1. Generierung:");
    caption->move(20, 22);
    auto* valueBevel = new forms::TBevel(group);
    valueBevel->setGeometry(160, 16, 81, 25);
    auto* value = new forms::TLabel(group, "03.12.2000");
    // AutoSize is turned off before setGeometry so the label keeps its 73-pixel width and centres
    // the date inside its bevel.
    value->SetAutoSize(false);
    value->setAlignment(Qt::AlignCenter);
    value->setGeometry(164, 20, 73, 17);
    auto* check = new forms::TCheckBox(group, "'Unbezahlte' Überstunden");
    check->setGeometry(16, 56, 145, 17);
    check->SetChecked(true);
    auto* disabled = new forms::TCheckBox(group, "Mittagspause");
    disabled->setGeometry(16, 80, 89, 17);
    disabled->SetChecked(true);
    // A checked but disabled box shows the disabled look beside the enabled one above it.
    disabled->setEnabled(false);
    auto* combo = new forms::TComboBox(group);
    combo->setGeometry(272, 16, 93, 21);
    combo->SetItems({"nie", "Montagsende", "Jahresende"});
    combo->SetItemIndex(1);
    auto* edit = new forms::TEdit(group);
    edit->setGeometry(272, 48, 65, 21);
    edit->SetText("08:30");
    // Read-only keeps the text but shows how such an edit is painted.
    edit->SetReadOnly(true);
    auto* title = new forms::TPanel(group, "Projekt");
    title->setFont(forms::SansFont(19, true));
    title->setGeometry(376, 16, 121, 33);
    auto* memo = new forms::TMemo(group);
    memo->setGeometry(376, 56, 121, 49);
    memo->AddLine("Notiz, mit Komma");

    auto* list = new forms::TListBox(page);
    list->setGeometry(8, 124, 505, 145);
    list->SetItems({"Datum       Start  Ende   Projekt", "----------  -----  -----  -------",
                    "03.12.2000  08:00  16:30  Kovarin", "04.12.2000  --:--  --:--  Übung"});
    auto* button = new forms::TButton(page, "Konvertiere");
    button->setGeometry(328, 276, 89, 33);
    auto* exit = new forms::TButton(page, "Ende");
    exit->setGeometry(424, 276, 89, 33);
    form.show();

    ASSERT_TRUE(forms::SaveSnapshot(form, RenderPath("controls.png")));
}

} // namespace
