// Renders the main window with the bundled sample loaded: each of its five pages, and the export
// page once per field page, into PNG files under the build folder (renders/ beside this program),
// to be checked by eye. Once in German, once in English ("en-" before the names). Each picture
// shows the caption of every button, check box and label the page shows.
#include "GuiTestSupport.h"
#include "InterfaceLanguage.h"
#include "MainForm.h"
#include "PdbBuilder.h"
#include "forms/Forms.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

std::string RenderPath(const std::string& name) {
    return (QCoreApplication::applicationDirPath() + "/renders/").toStdString() + name;
}

// The captions drawn where their controls are: the inside of a button (its border left out), a
// check box's text beside its box, a label.
void ExpectCaptionsShown(QWidget& form, const QImage& picture) {
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->window() != &form)
            continue;
        QRect text(control->mapTo(&form, QPoint()), control->size());
        std::string caption;
        if (auto* button = dynamic_cast<forms::TButton*>(control)) {
            caption = button->Caption();
            text.adjust(4, 4, -4, -4);
        } else if (auto* box = dynamic_cast<forms::TCheckBox*>(control)) {
            caption = box->Caption();
            text.adjust(18, 0, 0, 0);
        } else if (auto* label = dynamic_cast<forms::TLabel*>(control)) {
            caption = label->Caption();
        } else {
            continue;
        }
        if (caption.find_first_not_of(' ') == std::string::npos)
            continue;
        EXPECT_GT(guitest::InkIn(picture, text), 5)
            << control->objectName().toStdString() << " \"" << caption << "\" not shown";
    }
}

void RenderMainWindow(const std::string& language) {
    SCOPED_TRACE(language);
    const std::string prefix = language == "German" ? "" : "en-";
    const TInterfaceLanguage inForce(language);
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current(dir.Path());
    // A folder deep enough that the source buttons shorten its path.
    const std::string folder =
        dir.File("Sicherungen vom Handheld/2001/Dezember/Abteilung Verwaltung und Buchhaltung");
    std::filesystem::create_directories(folder);
    for (const char* file : {"KovarinDB.pdb", "KovarinPrDB.pdb"})
        std::filesystem::copy_file(std::string(KOVARIN_SAMPLES_DIR) + "/" + file,
                                   folder + "/" + file);
    testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                "[Files]\nInPut=" + folder + "/KovarinDB.pdb" +
                                    "\nOutPut=" + dir.File("export.csv") +
                                    "\n[ExportOptions1]\nSYear=2000\nSMonth=12\nSDay=1\n"
                                    "EYear=2001\nEMonth=2\nEDay=28\nRecordGroup=0\n"
                                    "ContractHorizontalGroup=0\n");
    guitest::TScripted scripted;
    auto form = std::make_unique<TMainForm>();
    forms::RunEventHandler(form->OnCreate);
    ASSERT_TRUE(scripted.messages.Log().empty());
    ASSERT_EQ(form->Language(), language);
    form->Show();
    guitest::ProcessEvents();

    auto* pages = form->findChild<forms::TTabbedNotebook*>("TPage");
    auto* fields = form->findChild<forms::TTabbedNotebook*>("ExportFieldSelection");
    ASSERT_TRUE(pages && fields);
    const std::vector<const char*> pageFiles =
        language == "German"
            ? std::vector{"main-1-hauptschirm.png", "main-2-export-optionen.png",
                          "main-3-vertraege.png", "main-4-eintraege.png", "main-5-projekte.png"}
            : std::vector{"main-1-main.png", "main-2-export-options.png", "main-3-contracts.png",
                          "main-4-entries.png", "main-5-projects.png"};
    for (int i = 0; i < 5; ++i) {
        pages->SetPageIndex(i);
        guitest::ProcessEvents();
        const std::string file = RenderPath(prefix + pageFiles[i]);
        ASSERT_TRUE(forms::SaveSnapshot(*form, file));
        const QImage picture(QString::fromStdString(file));
        EXPECT_EQ(picture.size(), QSize(544, 360));
        ExpectCaptionsShown(*form, picture);
    }
    pages->SetPageIndex(1);
    for (int i = 0; i < 5; ++i) {
        fields->SetPageIndex(i);
        guitest::ProcessEvents();
        ASSERT_TRUE(forms::SaveSnapshot(
            *form, RenderPath(prefix + "main-2-fields-" + std::to_string(i + 1) + ".png")));
    }
}

TEST(Render, MainWindowPagesWithTheSampleLoaded) {
    for (const char* language : {"German", "English"})
        RenderMainWindow(language);
}

} // namespace
