// Script files: recorded input and checks that the desktop program replays (--script). One
// command a line, `#` starts a comment, blank lines are skipped. Points are design units of the
// running scene's root layer (the point a node placed at (X, Y) in that layer sees). The
// commands are a public contract (README.md lists them):
//   wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S | back | tilt X Y Z |
//   host KEY VALUE | shot NAME | tree | expect scene CLASS
// The whole file is read and checked before anything runs, so a bad line never leaves a
// half-played script behind: every line either becomes a command or is refused with its number.
// Numbers are bounded before they are used: times 0..kMostSeconds, points within
// kMostCoordinate of the origin, tilts within kMostTilt. A UTF-8 byte-order mark at the start
// of the file is skipped.
#pragma once

#include <string>
#include <vector>

namespace shell {

/// The longest time a script (wait, drag, host after:) or --monkey may ask for: about 11.5 days.
constexpr double kMostSeconds = 1e6;
/// The farthest a script's point may lie from the origin along x or y, in design units.
constexpr double kMostCoordinate = 1e5;
/// The strongest tilt a script may give along each axis, in g.
constexpr double kMostTilt = 16;

struct Command {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Back, Tilt, Host, Shot, Tree, ExpectScene };
    Kind kind = Kind::Wait;
    int line = 0;                 // 1-based line in the file
    std::vector<double> numbers;  // the command's numbers, in order
    std::string key;              // host: the setting; shot: the name; expect: the class
    std::string value;            // host: the value (the rest of the line)
};

struct Script {
    std::vector<Command> commands;
};

/// Parses a script's text. On a bad line returns false with "line N: reason" in `error`.
bool parseScript(const std::string& text, Script& out, std::string& error);
/// Reads and parses a script file (a missing file is an error too).
bool loadScript(const std::string& path, Script& out, std::string& error);

}  // namespace shell
