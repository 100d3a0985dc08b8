// Windows open inside the screen's free area whatever the scale: where the layout puts them
// when they fit, moved in as far as they must when they do not.
#include "ProgramTestSupport.h"
#include "forms/Form.h"
#include "forms/Forms.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QScreen>
#include <QStyle>
#include <QTabBar>

namespace {

TEST(Screen, AWindowMovesInOnlyAsFarAsItMust) {
    const QRect desktop(0, 0, 1280, 1024);
    // 1280 x 1024 at scale 2, with a panel of 32 pixels at the top.
    const QRect scaled(0, 16, 640, 496);
    const struct {
        const char* what;
        QRect frame;
        QRect area;
        QPoint expected;
    } cases[] = {
        {"fits", {348, 195, 544, 390}, desktop, {348, 195}},
        {"main window at scale 2", {348, 195, 544, 390}, scaled, {96, 122}},
        {"off the left and top", {-50, -20, 300, 200}, desktop, {0, 0}},
        {"below a top panel", {100, 5, 300, 200}, scaled, {100, 16}},
        {"wider and taller than the area", {348, 195, 800, 600}, scaled, {0, 16}},
        {"on a second screen to the right", {1500, 100, 544, 390}, QRect(1280, 0, 1920, 1080),
         {1500, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::PlaceInside(c.frame, c.area), c.expected) << c.what;
}

TEST(Screen, EveryProgramWindowOpensInsideTheFreeArea) {
    const programtest::TProgramInFolder program;
    for (forms::TForm* window : programtest::AllWindows(program.windows)) {
        SCOPED_TRACE(window->Caption());
        const QPoint designed = window->pos();
        window->Show();
        guitest::ProcessEvents();
        const QRect area = window->screen()->availableGeometry();
        const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const QRect frame(window->pos(), window->size() + QSize(0, titleBar));
        EXPECT_TRUE(area.contains(frame)) << "outside the free area";
        // A window that fits where the layout puts it stays there.
        if (area.contains(QRect(designed, frame.size()))) {
            EXPECT_EQ(window->pos(), designed);
        }
        window->hide();
    }
}

// A desktop theme sets the application's font and fonts for kinds of controls (qt6ct does so
// after the program has set its own); the windows keep theirs.
TEST(Screen, ADesktopThemesFontsDoNotReachTheWindows) {
    const QFont themes(QStringLiteral("DejaVu Serif"), 15, QFont::Bold, true);
    const char* kinds[] = {"QPushButton", "QCheckBox", "QLabel", "QComboLineEdit", "QLineEdit",
                           "QAbstractItemView", "QListView", "QTabBar", "QGroupBox"};
    const QFont before = QApplication::font();
    const programtest::TProgramInFolder program;
    for (const bool themeFirst : {false, true}) {
        SCOPED_TRACE(themeFirst ? "theme before the windows" : "theme after the windows");
        QApplication::setFont(themes);
        for (const char* kind : kinds)
            QApplication::setFont(themes, kind);
        const TProgramWindows& shown = themeFirst ? CreateProgramWindows(*forms::Application)
                                                   : program.windows;
        for (forms::TForm* window : programtest::AllWindows(shown)) {
            window->Show();
            guitest::ProcessEvents();
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (control->window() != window || control->font().family() != themes.family())
                    continue;
                ADD_FAILURE() << control->metaObject()->className() << " "
                              << control->objectName().toStdString() << " of "
                              << window->Caption() << " has the theme's font";
            }
            const QFontInfo used(window->findChild<forms::TButton*>()->font());
            EXPECT_EQ(used.family(), QStringLiteral("Liberation Sans"));
            EXPECT_EQ(used.pixelSize(), 11);
            EXPECT_FALSE(used.italic());
            window->hide();
        }
        QApplication::setFont(before);
        for (const char* kind : kinds)
            QApplication::setFont(before, kind);
    }
}

} // namespace
