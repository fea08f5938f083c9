/*
 * Turns an XML property list into emitter settings in two passes: the root dictionary is flattened
 * into number and string maps, then each setting is pulled out by key and range-checked. A missing
 * or unusable value falls back to its default, so a file fails as a whole only when it is not XML
 * or has no dictionary. The embedded texture is kept only after it decodes, carries the PNG
 * signature and passes the picture header check. particleFile puts a cache by name in front of the
 * parser and stores failures in it as nullptr; clearParticleFiles empties it.
 */
#include "engine/fx/particle_file.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/media/picture_header.h"

namespace eng {
namespace {

// A count up to kMostValue still passes the range check in num, so this is the limit that applies
// to maxParticles: 250000 becomes 100000.
constexpr int kMostParticles = 100000;
// No setting of a particle file is meaningful beyond this size (in its own unit); larger ones
// would overflow the float the emitter keeps, or an int made from it.
constexpr double kMostValue = 1e6;

// The root dictionary: numbers (real, integer, true/false) and strings by key.
struct Entries {
    std::unordered_map<std::string, double> numbers;
    std::unordered_map<std::string, std::string> strings;
    // Mutable because the const readers add to it. As a set it lists a key once even if it is read
    // twice, as the blend factors are for their log line.
    mutable std::set<std::string> outOfRange;  // keys whose value was replaced by the default

    /// The value of `key` when it lies in lo..hi, else `fallback` (and the key is noted).
    double checked(const char* key, double fallback, double lo, double hi) const {
        auto it = numbers.find(key);
        if (it == numbers.end()) return fallback;
        // Both bounds are inclusive. An absent key returned its fallback above without being
        // noted, so only values really present in the file end up in the warning.
        if (it->second >= lo && it->second <= hi) return it->second;
        outOfRange.insert(key);
        return fallback;
    }
    float num(const char* key, float fallback = 0) const {
        return static_cast<float>(checked(key, fallback, -kMostValue, kMostValue));
    }
    /// A whole number in lo..hi, else `fallback` (noted when present).
    int whole(const char* key, int fallback, int lo, int hi) const {
        const double v = checked(key, fallback, lo, hi);
        // The range check came first, so the cast cannot overflow an int. A value such as 0.5 is
        // in range but not whole, and is noted and replaced like one out of range.
        if (v == std::floor(v)) return static_cast<int>(v);
        outOfRange.insert(key);
        return fallback;
    }
    bool has(const char* key) const { return numbers.count(key) != 0; }
    std::string str(const char* key) const {
        auto it = strings.find(key);
        return it != strings.end() ? it->second : std::string{};
    }
};

// Fills `out` from the first dictionary, found under plist or as the root element itself. Values
// of other types, such as nested arrays, are passed over, and a repeated key keeps its last value
// of each kind.
bool readEntries(const std::string& xml, Entries& out) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict =
        plist ? plist->FirstChildElement("dict") : doc.FirstChildElement("dict");
    if (!dict) return false;
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        // The value is whatever element follows the key. If that is another key, its type matches
        // no branch below and the first key is dropped.
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        if (!v || !k->GetText()) continue;
        const std::string key = k->GetText();
        const char* type = v->Name();
        const char* text = v->GetText() ? v->GetText() : "";
        if (!std::strcmp(type, "real") || !std::strcmp(type, "integer")) {
            char* end = nullptr;
            const double d = std::strtod(text, &end);
            // Text with no leading number, or one that overflows to infinity, leaves the key
            // unset, so it later counts as missing and not as out of range. "12px" reads as 12.
            if (end != text && std::isfinite(d)) out.numbers[key] = d;
        } else if (!std::strcmp(type, "true") || !std::strcmp(type, "false")) {
            out.numbers[key] = type[0] == 't' ? 1.0 : 0.0;
        } else if (!std::strcmp(type, "string")) {
            out.strings[key] = text;
        }
    }
    return true;
}

