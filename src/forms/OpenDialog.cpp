#include "OpenDialog.h"

#include "FileDialogScript.h"
#include "Text.h"

#include <QApplication>
#include <QFileDialog>

namespace forms {

static TFileDialogScript* script = nullptr;

void TOpenDialog::SetScript(TFileDialogScript* newScript) { script = newScript; }

TFileDialogScript* TOpenDialog::Script() { return script; }

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& mask : masks) {
            mask = mask.trimmed();
            if (mask == QLatin1String("*.*"))
                mask = QStringLiteral("*");
        }
        filters.append(parts[i] + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters;
}

bool TOpenDialog::Execute() {
    if (script) {
        const std::optional<std::string> answer = script->Answer(*this);
        if (!answer)
            return false;
        FileName = *answer;
        return true;
    }

    QFileDialog dialog(QApplication::activeWindow(), ToQString(Title));
    // Qt's own dialog, so the filters behave the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The descriptions already show their masks.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    if (!InitialDir.empty())
        dialog.setDirectory(ToQString(InitialDir));
    dialog.setDefaultSuffix(ToQString(DefaultExt));
    if (!FileName.empty())
        dialog.selectFile(ToQString(FileName));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = ToStdString(dialog.selectedFiles().first());
    // With the details hidden the dialog names its filter by the description alone.
    const QString chosen = dialog.selectedNameFilter();
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen || filters[i].section(QStringLiteral(" ("), 0, -2) == chosen)
            FilterIndex = i + 1;
    return true;
}

} // namespace forms
