// The file-open dialog: set its fields, call Execute, read FileName (and FilterIndex) after it.
// The file name can be typed freely, so the dialog also names files that do not exist yet. A name
// typed without an extension gets the chosen filter's (DefaultExt under "all files"), and typing
// replaces the name the field opens with. ForSaving makes it a "Save as" dialog for a file to
// write, which asks before it names a file that exists.
// While a TFileDialogScript is set, Execute shows nothing and takes the script's next answer.
#pragma once

#include <QStringList>
#include <string>

namespace forms {

class TFileDialogScript;

class TOpenDialog {
public:
    // Pairs of description and mask, all joined by "|":
    // "all files (*.*)|*.*|palm databases (*.pdb)|*.pdb". Masks are separated by ";".
    std::string Filter;
    // 1-based; after Execute the filter the user chose last.
    int FilterIndex = 1;
    // The folder the dialog opens in; empty for the current folder.
    std::string InitialDir;
    // Added (without a dot) to a typed name that has no extension.
    std::string DefaultExt;
    // Shown in the name field; after a successful Execute the chosen file.
    std::string FileName;
    std::string Title;
    bool ForSaving = false;

    // True when the user chose a file, false when the dialog was cancelled.
    bool Execute();

    // nullptr shows real dialogs again.
    static void SetScript(TFileDialogScript* script);
    static TFileDialogScript* Script();
};

// The filter in Qt's form, one entry per pair. "*.*" becomes "*", which also matches names
// without a dot, as "all files" promises.
QStringList QtNameFilters(const std::string& filter);

// The extension (without the dot) a typed name gets under the filter of that 1-based index:
// its first mask's when that is "*.ext", else the fallback.
std::string FilterExtension(const std::string& filter, int filterIndex, const std::string& fallback);

} // namespace forms
