// Sound measurements of the pack tests (see audio.h).
#include "tests/assets/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <numbers>

// Decodes audio files to one channel of floats and derives levels, silences, spectral frames and
// pitch from them, and also runs command-line programs for their output. decodeSound opens the
// mixer on first use and fills a Pcm, which the measuring functions then read without changing it.
// cepstra turns a Pcm into frames through fft, and dtwDistance compares two such frame lists.
// Levels share a floor of -200 dB, so silence gives a finite number instead of minus infinity.
// captureOutput stands apart from the sound path and shares no state with it.
extern char** environ;

namespace qbtest {
namespace {

constexpr int kRate = 44100;

// The mixer stays open for the whole test program, as it does for the game.
bool mixerOpen() {
    // The static initialiser runs once, so a failed open is remembered too and later calls return
    // false without retrying.
    static const bool open = [] {
        // The hint must come before the audio subsystem starts, since SDL picks its driver then;
        // the dummy driver needs no sound device.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        return Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }();
    return open;
}

double toDb(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0; }

// In-place radix-2 transform without scaling. The size must be a power of two, because both the
// reordering and the doubling passes rely on it; cepstra passes 1024.
void fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting as i does but from the top bit
    // down. For n = 8, index 1 (001) swaps with 4 (100); testing i < j keeps a pair from being
    // swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into transforms of len, with w stepping
    // round the unit circle by one len-th of a turn.
    for (size_t len = 2; len <= n; len <<= 1) {
        const float ang = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> step(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f, 0.0f);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

std::optional<Pcm> decodeSound(const std::string& path, std::string* error) {
    if (!mixerOpen()) {
        if (error) *error = std::string("mixer: ") + Mix_GetError();
        return std::nullopt;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // The byte arithmetic below holds only for 16-bit native samples, so any other format is
    // refused before a file is loaded.
    if (format != AUDIO_S16SYS || channels < 1) {
        if (error) *error = "mixer opened in an unexpected format";
        return std::nullopt;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (error) *error = Mix_GetError();
        return std::nullopt;
    }
    Pcm pcm;
    pcm.rate = freq;
    // alen counts bytes, and one frame holds two bytes per channel: in stereo, 176400 bytes make
    // 44100 frames.
    const size_t frames = chunk->alen / (2u * static_cast<unsigned>(channels));
    pcm.samples.resize(frames);
    for (size_t k = 0; k < frames; ++k) {
        Sint16 v;
        // The step of a whole frame lands on the first channel's sample each time; memcpy reads it
        // from the byte buffer without alignment or aliasing trouble.
        std::memcpy(&v, chunk->abuf + k * 2u * static_cast<unsigned>(channels), sizeof v);
        pcm.samples[k] = static_cast<float>(v) / 32768.0f;
    }
    Mix_FreeChunk(chunk);
    return pcm;
}

double rmsDb(const Pcm& pcm, size_t from, size_t count) {
    // Clamping from first keeps the subtraction on the next line from wrapping below zero, so a
    // range past the end shrinks or becomes empty.
    from = std::min(from, pcm.samples.size());
    count = std::min(count, pcm.samples.size() - from);
    if (count == 0) return -200.0;
    double sum = 0.0;
    for (size_t k = from; k < from + count; ++k) sum += static_cast<double>(pcm.samples[k]) * pcm.samples[k];
    // The mean square is a power, hence 10 rather than 20 times the logarithm; the 1e-20 minimum
    // corresponds to -200 dB.
    return 10.0 * std::log10(std::max(sum / static_cast<double>(count), 1e-20));
}

double loudnessDb(const Pcm& pcm) {
    // 882 samples at 44100 Hz. A rate too low for one sample per block gives 0, which the loop
    // condition checks because k would otherwise never advance.
    const size_t block = static_cast<size_t>(pcm.rate * 0.02);
    std::vector<double> powers;
    for (size_t k = 0; block && k + block <= pcm.samples.size(); k += block) {
        double sum = 0.0;
        for (size_t j = k; j < k + block; ++j) sum += static_cast<double>(pcm.samples[j]) * pcm.samples[j];
        powers.push_back(sum / static_cast<double>(block));
    }
    // A sound shorter than one block is measured whole; in longer sounds an incomplete last block
    // is left out.
    if (powers.empty()) return rmsDb(pcm, 0, pcm.samples.size());
    // The cut is relative to the loudest block, so pauses do not pull the result down. With a top
    // power of 0.04, blocks under 0.0004 are skipped.
    const double top = *std::max_element(powers.begin(), powers.end());
    if (top <= 0) return -200.0;
    double sum = 0.0;
    int kept = 0;
    for (double p : powers)
        if (p >= top * 0.01) {  // within 20 dB
            sum += p;
            ++kept;
        }
    return 10.0 * std::log10(sum / kept);
}

double peakDb(const Pcm& pcm) {
    float top = 0.0f;
    for (float v : pcm.samples) top = std::max(top, std::fabs(v));
    return toDb(top);
}

double leadingSilence(const Pcm& pcm, double thresholdDb) {
    // Converts decibels to an amplitude, so -40 becomes 0.01. If no sample reaches it, the whole
    // length counts as silence.
    const float thr = static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
    for (size_t k = 0; k < pcm.samples.size(); ++k)
        if (std::fabs(pcm.samples[k]) >= thr) return static_cast<double>(k) / pcm.rate;
    return pcm.seconds();
}

double trailingSilence(const Pcm& pcm, double thresholdDb) {
    const float thr = static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
    // The decrement inside the test lets the unsigned index reach 0 and stop. With 10 samples and
    // the last loud one at index 7, two samples follow it.
    for (size_t k = pcm.samples.size(); k-- > 0;)
        if (std::fabs(pcm.samples[k]) >= thr) return static_cast<double>(pcm.samples.size() - 1 - k) / pcm.rate;
    return pcm.seconds();
}

// Windows of 1024 samples go through fft, are summed into 26 mel bands, and the logarithms of
// those bands are reduced to 12 cosine coefficients. Input shorter than one window gives an empty
// list.
std::vector<Frame> cepstra(const Pcm& pcm) {
    constexpr size_t kSize = 1024;
    constexpr int kBands = 26;
    const size_t hop = static_cast<size_t>(pcm.rate / 100);
    auto mel = [](double hz) { return 2595.0 * std::log10(1.0 + hz / 700.0); };
    auto hzOf = [](double m) { return 700.0 * (std::pow(10.0, m / 2595.0) - 1.0); };
    // triangular bands evenly spaced in mel from 100 Hz to 8 kHz, as FFT bin edges
    std::array<double, kBands + 2> edges{};
    // Band b rises from edge b to a peak at b + 1 and falls to b + 2, so 26 overlapping bands need
    // 28 edges.
    for (int b = 0; b < kBands + 2; ++b)
        edges[b] = hzOf(mel(100.0) + (mel(8000.0) - mel(100.0)) * b / (kBands + 1)) * kSize / pcm.rate;
    std::vector<std::array<double, kBands>> logBands;
    std::vector<double> energy;
    std::vector<std::complex<float>> buf(kSize);
    for (size_t at = 0; at + kSize <= pcm.samples.size(); at += hop) {
        for (size_t k = 0; k < kSize; ++k) {
            // The Hann window fades both ends of the block to zero, which limits leakage of strong
            // tones into distant bins.
            const float w = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * k / (kSize - 1));
            buf[k] = {pcm.samples[at + k] * w, 0.0f};
        }
        fft(buf);
        std::array<double, kBands> bands{};
        double total = 0.0;
        for (int b = 0; b < kBands; ++b) {
            // Rounding the lower edge down can include a bin just outside the triangle; its weight
            // is negative and the w > 0 test drops it.
            for (size_t k = static_cast<size_t>(edges[b]); k <= static_cast<size_t>(edges[b + 2]) && k < kSize / 2; ++k) {
                const double x = static_cast<double>(k);
                const double w = x < edges[b + 1] ? (x - edges[b]) / (edges[b + 1] - edges[b])
                                                  : (edges[b + 2] - x) / (edges[b + 2] - edges[b + 1]);
                if (w > 0) bands[b] += w * std::norm(buf[k]);
            }
            total += bands[b];
            // The small offset keeps an empty band from giving log(0). The total above is taken
            // before the logarithm because the trimming compares linear energy.
            bands[b] = std::log(bands[b] + 1e-10);
        }
        logBands.push_back(bands);
        energy.push_back(total);
    }
    std::vector<Frame> out;
    if (energy.empty()) return out;
    const double top = *std::max_element(energy.begin(), energy.end());
    // Energies are powers, so the factor 1e-4 is 40 dB. Only the ends are trimmed, quiet frames in
    // between stay, and at least one frame is left.
    size_t first = 0, last = energy.size() - 1;
    while (first < last && energy[first] < top * 1e-4) ++first;
    while (last > first && energy[last] < top * 1e-4) --last;
    for (size_t f = first; f <= last; ++f) {
        Frame c{};
        // Starting at q = 1 leaves out the constant term. A gain adds about the same amount to
        // every log band, and these cosines cancel it.
        for (size_t q = 1; q <= c.size(); ++q) {
            double sum = 0.0;
            for (int b = 0; b < kBands; ++b) sum += logBands[f][b] * std::cos(std::numbers::pi * q * (b + 0.5) / kBands);
            c[q - 1] = static_cast<float>(sum);
        }
        out.push_back(c);
    }
    return out;
}

double dtwDistance(const std::vector<Frame>& a, const std::vector<Frame>& b) {
    if (a.empty() || b.empty()) return std::numeric_limits<double>::infinity();
    const size_t n = a.size(), m = b.size();
    const double inf = std::numeric_limits<double>::infinity();
    // Two rows are enough, since each cell looks only at its left, upper and diagonal neighbours.
    std::vector<double> prev(m + 1, inf), cur(m + 1, inf);
    prev[0] = 0.0;
    for (size_t i = 1; i <= n; ++i) {
        // After the first swap this row holds the starting 0; resetting it forces each alignment
        // to begin at the first frame of both sequences.
        cur[0] = inf;
        for (size_t j = 1; j <= m; ++j) {
            double d = 0.0;
            for (size_t q = 0; q < a[i - 1].size(); ++q) {
                const double e = a[i - 1][q] - b[j - 1][q];
                d += e * e;
            }
            cur[j] = std::sqrt(d) + std::min({prev[j], cur[j - 1], prev[j - 1]});
        }
        std::swap(prev, cur);
    }
    // The last swap left the finished row in prev. Dividing by n + m keeps long sequences
    // comparable with short ones; identical ones give 0.
    return prev[m] / static_cast<double>(n + m);
}

Pitch pitchOf(const Pcm& pcm, size_t from, size_t count, double lowHz, double highHz) {
    Pitch best;
    // A high frequency means a short lag: at 44100 Hz, 80 to 400 Hz gives lags 551 down to 110.
    const size_t minLag = static_cast<size_t>(pcm.rate / highHz), maxLag = static_cast<size_t>(pcm.rate / lowHz);
    // The largest lag read is maxLag + 1, the right neighbour needed by the peak test. Without
    // enough samples for it, the result stays at zero pitch and zero clarity.
    if (from + count + maxLag + 1 > pcm.samples.size()) return best;
    const float* x = pcm.samples.data() + from;
    std::vector<double> r(maxLag + 2, 0.0);
    double e0 = 0.0;
    for (size_t k = 0; k < count; ++k) e0 += static_cast<double>(x[k]) * x[k];
    for (size_t lag = minLag; lag <= maxLag + 1; ++lag) {
        double c = 0.0, e1 = 0.0;
        for (size_t k = 0; k < count; ++k) {
            c += static_cast<double>(x[k]) * x[k + lag];
            e1 += static_cast<double>(x[k + lag]) * x[k + lag];
        }
        // Dividing by both energies makes the value independent of level, also when the sound
        // fades between the two windows.
        r[lag] = e0 > 0 && e1 > 0 ? c / std::sqrt(e0 * e1) : 0.0;
    }
    // the first strong peak, so a period's double does not win over the period itself
    const double top = *std::max_element(r.begin() + static_cast<long>(minLag), r.end());
    // Starting one past minLag keeps r[lag - 1] a computed value. In pure silence all correlations
    // are 0 and the first lag passes, so hz means something only together with clarity.
    for (size_t lag = minLag + 1; lag <= maxLag; ++lag) {
        if (r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1] && r[lag] >= 0.9 * top) {
            // parabolic interpolation between samples
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            // Fits a parabola through three points: 0.8, 1.0 and 0.9 give den = -0.3 and a shift
            // of about +0.17 samples towards the higher neighbour.
            const double den = a - 2 * b + c;
            const double shift = den != 0 ? 0.5 * (a - c) / den : 0.0;
            best.hz = pcm.rate / (static_cast<double>(lag) + shift);
            best.clarity = b;
            break;
        }
    }
    return best;
}

std::optional<std::string> captureOutput(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    // The spawn call wants mutable char pointers, so they point into this copy, which must outlive
    // the call and not be resized.
    std::vector<std::string> store = argv;
    std::vector<char*> args;
    for (std::string& a : store) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    posix_spawn_file_actions_adddup2(&files, fds[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // The parent's write end has to be closed before reading, or read would wait for an end of
    // file that never comes.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        // Output is drained before waitpid; waiting first could hang once the child fills the pipe
        // and blocks.
        for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(got));
    }
    close(fds[0]);
    if (rc != 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace qbtest
