// The persistent key-value store: a few named booleans that survive a restart.
//
// One small text file in the user's data folder. Writes go to a temporary file in the same
// folder, are fsync'ed and renamed over the old file, so a crash or power cut leaves the old
// settings or the new ones, never a broken file. A missing or corrupt file reads as "all
// false" (logged once); the next flush writes a good file again.
#pragma once

#include <map>
#include <string>

namespace eng {

class Store {
public:
    /// `file` is the full path of the settings file; an empty path keeps the store in memory.
    explicit Store(std::string file = {});

    /// Absent keys read as false.
    bool getBool(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    /// Writes the file now (atomically). Returns false when it could not be written (logged).
    bool flush();

    const std::string& file() const { return m_file; }
    /// Re-reads the file (tests: what a restarted game would see).
    void reload();

private:
    std::string m_file;
    std::map<std::string, bool> m_values;
    bool m_dirty = false;
    bool m_writeFailing = false;  // the last flush failed (logged once per run of failures)
};

void setStore(Store* store);  // nullptr: back to a built-in in-memory store
Store& store();

/// The settings file for a data folder: DIR/settings.ini; with no DIR, the user's data folder
/// ($XDG_DATA_HOME or ~/.local/share)/quillabee/settings.ini. Creates the folder.
std::string settingsPathFor(const std::string& dataDir);

}  // namespace eng
