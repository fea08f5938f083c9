/*
 * Records each host call before looking up its answer by method name alone, so unanswered calls
 * are counted too and class path and signature have no effect on the reply.
 */
#include "tests/support/test_host.h"

namespace qbtest {

std::optional<std::string> Test_Host::Call_Static(const std::string& class_path, const std::string& method,
                                                  const std::string& signature,
                                                  const std::vector<game::Host_Arg>& args) {
    m_Calls.push_back({class_path, method, signature, args});
    auto it = m_Replies.find(method);
    // No reply set differs from a reply set to empty text.
    if (it == m_Replies.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Test_Host::Methods() const {
    std::vector<std::string> out;
    for (const Call& c : m_Calls) out.push_back(c.Method);
    return out;
}

int Test_Host::Count(const std::string& method) const {
    int n = 0;
    for (const Call& c : m_Calls) n += c.Method == method;
    return n;
}

}  // namespace qbtest
