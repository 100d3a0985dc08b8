/*
 * Names each export group: a title in the run's language and one fixed lowercase word.
 */
#include "export/ExportSink.h"

std::string_view GroupTitle(TGroupKind group, std::string_view language) {
    // Only the exact text "German" gives German titles; any other text, empty included, gets
    // English.
    const bool german = language == "German";
    switch (group) {
    case TGroupKind::Contracts:
        return german ? "Vertr\xC3\xA4ge" : "Contracts";
    case TGroupKind::Projects:
        return german ? "Projekte" : "Projects";
    case TGroupKind::Entries:
        break;
    }
    // Entries break out to here, so a value matching no case also gets the entries' title.
    return german ? "Eintr\xC3\xA4ge" : "Entries";
}

std::string_view GroupFileWord(TGroupKind group) {
    switch (group) {
    case TGroupKind::Contracts:
        return "contracts";
    case TGroupKind::Projects:
        return "projects";
    case TGroupKind::Entries:
        break;
    }
    return "entries";
}
