// The phone shell, played on a computer: the host methods the game calls, answered from the
// program's --host settings, every call traced by the bridge. Calls are logged; a question the
// game asks again and again (the consent, a loaded ad) only when its answer changes.
//
// - consent: the consent text (default "YES"); "after:S" answers "NO" until S seconds of
//   program time have passed, then "YES".
// - order: the activity order text (default empty: the built-in order).
// - ad-interval: the seconds between full-screen ads, as text (default "60").
// - ad-ready: when a full-screen ad is loaded (default "after:3"); "YES"/"NO" fixed, or
//   "after:S": S seconds after start-up, and again S seconds after each ad was shown.
// A full-screen ad covers the window with a card for two seconds while the game is in the
// background behind it (its frame loop stopped, as on a phone), then the game comes back.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "host/host_calls.h"

namespace eng {
class Director;
}

namespace shell {

class Desktop_Host : public game::Host_Calls {
public:
    /// Unknown keys are refused (false) so the program can report a bad option.
    bool Set(const std::string& key, const std::string& value);
    static bool Known_Key(const std::string& key);

    std::optional<std::string> Call_Static(const std::string& class_path, const std::string& method,
                                           const std::string& signature,
                                           const std::vector<game::Host_Arg>& args) override;

    /// Called every iteration of the program's loop with the program clock (seconds); ends a
    /// full-screen ad once its two seconds are over.
    void Poll(eng::Director& director, double now);
    bool Showing_Ad() const { return m_Ad_Until >= 0; }

    static constexpr double Ad_Seconds = 2.0;

private:
    std::string Timed(const std::string& setting, double since) const;
    /// What a call returns; nullopt for calls that only tell the shell something.
    std::optional<std::string> Answer(const std::string& method, const std::vector<game::Host_Arg>& args);

    std::map<std::string, std::string> m_Settings{
        {"consent", "YES"}, {"order", ""}, {"ad-interval", "60"}, {"ad-ready", "after:3"}};
    std::map<std::string, std::string> m_Last_Answer;  // by call and arguments, as last logged
    double m_Now = 0;
    double m_Ad_Loaded_From = 0;  // the ad-ready clock restarts after each ad
    double m_Ad_Until = -1;
    bool m_Start_Ad = false;
};

}  // namespace shell
