// The program's icon, built into the program, in both sizes of the menu's icon and drawn (not an
// empty picture), and the name of the menu entry that the desktop pairs the windows with.
#include "DesktopIdentity.h"
#include "forms/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>

namespace {

TEST(DesktopIdentity, TheWindowsCarryTheProgramsIconAndNameItsMenuEntry) {
    SetDesktopIdentity(*forms::Application);

    const QIcon icon = QApplication::windowIcon();
    for (const int size : {48, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // The clock's face in the lower left is opaque; the corner above it is background.
        EXPECT_EQ(qAlpha(image.pixel(size * 37 / 128, size * 81 / 128)), 255);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
    EXPECT_EQ(QApplication::desktopFileName(), "io.github.kovarintocsv.KovarinToCSV");
}

} // namespace
