#include "shell/host_settings.h"

#include <cmath>
#include <cstdlib>

#include "shell/desktop_host.h"

namespace shell {

std::string checkHostSetting(const std::string& key, const std::string& value) {
    if (!Desktop_Host::Known_Key(key))
        return "unknown host setting \"" + key + "\" (known: consent, order, ad-interval, ad-ready)";
    const bool timed = key == "consent" || key == "ad-ready";
    if (timed && value.rfind("after:", 0) == 0) {
        const char* number = value.c_str() + 6;
        char* end = nullptr;
        const double seconds = std::strtod(number, &end);
        if (end == number || *end != '\0' || !std::isfinite(seconds) || seconds < 0)
            return "host setting " + key + ": \"" + value + "\" is not after:SECONDS";
    }
    return {};
}

}  // namespace shell
