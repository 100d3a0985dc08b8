// The About box.
#include "About.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(About, ShowsThePurposeAndVersionAndCloseHidesIt) {
    TAbout about;
    EXPECT_EQ(about.Caption(), "Über KovarinToCSV");
    EXPECT_EQ(about.size(), QSize(386, 148));
    EXPECT_EQ(about.Label1->Caption(),
              "KovarinToCSV konvertiert Kovarin-Backup Daten in ein CSV-Format");
    EXPECT_EQ(about.Label4->Caption(), "Version 1.04 (03.12.2000)");
    // A new box stays hidden until Show is called.
    EXPECT_FALSE(about.isVisible());

    // Close only hides the box, so the same object becomes visible again on the next Show.
    about.Show();
    guitest::Click(about.Close);
    EXPECT_FALSE(about.isVisible());
    about.Show();
    EXPECT_TRUE(about.isVisible());
}

} // namespace
