// Decoder of a project record of the project database.
#pragma once

#include "pdb/RecordText.h"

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
    // Decoded values and their markers follow (see the .cpp).
};
