// The About box: the program's purpose and version, shown from the main window's "Über".
#pragma once

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Panel.h"

class TAbout : public forms::TForm {
public:
    TAbout();

    void CloseClick();

    forms::TPanel* Panel1;
    forms::TLabel* Label1;
    forms::TLabel* Label4;
    forms::TButton* Close;
};
