// The long-lived objects one command works on, as the window holds them for its whole run.
#pragma once

#include "StreamMessages.h"

#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/SourceClass.h"

#include <ostream>
#include <string>

struct TCliSession {
    TCliSession(const std::string& sourceFile, const std::string& language, std::ostream& err);

    std::string Language;
    TStreamMessages Messages;
    TPDBClass MainDatabase;
    TPDBMemClass MainImage;
    TPDBClass ProjectDatabase;
    TPDBMemClass ProjectImage;
    TWorkRecordClass WorkRecord;
    TContractRecordClass ContractRecord;
    TProjectRecordClass ProjectRecord;
    TSourceClass Source;
};
