#pragma once

#include <QByteArray>

#include <vector>

namespace scrivane::assets {

constexpr int kSampleRate = 22050;

// A RIFF WAV file, PCM 16-bit mono at kSampleRate, of samples in -1 .. 1
// (anything beyond is clipped).
QByteArray EncodeWav(const std::vector<double>& samples);

}  // namespace scrivane::assets
