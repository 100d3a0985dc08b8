#include "CliSession.h"

#include "platform/Dates.h"

TCliSession::TCliSession(const std::string& sourceFile, const std::string& language,
                         std::ostream& err)
    : Language(language), Messages(err), ProjectRecord(language),
      Source(TSourceObjects{MainDatabase, MainImage, ProjectDatabase, ProjectImage, WorkRecord,
                            ContractRecord, ProjectRecord, Messages},
             TSourceClass::FixedName(sourceFile), language) {
    // The window's date selectors set the separator before the first load; here nobody else does.
    platform::SetDateSeparator(language == "German" ? '.' : '/');
}
