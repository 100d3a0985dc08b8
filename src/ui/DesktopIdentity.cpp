#include "DesktopIdentity.h"

#include "forms/Application.h"

#include <QIcon>
#include <QString>

void SetDesktopIdentity(forms::TApplication& application) {
    // Both sizes the menu has, so a title bar and a task switcher each get a sharp picture.
    QIcon icon;
    for (const int size : {48, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/" KOVARIN_APP_ID ".png").arg(size));
    application.setWindowIcon(icon);
    // Wayland compositors find the entry, and with it the icon, by this name.
    application.setDesktopFileName(QStringLiteral(KOVARIN_APP_ID));
}
