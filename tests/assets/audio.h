// Measuring the pack's sounds as the game hears them: decoding through SDL_mixer, loudness, peaks
// and silences, and the spectral features that tell one spoken word or sound from another.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qbtest {

/// A decoded sound: the left channel, samples in -1..1, at the mixer's rate.
struct Pcm {
    int rate = 0;
    std::vector<float> samples;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

/// Decodes a file with SDL_mixer the way the game loads its sounds (the effect loader, which uses
/// the music player's decoders for mp3 and ogg), into 44.1 kHz stereo and keeps the left channel.
/// nullopt with the mixer's message in `error` when the file does not load.
std::optional<Pcm> decodeSound(const std::string& path, std::string* error = nullptr);

/// The pack's loudness measure, the one tools/assetgen/dsp.py levels to: the RMS of the 20 ms
/// blocks within 20 dB of the loudest block, in dBFS.
double loudnessDb(const Pcm& pcm);
double peakDb(const Pcm& pcm);
/// RMS of samples [from, from + count), in dBFS.
double rmsDb(const Pcm& pcm, size_t from, size_t count);

/// Seconds before the first sample, and after the last, that reaches `thresholdDb` dBFS.
double leadingSilence(const Pcm& pcm, double thresholdDb);
double trailingSilence(const Pcm& pcm, double thresholdDb);

/// Mel-cepstral coefficients 1..12 every 10 ms over the sounding part (frames within 40 dB of the
/// loudest): a level-independent picture of how a sound's spectrum moves.
using Frame = std::array<float, 12>;
std::vector<Frame> cepstra(const Pcm& pcm);

/// Dynamic-time-warping distance between two frame sequences: the mean frame distance along the
/// best alignment, so the same word said a little faster or slower stays close.
double dtwDistance(const std::vector<Frame>& a, const std::vector<Frame>& b);

/// Fundamental frequency over [from, from + count) by autocorrelation between lowHz and highHz,
/// with the normalised correlation at that period (near 1 for a clear pitch, low for noise).
struct Pitch {
    double hz = 0.0;
    double clarity = 0.0;
};
Pitch pitchOf(const Pcm& pcm, size_t from, size_t count, double lowHz, double highHz);

/// Runs a program (no shell) and returns what it wrote to standard output; nullopt when it cannot
/// start or exits with an error.
std::optional<std::string> captureOutput(const std::vector<std::string>& argv);

}  // namespace qbtest