// Shifts six bits per character into `bits` and takes a byte off whenever eight are waiting. White
// space is skipped, "=" ends the input, and any other foreign character fails the whole decode.
bool base64Decode(const std::string& in, std::string& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        // The URL variant's "-" and "_" are accepted beside the standard "+" and "/".
        if (c == '+' || c == '-') return 62;
        if (c == '/' || c == '_') return 63;
        return -1;
    };
    out.clear();
    out.reserve(in.size() * 3 / 4);
    unsigned bits = 0;
    int count = 0;
    for (char c : in) {
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        const int v = value(c);
        if (v < 0) return false;
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        // For "TWE=": T is 19 and W is 22, so bits is 19 * 64 + 22 = 1238 with count 12; count
        // drops to 4 and 1238 >> 4 gives 77, "M". The low 4 bits wait for the next character. Bits
        // already taken may stay above, since the mask removes them.
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return !out.empty();
}

// Inflates a gzip (or zlib) stream.
bool inflateAll(const std::string& in, std::string& out) {
    // Zeroed fields make zlib use its own allocator, and must be set before inflateInit2.
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // +32: gzip or zlib header
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    out.clear();
    char chunk[16384];
    int rc = Z_OK;
    // Each round fills at most one chunk. Input that ends before the stream does makes inflate
    // return Z_BUF_ERROR, which leaves the loop and counts as failure.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - zs.avail_out);
        if (out.size() > (64u << 20)) {  // no particle texture is this big
            rc = Z_DATA_ERROR;
            break;
        }
    }
    // Every way out of the loop comes through here, so zlib's state is freed on failure too.
    inflateEnd(&zs);
    return rc == Z_STREAM_END && !out.empty();
}

bool isPng(const std::string& bytes) {
    static const char sig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    return bytes.size() > 8 && std::memcmp(bytes.data(), sig, 8) == 0;
}

Varied varied(const Entries& e, const char* base, const char* variance) {
    return {e.num(base), e.num(variance)};
}

// A missing channel reads as 0, alpha included, and not as the 1 that a fresh ColorF holds. For
// the variances this means no variation.
ColorF color(const Entries& e, const std::string& prefix) {
    return {e.num((prefix + "Red").c_str()), e.num((prefix + "Green").c_str()),
            e.num((prefix + "Blue").c_str()), e.num((prefix + "Alpha").c_str())};
}

// GL blend factors as the files give them: 1 one, 770 source alpha, 771 one minus source alpha.
bool blendOf(const Entries& e, Blend& out) {
    // Naming neither factor is normal and gives alpha blending without a warning. Naming just one
    // leaves the other at 0, which matches no known pair and returns false.
    if (!e.has("blendFuncSource") && !e.has("blendFuncDestination")) {
        out = Blend::Alpha;
        return true;
    }
    // GL names its factors with 16-bit numbers.
    const int src = e.whole("blendFuncSource", 0, 0, 0xFFFF);
    const int dst = e.whole("blendFuncDestination", 0, 0, 0xFFFF);
    if (dst == 1 && (src == 770 || src == 1)) out = Blend::Additive;
    else if (dst == 771 && src == 1) out = Blend::Premultiplied;
    else if (dst == 771 && src == 770) out = Blend::Alpha;
    else {
        // `out` is set even on false, so the caller can log and carry on.
        out = Blend::Alpha;
        return false;
    }
    return true;
}

std::unordered_map<std::string, std::shared_ptr<const ParticleDef>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParticleDef>> c;
    return c;
}

}  // namespace

