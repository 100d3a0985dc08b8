// The language of the windows: which one the program starts in, and the translations that put it
// in force: the program's own (one embedded file a language) and Qt's, which its file dialogs and
// message-box buttons use. The windows' texts are German in the sources, so German needs Qt's
// alone.
#pragma once

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class QTranslator;
class TIniClass;

// "English" or "German": the settings file's key "Interface" when it holds one of the two; else
// English when the first of the desktop's user-interface languages is English (any territory);
// else German, for the C locale and every other language.
std::string ChooseInterfaceLanguage(const std::string& stored, const QStringList& uiLanguages);
// The same from the settings file and the desktop's languages.
std::string ChooseInterfaceLanguage(const TIniClass& settings);

// Puts a language ("English" or "German") in force for the whole application while the object
// lives: windows created meanwhile show their texts in it, and Qt's dialogs and buttons speak it.
class TInterfaceLanguage {
public:
    explicit TInterfaceLanguage(const std::string& language);
    ~TInterfaceLanguage();
    TInterfaceLanguage(const TInterfaceLanguage&) = delete;
    TInterfaceLanguage& operator=(const TInterfaceLanguage&) = delete;

private:
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

// A window text in every language the program has: its German source and each embedded
// translation of it.
std::vector<std::string> TextInEveryLanguage(const char* context, const char* source);
