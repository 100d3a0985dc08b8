/*
 * Builds the About box: a panel with the program's description and version, and one Close button
 * that is both default and cancel, so Enter and Escape both hide the box.
 */
#include "About.h"

#include "Placing.h"
#include "forms/Mnemonics.h"

TAbout::TAbout() {
    setObjectName(QStringLiteral("About"));
    SetCaption(Tr("Über KovarinToCSV"));
    SetClientSize(386, 148);
    SetPosition(473, 241);

    Panel1 = placing::Place<forms::TPanel>(this, "Panel1", 8, 8, 369, 97);
    Label1 =
        placing::PlaceLabel(Panel1, "Label1", 16, 8,
                            Tr("KovarinToCSV konvertiert Kovarin-Backup Daten in ein CSV-Format"));
    Label4 = placing::PlaceLabel(Panel1, "Label4", 116, 80, Tr("Version 1.04 (03.12.2000)"));
    Close = placing::Place<forms::TButton>(this, "Close", 144, 112, 83, 33, Tr("Schließen"));
    Close->OnClick = [this] { CloseClick(); };
    SetDefaultButton(Close);
    SetCancelButton(Close);
    forms::AssignMnemonics(this);
}

void TAbout::CloseClick() {
    // Only hides the box; the object itself stays.
    hide();
}
