// The host a test plays: it answers host methods with texts the test sets and records every
// call, in order, for the test to read.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/host_calls.h"

namespace qbtest {

class Test_Host : public game::Host_Calls {
public:
    struct Call {
        std::string Class_Path;
        std::string Method;
        std::string Signature;
        std::vector<game::Host_Arg> Args;
    };

    std::optional<std::string> Call_Static(const std::string& class_path, const std::string& method,
                                           const std::string& signature,
                                           const std::vector<game::Host_Arg>& args) override;

    /// The text `method` answers from now on (unset methods answer nothing).
    void Reply(const std::string& method, const std::string& text) { m_Replies[method] = text; }
    void No_Reply(const std::string& method) { m_Replies.erase(method); }

    const std::vector<Call>& Calls() const { return m_Calls; }
    /// Method names called, in order.
    std::vector<std::string> Methods() const;
    int Count(const std::string& method) const;
    void Clear() { m_Calls.clear(); }

private:
    std::map<std::string, std::string> m_Replies;
    std::vector<Call> m_Calls;
};

}  // namespace qbtest
