// Picture headers (PNG, JPEG): whatever the bytes, the size read is one the header holds, and
// anything the engine would decode is within the largest picture.
#include "engine/media/picture_header.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const eng::PictureHeader h = eng::readPictureHeader(data, size);
    const std::string refusal = eng::pictureRefusal(h);
    if (h.kind == eng::PictureKind::Unknown) {
        QB_CHECK(h.width == 0 && h.height == 0 && !refusal.empty(), "an unknown picture with a size");
        return 0;
    }
    QB_CHECK(h.width > 0 && h.height > 0, std::to_string(h.width) + "x" + std::to_string(h.height));
    const bool fits = h.width <= eng::kMostPictureSide && h.height <= eng::kMostPictureSide;
    QB_CHECK(refusal.empty() == fits, refusal);
    return 0;
}
