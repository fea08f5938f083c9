// The host's ad-interval text: the seconds read are what the C library reads as the text's
// leading whole number, when that is 0 or more and fits an int; otherwise nothing.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "screens/ad_interval.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = qbfuzz::text(data, size);
    const std::optional<int> seconds = game::Ad_Interval_From_Text(text);
    // The text up to its first NUL is what strtoll sees; a NUL cannot be part of a number.
    const std::string head = text.substr(0, text.find('\0'));
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(head.c_str(), &end, 10);
    const bool number = end != head.c_str() && errno == 0;
    std::optional<int> expected;
    if (number && n >= 0 && n <= INT_MAX) expected = static_cast<int>(n);
    // "-0" is zero seconds, as strtoll says too.
    QB_CHECK(seconds == expected, head + " -> " + (seconds ? std::to_string(*seconds) : std::string("nothing")));
    return 0;
}
