// The seconds between full-screen ads, as the host gives them to the main screen: a text.
#pragma once

#include <optional>
#include <string>

namespace game {

/// The host's ad-interval text read as a whole number of seconds: leading white space skipped,
/// an optional sign, the leading digits. Nothing when there is no leading number, the number
/// does not fit an int, or it is negative (the caller then keeps the interval it had).
std::optional<int> Ad_Interval_From_Text(const std::string& text);

}  // namespace game
