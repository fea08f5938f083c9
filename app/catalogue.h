// The activity catalogue: which scene each routed number builds. One line per activity in
// catalogue.cpp; a number without a line routes nowhere (the router then does nothing).
#pragma once

namespace game {

/// Registers every activity that exists with the router (safe to call more than once).
void Register_Activities();

}  // namespace game
