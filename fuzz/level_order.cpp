// The host's activity order text: whatever it says, the level select gets a permutation of the
// activities 1..20, and a text it takes names each slot's activity by its leading number.
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_check.h"
#include "screens/level_order.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = qbfuzz::text(data, size);
    const game::Level_Order order = game::Parse_Level_Order(text);
    std::array<bool, 21> seen{};
    for (const int n : order.Slots) {
        QB_CHECK(n >= 1 && n <= 20, std::to_string(n));
        QB_CHECK(!seen[static_cast<std::size_t>(n)], "activity " + std::to_string(n) + " twice");
        seen[static_cast<std::size_t>(n)] = true;
    }
    QB_CHECK(!order.Rejected || order.Default_Applied, "rejected without the default");
    for (std::size_t k = 0; k < 20; ++k) {
        if (order.Default_Applied) {
            QB_CHECK(order.Slots[k] == static_cast<int>(k) + 1, "the default is 1..20");
            continue;
        }
        // The value's leading number, read by the C library: the same activity.
        const std::string& v = order.Values[k];
        errno = 0;
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        QB_CHECK(end != v.c_str() && errno == 0 && n == order.Slots[k], "slot " + std::to_string(k + 1) + ": " + v);
    }
    return 0;
}
