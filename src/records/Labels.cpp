/*
 * Turns a key and a language into label text: FindLabel picks the row, LabelIn its column, and a
 * miss at either step gives an empty string.
 */
#include "records/Labels.h"

std::string_view LabelIn(const TLabelRow& row, std::string_view language) {
    if (language == "English")
        return row.english;
    if (language == "German")
        return row.german;
    return {};
}

std::string GetLabel(const std::string& key, const std::string& language) {
    const TLabelRow* row = FindLabel(key);
    return row ? std::string(LabelIn(*row, language)) : std::string();
}
