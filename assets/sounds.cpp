#include "sounds.h"

#include "wav.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace scrivane::assets {
namespace {

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(std::size_t(std::lround(seconds * kSampleRate)), 0.0); }

double Time(std::size_t i) { return double(i) / kSampleRate; }

// A struck note from `start` on: a fast attack, then an exponential decay;
// `partials` are (frequency ratio, level) pairs over the fundamental.
void AddStruckNote(Samples& out, double start, double frequency, double level, double decay,
                   std::initializer_list<std::pair<double, double>> partials) {
  const double attack = 0.004;
  for (std::size_t i = std::size_t(start * kSampleRate); i < out.size(); ++i) {
    const double t = Time(i) - start;
    const double envelope = std::min(1.0, t / attack) * std::exp(-decay * t);
    double wave = 0;
    for (const auto& [ratio, partLevel] : partials) {
      // Upper partials fade faster, as a bell's do.
      wave += partLevel * std::exp(-decay * (ratio - 1.0) * 0.5 * t) * std::sin(2 * M_PI * frequency * ratio * t);
    }
    out[i] += level * envelope * wave;
  }
}

// A held tone between `start` and `end` with soft edges.
void AddHeldTone(Samples& out, double start, double end, double frequency, double level) {
  const double edge = 0.015;
  const std::size_t first = std::size_t(start * kSampleRate);
  const std::size_t last = std::min(out.size(), std::size_t(end * kSampleRate));
  for (std::size_t i = first; i < last; ++i) {
    const double t = Time(i) - start;
    const double envelope = std::min({1.0, t / edge, (end - Time(i)) / edge});
    const double wave = std::sin(2 * M_PI * frequency * t) + 0.25 * std::sin(2 * M_PI * 3 * frequency * t);
    out[i] += level * envelope * wave;
  }
}

// Brings the last `seconds` down to silence, so the sound ends without a click.
void FadeOut(Samples& out, double seconds) {
  const std::size_t length = std::min(out.size(), std::size_t(seconds * kSampleRate));
  for (std::size_t k = 0; k < length; ++k) out[out.size() - 1 - k] *= double(k) / length;
}

}  // namespace

QByteArray SplashChime() {
  Samples out = Silence(1.0);
  const double notes[] = {523.25, 659.26, 783.99, 1046.50};  // C E G C
  for (int n = 0; n < 4; ++n) {
    AddStruckNote(out, 0.12 * n, notes[n], 0.085, 3.2, {{1.0, 1.0}, {2.0, 0.3}, {3.01, 0.08}});
  }
  FadeOut(out, 0.12);
  return EncodeWav(out);
}

QByteArray Buzz() {
  // Every component makes a whole number of cycles in the half second, so
  // the end runs straight into the start when the sound loops.
  Samples out = Silence(0.5);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double hum =
        std::sin(2 * M_PI * 110 * t) + 0.35 * std::sin(2 * M_PI * 220 * t) + 0.12 * std::sin(2 * M_PI * 330 * t);
    const double swell = 1.0 + 0.2 * std::sin(2 * M_PI * 4 * t);
    out[i] = 0.09 * swell * hum;
  }
  return EncodeWav(out);
}

QByteArray Slam() {
  Samples out = Silence(0.2);
  double phase = 0;
  double noise = 0;
  std::uint32_t seed = 0x5C41u;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    // A low body that falls in pitch, and a soft knock of filtered noise.
    const double frequency = 55 + 85 * std::exp(-t * 30);
    phase += 2 * M_PI * frequency / kSampleRate;
    const double body = std::sin(phase) * std::exp(-t * 22);
    seed = seed * 1664525u + 1013904223u;
    const double white = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
    noise += 0.18 * (white - noise);
    const double attack = std::min(1.0, t / 0.002);
    out[i] = attack * (0.3 * body + 0.4 * noise * std::exp(-t * 160));
  }
  FadeOut(out, 0.02);
  return EncodeWav(out);
}

QByteArray ErrorAlert() {
  Samples out = Silence(0.4);
  AddHeldTone(out, 0.0, 0.18, 392.0, 0.15);
  AddHeldTone(out, 0.2, 0.4, 293.66, 0.15);
  return EncodeWav(out);
}

QByteArray SaveDone() {
  Samples out = Silence(0.3);
  AddStruckNote(out, 0.0, 1318.51, 0.22, 11.0, {{1.0, 1.0}, {2.0, 0.25}, {2.99, 0.06}});
  FadeOut(out, 0.03);
  return EncodeWav(out);
}

}  // namespace scrivane::assets
