// Decoder of a project record of the project database.
#pragma once

#include "pdb/RecordText.h"

#include <optional>
#include <string>

class TProjectRecordClass {
public:
    // The Language picks the labels of the unit size and the project end.
    explicit TProjectRecordClass(std::string language);

    void SetRecord(const TRecordText& text);

    // With keepCommas false every "," becomes ";".
    std::string GetShortName(bool keepCommas);
    std::string GetLongName(bool keepCommas);
    std::string GetDescription(bool keepCommas);
    bool GetStatisticRequest();
    // As stored; the export forms have every "," replaced by ".".
    std::string GetFixStartCosts();
    std::string GetFixStartCostsForExport();
    std::string GetFixCostsPerDay();
    std::string GetFixCostsPerDayForExport();
    std::string GetFixCostsPerWorkedDay();
    std::string GetFixCostsPerWorkedDayForExport();
    std::string GetFixCostsPerRecord();
    std::string GetFixCostsPerRecordForExport();
    std::string GetCostsPerUnit();
    std::string GetCostsPerUnitForExport();
    bool GetCalcSeparately();
    // Raises EConvertError when the stored index is not a decimal number.
    std::string GetUnitSize();
    std::string GetCurrency();
    std::string GetProjectEnd();
    std::string GetPlannedTime();

private:
    std::string language_;
    TRecordText text_;

    struct TUnitSize {
        std::string indexText;
        std::string text;
    };
    struct TProjectEnd {
        std::string stored;
        std::string shown;
    };

    // Each optional is one field's decoded value together with its marker; SetRecord empties them
    // all at once. Values keep the stored characters; the comma replacements are made on copies.
    struct TDecoded {
        std::optional<std::string> shortName;
        std::optional<std::string> longName;
        std::optional<std::string> description;
        std::optional<bool> statisticRequest;
        std::optional<std::string> fixStartCosts;
        std::optional<std::string> fixCostsPerDay;
        std::optional<std::string> fixCostsPerWorkedDay;
        std::optional<std::string> fixCostsPerRecord;
        std::optional<std::string> costsPerUnit;
        std::optional<bool> calcSeparately;
        std::optional<TUnitSize> unitSize;
        std::optional<std::string> currency;
        std::optional<TProjectEnd> projectEnd;
        std::optional<std::string> plannedTime;
    };
    TDecoded decoded_;

    const std::string& Text(std::optional<std::string>& field, std::size_t offset);
    bool Flag(std::optional<bool>& field, std::size_t offset);
};
