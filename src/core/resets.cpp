#include "core/resets.h"

#include <algorithm>
#include <cstring>

namespace varn {

namespace {

struct RegisteredReset {
    ResetStage stage;
    const char* name;
    void (*reset)();
};

// Made on the first registration, whichever source's constants are set up
// first: the registry never depends on the order of the static set-up.
std::vector<RegisteredReset>& Registry() {
    static std::vector<RegisteredReset> registry;
    return registry;
}

// By stage, then by name, so that the order never depends on how the sources
// were linked either.
std::vector<RegisteredReset> InRunningOrder() {
    std::vector<RegisteredReset> order = Registry();
    std::sort(order.begin(), order.end(), [](const RegisteredReset& a, const RegisteredReset& b) {
        if (a.stage != b.stage) return a.stage < b.stage;
        return std::strcmp(a.name, b.name) < 0;
    });
    return order;
}

}  // namespace

ResetRegistration::ResetRegistration(ResetStage stage, const char* name, void (*reset)()) noexcept {
    Registry().push_back({stage, name, reset});
}

void ResetEveryComponent() {
    for (const RegisteredReset& r : InRunningOrder()) r.reset();
}

std::vector<std::string> RegisteredResetNames() {
    std::vector<std::string> names;
    for (const RegisteredReset& r : InRunningOrder()) names.emplace_back(r.name);
    return names;
}

}  // namespace varn
