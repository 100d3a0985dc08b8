// A page receives no signal that ends it: a script that stops (a tab closed, a worker ended) takes
// its in-memory files along. So no name needs a guard, and none is taken.
#include "platform/SignalCleanup.h"

namespace platform {

bool TRemovedOnSignal::GuardIfCreated(const std::string&, const std::function<bool()>& create) {
    Release();
    return create();
}

TRemovedOnSignal::~TRemovedOnSignal() = default;

void TRemovedOnSignal::Release() { slot_ = -1; }

} // namespace platform
