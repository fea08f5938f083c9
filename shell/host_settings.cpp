/*
 * Names the keys the simulated phone shell accepts and checks only the "after:SECONDS" form of
 * consent and ad-ready; other text for a known key passes unexamined.
 */
#include "shell/host_settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/echo.h"
#include "shell/script.h"

namespace shell {

bool knownHostKey(const std::string& key) {
    return key == "consent" || key == "order" || key == "ad-interval" || key == "ad-ready";
}

std::string checkHostSetting(const std::string& key, const std::string& value) {
    if (!knownHostKey(key))
        return "unknown host setting " + eng::echoed(key) + " (known: consent, order, ad-interval, ad-ready)";
    const bool timed = key == "consent" || key == "ad-ready";
    if (timed && value.rfind("after:", 0) == 0) {
        const char* number = value.c_str() + 6;
        char* end = nullptr;
        const double seconds = std::strtod(number, &end);
        // For a bare "after:", strtod reads nothing and returns 0, with `end` already at the
        // text's end, so only `end == number` refuses it. NaN slips past both range comparisons,
        // hence isfinite.
        if (end == number || end != value.c_str() + value.size() || !std::isfinite(seconds) || seconds < 0 ||
            seconds > kMostSeconds) {
            char most[32];
            std::snprintf(most, sizeof most, "%.0f", kMostSeconds);
            return "host setting " + key + ": " + eng::echoed(value) + " is not after:SECONDS (0.." + most + ")";
        }
    }
    return {};
}

}  // namespace shell
