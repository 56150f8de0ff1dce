/*
 * Builds a whole WAV file in memory: a 44-byte header, then two bytes for each sample, low byte
 * first. The header holds the sizes, so they are worked out from the sample count before anything
 * is written.
 */
#include "wav.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scrivane::assets {
namespace {

void AppendU32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void AppendU16(QByteArray& out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

}  // namespace

QByteArray EncodeWav(const std::vector<double>& samples) {
  constexpr quint16 kChannels = 1;
  constexpr quint16 kBits = 16;
  constexpr quint16 kBlockAlign = kChannels * kBits / 8;
  const quint32 dataBytes = quint32(samples.size()) * kBlockAlign;

  QByteArray out;
  out.reserve(44 + int(dataBytes));
  out.append("RIFF");
  // This size counts what follows it: 36 more header bytes and the data. 100 samples make 200 data
  // bytes, hence 236.
  AppendU32(out, 36 + dataBytes);
  out.append("WAVE");
  out.append("fmt ");
  AppendU32(out, 16);
  AppendU16(out, 1);  // PCM
  AppendU16(out, kChannels);
  AppendU32(out, kSampleRate);
  AppendU32(out, kSampleRate * kBlockAlign);
  AppendU16(out, kBlockAlign);
  AppendU16(out, kBits);
  out.append("data");
  AppendU32(out, dataBytes);
  for (double s : samples) {
    // Scaling by 32767 keeps both ends within 16 bits: 1.0 becomes 32767 and -1.0 becomes -32767.
    const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    AppendU16(out, quint16(std::int16_t(value)));
  }
  return out;
}

}  // namespace scrivane::assets
