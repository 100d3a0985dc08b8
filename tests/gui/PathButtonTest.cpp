// The path button: a path too wide for the button loses its beginning when painted, at a "/"
// where one fits, and keeps its whole text as caption and tooltip.
#include "GuiTestSupport.h"
#include "forms/Button.h"
#include "forms/PathButton.h"
#include "forms/Snapshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

namespace {

// A single ellipsis character marks where the beginning of the path was dropped.
const QString Ellipsis = QStringLiteral("\u2026");

class PathButtonTest : public testing::Test {
protected:
    // The parent is shown so its child buttons get real geometry and fonts, and grab paints them.
    PathButtonTest() {
        parent.resize(500, 60);
        parent.show();
    }

    forms::TPathButton* Button(int width, const std::string& path) {
        // Each button is owned by the parent and deleted with it.
        auto* button = new forms::TPathButton(&parent);
        button->setGeometry(8, 16, width, 33);
        button->SetCaption(path);
        return button;
    }

    // What the button paints is what a plain button of the same size paints for its shown text.
    void ExpectPaintedAsShown(forms::TPathButton* button) {
        // A plain button with identical geometry and the shortened caption must give the same
        // pixels, so the path button adds nothing beyond choosing the text.
        forms::TButton plain(&parent);
        plain.setGeometry(button->geometry());
        plain.SetCaption(button->ShownText().toStdString());
        EXPECT_EQ(button->grab().toImage(), plain.grab().toImage());
    }

    QWidget parent;
};

TEST_F(PathButtonTest, APathThatFitsIsShownWhole) {
    auto* button = Button(473, "/home/anna/Palm/KovarinDB.pdb");
    EXPECT_EQ(button->ShownText(), QStringLiteral("/home/anna/Palm/KovarinDB.pdb"));
    EXPECT_EQ(button->Caption(), "/home/anna/Palm/KovarinDB.pdb");
    EXPECT_EQ(button->toolTip(), QStringLiteral("/home/anna/Palm/KovarinDB.pdb"));
    ExpectPaintedAsShown(button);

    // An empty caption leaves both the shown text and the tooltip empty.
    button->SetCaption("");
    EXPECT_EQ(button->ShownText(), QString());
    EXPECT_EQ(button->toolTip(), QString()); // no tooltip
}

TEST_F(PathButtonTest, ALongPathLosesItsBeginningAtASeparator) {
    // The narrower the button, the more leading folders go; each result keeps a "/" right after
    // the ellipsis, so the cut falls on a separator.
    const std::string folder = "/home/anna/Dokumente/Sicherungen vom Handheld/2001/Dezember/"
                               "Abteilung Verwaltung und Buchhaltung/Backup";
    const struct {
        int width;
        std::string path;
        QString shown;
    } cases[] = {
        {473, folder + "/KovarinDB.pdb",
         Ellipsis + "/2001/Dezember/Abteilung Verwaltung und Buchhaltung/Backup/KovarinDB.pdb"},
        {150, folder + "/KovarinDB.pdb", Ellipsis + "/Backup/KovarinDB.pdb"},
        {100, folder + "/KovarinDB.pdb", Ellipsis + "/KovarinDB.pdb"},
        // The ampersand is a character, not a shortcut marker.
        {150, "/home/anna/Meier & Sohn/Sicherung/K&B.pdb", Ellipsis + "/Sicherung/K&B.pdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " in " + std::to_string(c.width));
        auto* button = Button(c.width, c.path);
        EXPECT_EQ(button->ShownText(), c.shown);
        // The shown text plus 8 pixels of margin must fit within the button's width.
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->ShownText()) + 8,
                  button->width());
        EXPECT_EQ(button->Caption(), c.path);
        EXPECT_EQ(button->toolTip().toStdString(), c.path);
        ExpectPaintedAsShown(button);
    }
}

TEST_F(PathButtonTest, AFileNameWiderThanTheButtonLosesItsBeginningToo) {
    // At 60 pixels even "/Sicherung_des_Handhelds_KovarinDB.pdb" does not fit, so the file name
    // itself is cut from its start, keeping ".pdb" and dropping every "/".
    auto* button = Button(60, "/data/Sicherung_des_Handhelds_KovarinDB.pdb");
    const QString shown = button->ShownText();
    EXPECT_TRUE(shown.startsWith(Ellipsis)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".pdb"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('/'))) << shown.toStdString();
    ExpectPaintedAsShown(button);
}

TEST_F(PathButtonTest, RendersTheShortenedPath) {
    // The snapshot covers the whole parent at 489 by 57, one 473-wide button inside it, and is
    // saved under "renders" beside the executable.
    parent.resize(489, 57);
    Button(473, "/home/anna/Dokumente/Sicherungen vom Handheld/2001/Dezember/"
                "Abteilung Verwaltung und Buchhaltung/Backup/KovarinDB.pdb");
    const QString file = QCoreApplication::applicationDirPath() + "/renders/path-button.png";
    ASSERT_TRUE(forms::SaveSnapshot(parent, file.toStdString()));
    EXPECT_EQ(QImage(file).size(), QSize(489, 57));
}

} // namespace
