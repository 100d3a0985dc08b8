/*
 * Runs a file open or save dialog set up from the dialog's public fields, and writes FileName and
 * FilterIndex back when the user accepts. While a script is set, Execute shows nothing and takes
 * the script's answer instead. A filter string holds descriptions and semicolon-separated masks,
 * split by '|'. QtNameFilters turns it into Qt's name filters. FilterExtension takes the default
 * suffix from the first mask of the chosen filter.
 */
#include "OpenDialog.h"

#include "FileDialogScript.h"
#include "Text.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace forms {

// Shared by every dialog: while it is set, each Execute is answered by the script.
static TFileDialogScript* script = nullptr;

void TOpenDialog::SetScript(TFileDialogScript* newScript) { script = newScript; }

TFileDialogScript* TOpenDialog::Script() { return script; }

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Works on pairs of description and masks, and a trailing description without masks is
    // dropped; "Texte|*.txt;*.*" gives "Texte (*.txt *)".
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

std::string FilterExtension(const std::string& filter, int filterIndex,
                            const std::string& fallback) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    // filterIndex counts from 1, so index 2 reads part 3, the masks of the second pair.
    const int maskPart = 2 * (filterIndex - 1) + 1;
    if (filterIndex < 1 || maskPart >= parts.size())
        return fallback;
    const QString mask = parts[maskPart].section(QLatin1Char(';'), 0, 0).trimmed();
    const QString extension = mask.mid(2);
    // Only a first mask of the form *.ext with no wildcard in ext yields ext: "*.txt;*.log" gives
    // "txt", while "*.*" gives the fallback.
    const bool simple = mask.startsWith(QLatin1String("*.")) && !extension.isEmpty() &&
                        !extension.contains(QLatin1Char('*')) &&
                        !extension.contains(QLatin1Char('?'));
    return simple ? ToStdString(extension) : fallback;
}

bool TOpenDialog::Execute() {
    if (script) {
        const std::optional<std::string> answer = script->Answer(*this);
        if (!answer)
            return false;
        // FileName changes only for a scripted name; a scripted cancel leaves it as it was.
        FileName = *answer;
        return true;
    }

    QFileDialog dialog(QApplication::activeWindow(), ToQString(Title));
    // Qt's own dialog, so the filters behave the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The descriptions already show their masks.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(ForSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    if (!InitialDir.empty())
        dialog.setDirectory(ToQString(InitialDir));
    const auto suffixOf = [&](const QString& chosen) {
        int index = 0;
        for (int i = 0; i < filters.size(); ++i)
            if (filters[i] == chosen || filters[i].section(QStringLiteral(" ("), 0, -2) == chosen)
                index = i + 1;
        return ToQString(FilterExtension(Filter, index, DefaultExt));
    };
    // A name typed into the field replaces the one it shows, when the dialog opens and after
    // a change of filter (which changes the name's extension).
    const auto selectName = [&dialog] {
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setFocus();
            name->selectAll();
        }
    };
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(suffixOf(chosen));
        selectName();
    });
    if (!FileName.empty())
        dialog.selectFile(ToQString(FileName));
    // Runs once exec's event loop has started, so the selection is made on the shown name field.
    QTimer::singleShot(0, &dialog, selectName);

    // A cancel, or no file chosen, leaves FileName and FilterIndex as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Qt's dialog names files with '/'; the name is shown and stored as the system writes it.
    FileName = ToStdString(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    // With the details hidden the dialog names its filter by the description alone.
    const QString chosen = dialog.selectedNameFilter();
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen || filters[i].section(QStringLiteral(" ("), 0, -2) == chosen)
            FilterIndex = i + 1;
    return true;
}

} // namespace forms
