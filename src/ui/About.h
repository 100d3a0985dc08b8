// The About box: the program's purpose and version, shown from the main window's "Über".
#pragma once

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/Text.h"

#include <QCoreApplication>

class TAbout : public forms::TForm {
    // The captions are German source texts, shown in the language in force (InterfaceLanguage.h).
    Q_DECLARE_TR_FUNCTIONS(TAbout)
    static std::string Tr(const char* source) { return forms::ToStdString(tr(source)); }

public:
    TAbout();

    void CloseClick();

    forms::TPanel* Panel1;
    forms::TLabel* Label1;
    forms::TLabel* Label4;
    forms::TButton* Close;
};
