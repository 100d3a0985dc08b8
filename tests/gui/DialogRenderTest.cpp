// Renders the details dialogs and the About box with realistic records into PNG files under the
// build folder (renders/ beside this program), to be checked by eye. Once in German, once in
// English ("en-" before the names).
#include "About.h"
#include "DialogTestSupport.h"
#include "InterfaceLanguage.h"
#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "ShowContract.h"
#include "ShowProject.h"
#include "ShowRecord.h"
#include "forms/Snapshot.h"
#include "pdb/PDBClass.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

namespace {

// Builds the path from the running executable's own folder, not the current directory, so the
// images land beside the test program wherever the tests are started from.
std::string RenderPath(const std::string& name) {
    return (QCoreApplication::applicationDirPath() + "/renders/").toStdString() + name;
}

// German keeps the bare name and any other language gets "en-" before it, so "show-record.png" in
// English becomes renders/en-show-record.png. The snapshot must succeed, or this helper stops.
// Reading the file back then checks that the image was written at the dialog's size.
void Render(forms::TForm& dialog, const std::string& language, const char* name) {
    const std::string file = RenderPath((language == "German" ? "" : "en-") + std::string(name));
    ASSERT_TRUE(forms::SaveSnapshot(dialog, file));
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), dialog.size());
}

// Each render test runs through both, German first, so each dialog yields a pair of images.
const char* const Languages[] = {"German", "English"};

// The language stays in force and messages stay scripted only for this call's scope. The dialog is
// built over a freshly written database of its own.
void RenderEntryDetails(const std::string& language) {
    SCOPED_TRACE(language);
    const TInterfaceLanguage inForce(language);
    guitest::TScripted scripted;
    testsupport::TempDir dir;
    testsupport::WorkEntryFields entry;
    entry.date = "03.12.2000";
    entry.startTime = "07:45";
    entry.endTime = "17:15";
    entry.flag = '1';
    entry.lunchBreak = "09";
    // These bytes are escaped in the record's single-byte text. The check on the project field
    // below expects the first one back as the text it spells.
    entry.project = "Umbau B\xFCro";
    entry.note = "Besprechung mit Herrn M\xFCller, Angebot f\xFCr den 2. Stock \xFC"
                 "berarbeitet";
    testsupport::PdbBuilder builder;
    // Added in this order, the work entry is the third record of the file, after the two contract
    // records.
    builder.Add(testsupport::ContractSettingsBytes())
        .Add(testsupport::ContractTimesBytes())
        .Add(testsupport::WorkEntryBytes(entry));
    builder.WriteTo(dir.File("KovarinDB.pdb"));
    TPDBClass database;
    ASSERT_EQ(database.Open(dir.File("KovarinDB.pdb")), TOpenResult::Opened);
    TWorkRecordClass workRecord;
    guitest::TElsewhere elsewhere;
    // The dialog is filled by its activation handler. Switching from another window makes that
    // handler run before the render.
    TShowRecord dialog(database, workRecord, language, [] { return 0; });
    guitest::SwitchTo(dialog, elsewhere);
    // Confirms the entry reached the dialog. Without this, a blank dialog would still render and
    // pass the size check.
    ASSERT_EQ(dialog.Project->Text(), "Umbau Büro");
    Render(dialog, language, "show-record.png");
}

// No database is involved. The contract record takes its two halves from byte images built out of
// the fields set below.
void RenderContractDetails(const std::string& language) {
    SCOPED_TRACE(language);
    const TInterfaceLanguage inForce(language);
    guitest::TScripted scripted;
    testsupport::ContractSettingsFields settings;
    settings.effectiveDay = 1;
    settings.effectiveMonth = 10;
    settings.effectiveYear = 2000;
    settings.flags = 1 | 2 | 4;
    settings.timeCutOffType = 3;
    settings.timeCutOffMinutes = 2400;
    settings.holidayCutOffNumber = 1010;
    settings.holidayCutOffFirst = 31;
    settings.holidayCutOffSecond = 3;
    testsupport::ContractTimesFields times;
    times.dayMinutes = {0, 480, 480, 480, 480, 390, 0};
    times.startOvertimeMinutes = 754;
    times.startVacationWhole = 12;
    times.startVacationTenths = 5;
    times.overtimeAfterMinutes = 30;
    TContractRecordClass contract;
    contract.SetContractNumber(2);
    contract.SetSettingsRecord(TRecordText(testsupport::ContractSettingsBytes(settings)));
    contract.SetTimesRecord(TRecordText(testsupport::ContractTimesBytes(times)));
    guitest::TElsewhere elsewhere;
    TShowContract dialog(contract, language);
    guitest::SwitchTo(dialog, elsewhere);
    // Index 3 is the timeCutOffType set above, which shows the settings record was read into the
    // dialog before it is drawn.
    ASSERT_EQ(dialog.TimeCutOffTypeComboBox->ItemIndex(), 3);
    Render(dialog, language, "show-contract.png");
}

// The amounts are given with decimal commas, as the record's text holds them.
void RenderProjectDetails(const std::string& language) {
    SCOPED_TRACE(language);
    const TInterfaceLanguage inForce(language);
    guitest::TScripted scripted;
    testsupport::ProjectFields fields;
    fields.shortName = "Umbau B\xFCro";
    fields.longName = "Umbau B\xFCro, 2. Stock Nord";
    fields.description = "Planung, Ausschreibung und Bauleitung f\xFCr den Umbau der "
                         "B\xFCror\xE4ume im 2. Stock";
    fields.fixStartCosts = "1500,00";
    fields.fixCostsPerDay = "12,50";
    fields.fixCostsPerWorkedDay = "35,00";
    fields.fixCostsPerRecord = "0";
    fields.costsPerUnit = "18,75";
    fields.calcSeparately = '1';
    fields.unitSize = "8";
    fields.currency = "EUR";
    fields.projectEnd = "4";
    fields.plannedTime = "240:00";
    TProjectRecordClass project(language);
    project.SetRecord(TRecordText(testsupport::ProjectBytes(fields)));
    guitest::TElsewhere elsewhere;
    TShowProject dialog(project);
    guitest::SwitchTo(dialog, elsewhere);
    // No message of any kind was raised while the project's fields were read, so the image shows
    // the dialog without a box over it.
    ASSERT_TRUE(scripted.messages.Log().empty());
    Render(dialog, language, "show-project.png");
}

// No record and no window switch here. Showing the box is enough, and any message goes to the
// recorder that main installed.
void RenderAboutBox(const std::string& language) {
    SCOPED_TRACE(language);
    const TInterfaceLanguage inForce(language);
    TAbout about;
    about.Show();
    Render(about, language, "about.png");
}

// ASSERT failures inside a helper return only from that helper, so the other language is still
// rendered.
TEST(Render, EntryDetailsDialog) {
    for (const char* language : Languages)
        RenderEntryDetails(language);
}

TEST(Render, ContractDetailsDialog) {
    for (const char* language : Languages)
        RenderContractDetails(language);
}

TEST(Render, ProjectDetailsDialog) {
    for (const char* language : Languages)
        RenderProjectDetails(language);
}

TEST(Render, AboutBox) {
    for (const char* language : Languages)
        RenderAboutBox(language);
}

} // namespace