std::shared_ptr<ParticleDef> parseParticleFile(const std::string& name, const std::string& xml) {
    Entries e;
    if (!readEntries(xml, e)) {
        logOnce("PARTICLE:" + name, "PARTICLE: \"%s\" is not a property list", name.c_str());
        return nullptr;
    }
    auto def = std::make_shared<ParticleDef>();
    def->name = name;
    EmitterSettings* d = &def->settings;
    d->mode = e.whole("emitterType", 0, 0, 1) == 1 ? EmitterMode::Radial : EmitterMode::Gravity;
    const float most = e.num("maxParticles");
    d->maxParticles = most <= 0 ? 0 : most >= kMostParticles ? kMostParticles : static_cast<int>(most);
    d->duration = e.num("duration");
    // Any negative duration is brought to the one value that means endless.
    if (d->duration < 0) d->duration = -1;
    d->life = varied(e, "particleLifespan", "particleLifespanVariance");
    // Without a rate of its own, an emitter gets the one that keeps it full: 100 particles living
    // 2 seconds need 50 per second. A life of 0 gives rate 0 and avoids the division.
    d->emissionRate = e.has("emissionRate") ? e.num("emissionRate")
                      : d->life.base > 0   ? static_cast<float>(d->maxParticles) / d->life.base
                                           : 0.0f;
    if (d->emissionRate < 0) d->emissionRate = 0;
    d->angle = varied(e, "angle", "angleVariance");
    d->sourceVariance = {e.num("sourcePositionVariancex"), e.num("sourcePositionVariancey")};
    d->startSize = varied(e, "startParticleSize", "startParticleSizeVariance");
    d->endSize = varied(e, "finishParticleSize", "finishParticleSizeVariance");
    d->startSpin = varied(e, "rotationStart", "rotationStartVariance");
    d->endSpin = varied(e, "rotationEnd", "rotationEndVariance");
    d->startColor = color(e, "startColor");
    d->startColorVariance = color(e, "startColorVariance");
    d->endColor = color(e, "finishColor");
    d->endColorVariance = color(e, "finishColorVariance");
    d->speed = varied(e, "speed", "speedVariance");
    d->gravity = {e.num("gravityx"), e.num("gravityy")};
    d->radialAccel = varied(e, "radialAcceleration", "radialAccelVariance");
    d->tangentialAccel = varied(e, "tangentialAcceleration", "tangentialAccelVariance");
    // Particles travel from the file's maximum radius to its minimum, so "max" is the start.
    d->startRadius = varied(e, "maxRadius", "maxRadiusVariance");
    d->endRadius = varied(e, "minRadius", "minRadiusVariance");
    d->turnRate = varied(e, "rotatePerSecond", "rotatePerSecondVariance");
    if (!blendOf(e, d->blend))
        logOnce("PARTICLE:blend:" + name, "PARTICLE: \"%s\": blend %d/%d drawn as alpha blending", name.c_str(),
                e.whole("blendFuncSource", 0, 0, 0xFFFF), e.whole("blendFuncDestination", 0, 0, 0xFFFF));

    def->textureFile = e.str("textureFileName");
    const std::string embedded = e.str("textureImageData");
    if (!embedded.empty()) {
        std::string packed;
        std::string& png = def->texturePng;
        bool ok = base64Decode(embedded, packed);
        // `ok` carries the result of each step, so inflating is tried only after a good base64
        // decode, and the inflated bytes must again begin like a PNG.
        if (ok && isPng(packed)) png = std::move(packed);  // stored without compression
        else ok = ok && inflateAll(packed, png) && isPng(png);
        // A bad texture does not fail the file. Clearing the bytes lets the named picture take
        // over, as a filled texturePng would win over it.
        if (!ok) {
            png.clear();
            logOnce("PARTICLE:texture:" + name, "PARTICLE: \"%s\": broken embedded texture%s", name.c_str(),
                    def->textureFile.empty() ? "" : ", using the named picture");
        } else if (const std::string refusal =
                       pictureRefusal(readPictureHeader(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
                   !refusal.empty()) {
            // Refused by its header: decoding would first allocate all it claims.
            png.clear();
            logOnce("PARTICLE:texture:" + name, "PARTICLE: \"%s\": embedded texture refused (%s)%s", name.c_str(),
                    refusal.c_str(), def->textureFile.empty() ? "" : ", using the named picture");
        }
    }
    // Stands after the last read of a setting, because the readers add keys as they go.
    if (!e.outOfRange.empty()) {
        std::string keys;
        for (const std::string& k : e.outOfRange) keys += (keys.empty() ? "" : ", ") + k;
        logOnce("PARTICLE:range:" + name, "PARTICLE: \"%s\": out of range, the default used: %s", name.c_str(),
                keys.c_str());
    }
    return def;
}

std::shared_ptr<const ParticleDef> particleFile(const std::string& name) {
    auto& c = cache();
    auto it = c.find(name);
    if (it != c.end()) return it->second;
    std::string text;
    std::shared_ptr<const ParticleDef> def;
    if (readAsset(name, text)) def = parseParticleFile(name, text);
    else logOnce("PARTICLE:" + name, "PARTICLE: cannot read \"%s\"", name.c_str());
    // Stores nullptr as well, which the lookup above then returns as a hit.
    c.emplace(name, def);  // a failure is remembered too: the file is not read again
    return def;
}

// Definitions already handed out stay alive through their shared pointers; only later lookups
// parse again.
void clearParticleFiles() { cache().clear(); }

}  // namespace eng
