// The simulated host's settings as the command line (--host KEY=VALUE) and scripts
// (`host KEY VALUE`) give them: which keys exist and which values they take. The desktop host
// (desktop_host.h) answers the game from them.
#pragma once

#include <string>

namespace shell {

/// True for the keys the simulated host knows: consent, order, ad-interval, ad-ready.
bool knownHostKey(const std::string& key);

/// The empty text when `value` is acceptable for `key`, else a one-line reason.
/// Keys: consent, order, ad-interval, ad-ready; each value is a text, and consent and ad-ready
/// also take "after:SECONDS" (a number of seconds, 0..kMostSeconds).
std::string checkHostSetting(const std::string& key, const std::string& value);

}  // namespace shell
