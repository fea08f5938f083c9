#include "shell/desktop_host.h"

#include <cstdlib>

#include "engine/core/echo.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "shell/host_settings.h"

namespace shell {
namespace {

// Host values are outside text (a setting the tester typed, or the game's own): shown escaped,
// so that a newline in one cannot split its line, and whole unless very long.
constexpr std::size_t kMostShown = 400;

std::string Describe(const std::vector<game::Host_Arg>& args) {
    std::string s;
    for (const game::Host_Arg& a : args) {
        if (!s.empty()) s += ", ";
        if (const int* i = std::get_if<int>(&a)) s += std::to_string(*i);
        else s += eng::echoed(std::get<std::string>(a), kMostShown);
    }
    return s;
}

}  // namespace

bool Desktop_Host::Known_Key(const std::string& key) { return knownHostKey(key); }

bool Desktop_Host::Set(const std::string& key, const std::string& value) {
    if (!Known_Key(key)) return false;
    m_Settings[key] = value;
    if (key == "ad-ready") m_Ad_Loaded_From = m_Now;
    return true;
}

std::string Desktop_Host::Timed(const std::string& setting, double since) const {
    if (setting.rfind("after:", 0) != 0) return setting;
    const double seconds = std::atof(setting.c_str() + 6);
    return m_Now - since >= seconds ? "YES" : "NO";
}

std::optional<std::string> Desktop_Host::Call_Static(const std::string&, const std::string& method,
                                                     const std::string&,
                                                     const std::vector<game::Host_Arg>& args) {
    const std::string call = method + "(" + Describe(args) + ")";
    const std::optional<std::string> answer = Answer(method, args);
    if (!answer) {
        eng::logf("HOST: %s", call.c_str());
        return answer;
    }
    // The game polls some questions every second: a line only when the answer changes.
    auto last = m_Last_Answer.find(call);
    if (last == m_Last_Answer.end() || last->second != *answer) {
        eng::logf("HOST: %s -> %s", call.c_str(), eng::echoed(*answer, kMostShown).c_str());
        m_Last_Answer[call] = *answer;
    }
    return answer;
}

std::optional<std::string> Desktop_Host::Answer(const std::string& method, const std::vector<game::Host_Arg>& args) {
    if (method == "CheckConsent") return Timed(m_Settings["consent"], 0);
    if (method == "isLoadinterstitialAd") return Timed(m_Settings["ad-ready"], m_Ad_Loaded_From);
    if (method == "Show_Level_call") {
        const int which = args.empty() ? -1 : std::get_if<int>(&args[0]) ? std::get<int>(args[0]) : -1;
        if (which == 0) return m_Settings["order"];
        if (which == 1) return m_Settings["ad-interval"];
        return std::string{};
    }
    if (method == "interstitialAd") {
        m_Start_Ad = true;  // shown by the next Poll, outside the game's own call
        return std::nullopt;
    }
    return std::nullopt;  // screen names, analytics, vibration, banners: logged and traced only
}

void Desktop_Host::Poll(eng::Director& director, double now) {
    m_Now = now;
    if (m_Start_Ad && !Showing_Ad()) {
        m_Start_Ad = false;
        m_Ad_Until = now + Ad_Seconds;
        director.backend().showCard("Full-screen ad", true);
        if (director.onBackground) director.onBackground();
    }
    if (Showing_Ad() && now >= m_Ad_Until) {
        m_Ad_Until = -1;
        m_Ad_Loaded_From = now;
        director.backend().showCard({}, false);
        if (director.onForeground) director.onForeground();
    }
}

}  // namespace shell
