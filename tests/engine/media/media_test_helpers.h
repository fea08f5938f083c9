// Small helpers of the media tests: a scratch folder, and what was logged or traced meanwhile.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace media_test {

/// A fresh folder under the temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-media-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // A test may have left a folder read-only.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

/// The log lines written while it lives (kept off standard error).
class LogCapture {
public:
    LogCapture() {
        eng::setLogToStderr(false);
        m_id = eng::addLogListener([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        eng::removeLogListener(m_id);
        eng::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;

private:
    int m_id = 0;
};

/// The trace events emitted while it lives, as {"ev": ..., fields...} objects.
class TraceCapture {
public:
    TraceCapture() {
        eng::setTraceSink([this](std::string_view ev, const nlohmann::json& fields) {
            nlohmann::json e = fields;
            e["ev"] = std::string(ev);
            events.push_back(std::move(e));
        });
    }
    ~TraceCapture() { eng::setTraceSink(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<nlohmann::json> events;
};

/// An asset folder holding the small sounds of fixtures/ ("tone.wav", "short beep.mp3",
/// "tone.ogg") and "broken.wav", which is no sound at all; the old asset folder comes back after.
class SoundAssets {
public:
    SoundAssets() : m_oldRoot(eng::assetRoot()) {
        const char* source = std::getenv("QB_SOURCE");
        const std::filesystem::path fixtures =
            source ? std::filesystem::path(source) / "tests/engine/media/fixtures"
                   : std::filesystem::path(__FILE__).parent_path() / "fixtures";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(fixtures, ec)) {
            std::filesystem::copy_file(entry.path(), m_dir.path() / entry.path().filename(), ec);
        }
        std::FILE* broken = std::fopen((m_dir / "broken.wav").c_str(), "wb");
        if (broken) {
            std::fputs("RIFF....WAVEnot really a sound", broken);
            std::fclose(broken);
        }
        eng::setAssetRoot(m_dir.path().string());
    }
    ~SoundAssets() { eng::setAssetRoot(m_oldRoot); }
    SoundAssets(const SoundAssets&) = delete;
    SoundAssets& operator=(const SoundAssets&) = delete;

private:
    ScratchDir m_dir;
    std::string m_oldRoot;
};

}  // namespace media_test
