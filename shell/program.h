// The desktop program's run: find the assets, open the trace, read the script, start the
// engine on a window or headless, open the first scene, then play the script and/or the
// monkey (and exit), or hand the window to the player until it is closed.
#pragma once

#include "shell/options.h"

namespace eng {
class Director;
}

namespace shell {

/// Exit codes of the program (part of its contract, see README.md).
enum ExitCode : int {
    kExitOk = 0,              // done; every expect held
    kExitExpectFailed = 1,    // the script ran, but an expect did not hold
    kExitBadInput = 2,        // a bad option, a script that cannot be read or parsed, a trace
                              // file that cannot be written
    kExitCannotStart = 3,     // no window could be opened
    kExitOutputFailed = 4,    // the run ended, but a trace line or a shot could not be written
};

int runProgram(const Options& options, const char* argv0);

/// The game's start-up (its loading screen first); with --open N, activity N straight after it;
/// with --showcase, the engine's showcase instead of the game.
void openFirstScene(eng::Director& director, const Options& o);

}  // namespace shell
