// Skeletons (NAME.json and NAME.atlas; the input holds both, split at its first NUL byte):
// whatever the bytes, a parsed skeleton only points at what it holds, its numbers are finite
// and its keys come in time order, which is what the skeleton node relies on.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/fx/skeleton_data.h"
#include "fuzz/fuzz_check.h"

namespace {

// Passes an empty list. Equal neighbouring times are allowed, a step back is not: 0, 1, 1, 2
// passes and 0, 2, 1 fails. The finite test also keeps NaN out of the order comparison.
template <class K>
void checkKeys(const std::vector<K>& keys, float duration) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        QB_CHECK(std::isfinite(keys[i].time) && keys[i].time <= duration, std::to_string(keys[i].time));
        if (i > 0) QB_CHECK(keys[i - 1].time <= keys[i].time, "keys out of order");
    }
}

bool finite(eng::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

// Splits the input, parses both halves and then walks the result from bones to slots to
// animations, so each index is checked against a list whose size is already known.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    eng::resetLogOnce();
    const std::string all = qbfuzz::text(data, size);
    const std::size_t cut = all.find('\0');
    // Without a NUL, cut is npos and the whole input becomes the JSON.
    const std::string json = all.substr(0, cut);
    // The stand-by atlas lets an input without a NUL still reach the parser with a page. Only the
    // first NUL splits, so later ones stay in the atlas text.
    const std::string atlas = cut == std::string::npos ? "Fuzz.png\nsize: 64,64\n" : all.substr(cut + 1);
    const auto skeleton = eng::parseSkeleton("Fuzz", json, atlas);
    if (!skeleton) return 0;
    const int bones = static_cast<int>(skeleton->bones.size());
    const int pages = static_cast<int>(skeleton->pages.size());
    QB_CHECK(bones > 0, "a skeleton without bones");
    for (int i = 0; i < bones; ++i) {
        const eng::BoneData& b = skeleton->bones[static_cast<std::size_t>(i)];
        // A parent must come earlier in the list, so one forward pass meets parents before their
        // children and no cycle can form. Bone 0 can therefore only have -1.
        QB_CHECK(b.parent >= -1 && b.parent < i, "a bone's parent after it");
        QB_CHECK(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.rotation) && std::isfinite(b.scaleX) &&
                     std::isfinite(b.scaleY) && std::isfinite(b.length),
                 b.name);
    }
    for (const eng::SlotData& s : skeleton->slots) {
        QB_CHECK(s.bone >= 0 && s.bone < bones, "a slot's bone");
        // -1 is accepted beside real indices; for a slot with an empty attachment list it is the
        // only value that passes.
        QB_CHECK(s.attachment >= -1 && s.attachment < static_cast<int>(s.attachments.size()), "a slot's attachment");
        for (const eng::AttachmentData& a : s.attachments) {
            QB_CHECK(a.page >= -1 && a.page < pages, "an attachment's page");
            for (int k = 0; k < 4; ++k) QB_CHECK(finite(a.corners[k]) && finite(a.uv[k]), a.name);
        }
    }
    for (const eng::AnimationData& anim : skeleton->animations) {
        // A duration of 0 is valid, and then no key may have a time above 0.
        QB_CHECK(std::isfinite(anim.duration) && anim.duration >= 0, anim.name);
        for (const eng::BoneTimelines& t : anim.bones) {
            QB_CHECK(t.bone >= 0 && t.bone < bones, "a timeline's bone");
            checkKeys(t.rotate, anim.duration);
            checkKeys(t.translate, anim.duration);
            checkKeys(t.scale, anim.duration);
        }
        for (const eng::SlotTimelines& t : anim.slots) {
            // Must hold before the next line uses the number to index the slots.
            QB_CHECK(t.slot >= 0 && t.slot < static_cast<int>(skeleton->slots.size()), "a timeline's slot");
            // Attachment keys are measured against the list of the slot this timeline drives, not
            // against a list shared by all slots.
            const int shown = static_cast<int>(skeleton->slots[static_cast<std::size_t>(t.slot)].attachments.size());
            for (const eng::AttachmentKey& k : t.attachment)
                QB_CHECK(k.attachment >= -1 && k.attachment < shown, "an attachment key");
            checkKeys(t.attachment, anim.duration);
            checkKeys(t.color, anim.duration);
        }
    }
    return 0;
}
