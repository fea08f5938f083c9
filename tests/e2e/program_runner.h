// Runs the desktop program as a child process, the way a user or a tool runs it, and reads
// what it wrote: its exit code, standard output, standard error, and the trace lines.
// The program's path comes from QB_PROGRAM (the test environment sets it).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qbtest {

struct ProgramRun {
    int exitCode = -1;   // 128 + signal when the program was killed
    std::string out;
    std::string err;
};

/// Runs QB_PROGRAM with `args`; `env` entries ("NAME=VALUE") are added to (or replace) the
/// test's own environment.
ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

/// The trace lines in `text`, parsed; a line that is not a JSON object fails the test.
std::vector<nlohmann::json> parseTrace(const std::string& text);
/// The trace's events named `ev`.
std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& trace, const std::string& ev);

/// A fresh folder under the system's temporary folder, removed by the destructor.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return m_path; }
    /// Writes `text` to the file `name` in the folder and returns its path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string m_path;
};

/// How many different colours a PNG holds (0 when it cannot be decoded); `width` and
/// `height` receive its size.
int distinctColours(const std::string& png, int& width, int& height);

}  // namespace qbtest
