/*
 * Keeps one process-wide URL opener and passes each request to it; the request is traced first, so
 * it shows there even without an opener.
 */
#include "engine/core/platform.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace eng {
namespace {

UrlOpener& opener() {
    static UrlOpener o;
    return o;
}

}  // namespace

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

void openUrl(const std::string& address) {
    if (tracing()) traceEvent("url", {{"address", address}});
    if (opener()) {
        opener()(address);
    } else {
        logf("URL: no browser available for %s", address.c_str());
    }
}

}  // namespace eng
