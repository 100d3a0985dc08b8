#include "InterfaceLanguage.h"

#include "sources/IniClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where the build embeds the program's translations, named kovarintocsv_<language>.qm.
constexpr const char* ProgramTranslations = ":/i18n";
constexpr const char* ProgramTranslationName = "kovarintocsv";

QLocale LocaleOf(const std::string& language) {
    return QLocale(language == "English" ? QLocale::English : QLocale::German);
}

} // namespace

std::string ChooseInterfaceLanguage(const std::string& stored, const QStringList& uiLanguages) {
    if (stored == "English" || stored == "German")
        return stored;
    // A name that is no language code reads as the C locale, and so as German.
    if (!uiLanguages.isEmpty() && QLocale(uiLanguages.first()).language() == QLocale::English)
        return "English";
    return "German";
}

std::string ChooseInterfaceLanguage(const TIniClass& settings) {
    return ChooseInterfaceLanguage(settings.ReadInterface(), QLocale::system().uiLanguages());
}

TInterfaceLanguage::TInterfaceLanguage(const std::string& language) {
    const QLocale locale = LocaleOf(language);
    // A translation that is not there leaves its texts as they are: the program's German, Qt's
    // English.
    const auto install = [&](const QString& name, const QString& folder) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, name, QStringLiteral("_"), folder) ||
            !QCoreApplication::installTranslator(translator.get()))
            return false;
        translators_.push_back(std::move(translator));
        return true;
    };
    install(QLatin1String(ProgramTranslationName), QLatin1String(ProgramTranslations));
    // Qt's own texts: those the program carries (where the system has no Qt of its own), else
    // the installed Qt's.
    if (!install(QStringLiteral("qtbase"), QLatin1String(ProgramTranslations)))
        install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TInterfaceLanguage::~TInterfaceLanguage() {
    for (const auto& translator : translators_)
        QCoreApplication::removeTranslator(translator.get());
}

std::vector<std::string> TextInEveryLanguage(const char* context, const char* source) {
    std::vector<std::string> texts{source};
    const QDir folder{QLatin1String(ProgramTranslations)};
    const QString pattern = QLatin1String(ProgramTranslationName) + QStringLiteral("_*.qm");
    for (const QString& file : folder.entryList({pattern}, QDir::Files)) {
        QTranslator translator;
        if (!translator.load(folder.filePath(file)))
            continue;
        const QString text = translator.translate(context, source);
        if (!text.isEmpty())
            texts.push_back(text.toStdString());
    }
    return texts;
}
