// Plays a parsed script against the running game (see script.h for the commands). `tree` and
// `expect` write their trace events here; everything else is traced by the engine as it
// happens.
#pragma once

namespace shell {

struct Command;
struct Script;
class Session;

/// Runs a command that takes no frame (host, shot, tree, expect) and returns true; returns
/// false, running nothing, for the others. A failed `expect` adds one to `failed`.
bool runInstant(const Command& c, Session& session, int& failed);

/// Runs every command in order (stopping early if the program is asked to quit). Returns the
/// number of `expect` commands that did not hold.
int runScript(const Script& script, Session& session);

}  // namespace shell
