// The one way the game reaches the phone shell: look up a static method of a host class by
// class path, name and signature, call it with a few arguments, get nothing or a text back.
// Three implementations: the JNI host (a phone, or a JVM in tests), the desktop host of the
// desktop program, and the test host. A method the host lacks is a no-op (or no text).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

using Host_Arg = std::variant<int, std::string>;

class Host_Calls {
public:
    virtual ~Host_Calls() = default;
    /// Calls `method` (JNI `signature`) on `class_path`. The text a String-returning method gave,
    /// or nothing when the method is missing, returns void or returned null.
    virtual std::optional<std::string> Call_Static(const std::string& class_path, const std::string& method,
                                                   const std::string& signature,
                                                   const std::vector<Host_Arg>& args) = 0;
};

/// A host that offers no method at all (the default until a shell installs one).
class No_Host : public Host_Calls {
public:
    std::optional<std::string> Call_Static(const std::string&, const std::string&, const std::string&,
                                           const std::vector<Host_Arg>&) override {
        return std::nullopt;
    }
};

void Set_Host(Host_Calls* host);  // nullptr: back to No_Host
Host_Calls& Host();

}  // namespace game
