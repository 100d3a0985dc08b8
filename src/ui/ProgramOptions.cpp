/*
 * Turns the program's command-line arguments into a TProgramOptions. The result is either a
 * finished action (help, version or a usage error, with its text) or the settings file, the
 * user-settings flag, the platform choice and the database. The arguments are decoded from the
 * local 8-bit encoding for QCommandLineParser, and GivenBytes maps the file names it returns back
 * to the bytes given. Qt's own widget options are registered but hidden, so the parser accepts
 * them instead of reporting them as unknown.
 */
#include "ProgramOptions.h"

#include <QCommandLineParser>
#include <QStringList>

namespace {

// Also replaces the first line of the help text and ends every usage error.
constexpr const char* kUsage = "Usage: kovarintocsv [--user-settings | --settings FILE] [DATABASE]";

// Qt's options of a widget program, which the application object takes from the command line:
// those that take a value, then those that do not. Known here only so that they are let through.
constexpr const char* kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet", "display",
    "name", "visual", "qmljsdebugger"};
constexpr const char* kQtFlags[] = {"reverse", "testability", "widgetcount", "nograb", "dograb",
                                    "sync"};

QString Decoded(const std::string& bytes) { return QString::fromLocal8Bit(bytes); }

// The bytes the program was given for a text the parser hands back: a file name may hold bytes
// that no text can carry.
std::string GivenBytes(const QString& text, const std::vector<std::string>& arguments) {
    // Index 0, the program's name, is skipped. An argument matches either as a whole or, in the
    // --option=value form, by the part after the first '='; so "--settings=a.ini" hands back
    // "a.ini".
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (Decoded(arguments[i]) == text)
            return arguments[i];
        else if (const std::size_t equals = arguments[i].find('=');
                 equals != std::string::npos && Decoded(arguments[i].substr(equals + 1)) == text)
            return arguments[i].substr(equals + 1);
    // With no match, the text's UTF-8 encoding is returned.
    return text.toStdString();
}

TProgramOptions Finished(TProgramOptions::TAction action, std::string text) {
    TProgramOptions options;
    options.Action = action;
    options.Text = std::move(text);
    return options;
}

// The text has three lines: the problem, the usage line, then the hint about --help.
TProgramOptions UsageError(const QString& problem) {
    return Finished(TProgramOptions::TAction::UsageError,
                    problem.toStdString() + "\n" + kUsage +
                        "\nRun with --help for more information.\n");
}

} // namespace

TProgramOptions ReadProgramOptions(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    // Qt's own options have a single dash and whole words: -platform offscreen, -style=fusion.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Shows Kovarin backup databases (Palm OS PDB files) and converts them into CSV or an "
        "Excel workbook.\n"
        "Without options the settings are kept in KovarinToCSV.ini in the working folder."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the program's version and exits."));
    const QCommandLineOption settings(
        QStringLiteral("settings"), QStringLiteral("Keeps the settings in FILE."),
        QStringLiteral("FILE"));
    const QCommandLineOption userSettings(
        QStringLiteral("user-settings"),
        QStringLiteral("Keeps the settings in KovarinToCSV/KovarinToCSV.ini in $XDG_CONFIG_HOME "
                       "(~/.config), as the application menu's entry does."));
    for (const QCommandLineOption* option : {&help, &version, &settings, &userSettings})
        parser.addOption(*option);
    for (const char* name : kQtValueOptions) {
        // Registered as taking a value, so that in "-style fusion" the word "fusion" is consumed
        // as the option's value and not taken as DATABASE.
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option{QLatin1String(name), QString()};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        QStringLiteral("DATABASE"),
        QStringLiteral("A main database (KovarinDB.pdb) to open at start as the source, as if "
                       "chosen with the source button."),
        QStringLiteral("[DATABASE]"));

    // parse treats the first entry as the program's name, so the list is handed over whole.
    QStringList decoded;
    for (const std::string& argument : arguments)
        decoded.append(Decoded(argument));
    // Unknown options and missing values end here, as a usage error carrying the parser's text.
    if (!parser.parse(decoded))
        return UsageError(parser.errorText());
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // The parser names the program only once the application object exists.
        text.replace(text.section(QLatin1Char('\n'), 0, 0), QLatin1String(kUsage));
        return Finished(TProgramOptions::TAction::Help, text.toStdString());
    }
    if (parser.isSet(version))
        return Finished(TProgramOptions::TAction::Version,
                        std::string("kovarintocsv ") + KOVARIN_VERSION + "\n");
    // This check and the count of positional arguments come only after help and version, so those
    // two succeed even next to conflicting options.
    if (parser.isSet(settings) && parser.isSet(userSettings))
        return UsageError(QStringLiteral("--settings and --user-settings cannot be used together."));
    const QStringList positional = parser.positionalArguments();
    // More than one positional argument is refused, and all of them are listed in the message.
    if (positional.size() > 1)
        return UsageError(QStringLiteral("Only one database can be opened: ") +
                          positional.join(QLatin1Char(' ')));

    TProgramOptions options;
    options.UserSettings = parser.isSet(userSettings);
    // Qt's -platform is only noted here; its value is left for the application object.
    options.PlatformChosen = parser.isSet(QStringLiteral("platform"));
    if (parser.isSet(settings))
        options.SettingsFile = GivenBytes(parser.value(settings), arguments);
    if (!positional.isEmpty())
        options.Database = GivenBytes(positional.first(), arguments);
    return options;
}
