// What a screen reader gets from the windows, through Qt's accessibility interface: every control
// the Tab key reaches has a name, and no two controls of a window share one unless they are the
// same kind of control on different pages (the "Ende" button of each page, say).
#include "InterfaceLanguage.h"
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QStackedWidget>
#include <cstdlib>
#include <iostream>
#include <map>

namespace {

// The notebook page a control lies on; nullptr outside the notebooks.
const QWidget* PageOf(const QWidget* control) {
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return w;
    return nullptr;
}

// The name a screen reader reads. Qt names a combo box on Linux by the labels it relates to it
// (its own name is its text), elsewhere by its name.
QString AccessibleName(QWidget* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (!face)
        return {};
    if (face->role() != QAccessible::ComboBox || face->text(QAccessible::Name) != face->text(QAccessible::Value))
        return face->text(QAccessible::Name);
    QStringList labels;
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        labels.push_back(label->text(QAccessible::Name));
    return labels.join(QStringLiteral(" / "));
}

std::string Describe(const QWidget* control) {
    return std::string(control->metaObject()->className()) + " " +
           control->objectName().toStdString();
}

void ExpectNamedOnce(forms::TForm& window) {
    SCOPED_TRACE(window.windowTitle().toStdString());
    std::map<QString, std::vector<QWidget*>> byName;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // The lists that drop down are windows of their own, and a hidden control (a tab bar's
        // scroll button while the tabs fit) is nowhere to reach.
        const QWidget* page = PageOf(control);
        if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() ||
            control->window() != &window || !control->isVisibleTo(page ? page : &window))
            continue;
        const QString name = AccessibleName(control);
        if (std::getenv("KOVARIN_DUMP_NAMES"))
            std::cerr << Describe(control) << " = \"" << name.toStdString() << "\"\n";
        EXPECT_FALSE(name.trimmed().isEmpty()) << Describe(control) << " has no name";
        byName[name].push_back(control);
    }
    for (const auto& [name, controls] : byName)
        for (std::size_t i = 1; i < controls.size(); ++i) {
            const QWidget* a = controls[0];
            const QWidget* b = controls[i];
            const bool twins = a->metaObject() == b->metaObject() && PageOf(a) && PageOf(b) &&
                               PageOf(a) != PageOf(b);
            EXPECT_TRUE(twins) << "\"" << name.toStdString() << "\" names both " << Describe(a)
                               << " and " << Describe(b);
        }
}

TEST(Accessibility, EveryControlTheTabKeyReachesHasANameOfItsOwn) {
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        const TInterfaceLanguage inForce(language);
        const programtest::TProgramInFolder program(true);
        const TProgramWindows& windows = program.windows;
        for (forms::TForm* window : programtest::AllWindows(windows)) {
            ExpectNamedOnce(*window);
            window->hide();
        }
        // A box inside another is read by its own caption, not the outer box's.
        for (const char* box : {"GroupBox3", "Destination", "GroupBox6"}) {
            auto* group = programtest::Control<forms::TGroupBox>(*windows.MainForm, box);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(AccessibleName(group), QString::fromStdString(group->Caption())) << box;
        }
    }
}

TEST(Accessibility, TheDialogsHeadingsAreReadAsText) {
    const programtest::TProgramInFolder program(true);
    const TProgramWindows& windows = program.windows;
    const struct {
        const char* page;
        const char* list;
        int line;
        forms::TForm* dialog;
        const char* panel;
        QString text;
    } headings[] = {
        {"Einträge", "DisplayList", 0, windows.ShowRecord, "ShowDatePanel", "04.12.2000"},
        {"Verträge", "ContractList", 2, windows.ShowContract, "ContractNumberPanel",
         "Vertrag Nummer: 1"},
        {"Verträge", "ContractList", 2, windows.ShowContract, "ContractDatePanel", ""},
        {"Projekte", "ProjectList", 1, windows.ShowProject, "ProjectNameLong", ""},
    };
    for (const auto& h : headings) {
        SCOPED_TRACE(h.panel);
        programtest::DoubleClickLine(*windows.MainForm, h.page, h.list, h.line);
        auto* panel = programtest::Control<forms::TPanel>(*h.dialog, h.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->Caption().empty());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(panel);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::StaticText);
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromStdString(panel->Caption()));
        if (!h.text.isEmpty()) {
            EXPECT_EQ(face->text(QAccessible::Name), h.text);
        }
    }
}

} // namespace
