// The pack's index of picture sizes: whatever the bytes, every size read is a picture the
// engine could decode, and every name is one line.
#include "engine/media/picture_header.h"
#include "engine/media/placeholder.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    eng::PictureSizes sizes;
    int bad = 0;
    const bool index = eng::parsePictureSizes(qbfuzz::text(data, size), sizes, bad);
    QB_CHECK(index || sizes.empty(), "sizes without an index");
    QB_CHECK(bad >= 0, "bad lines");
    for (const auto& [name, s] : sizes) {
        QB_CHECK(!name.empty() && name.find('\n') == std::string::npos, name);
        QB_CHECK(s.width >= 1 && s.width <= eng::kMostPictureSide && s.height >= 1 && s.height <= eng::kMostPictureSide,
                 name);
    }
    return 0;
}
