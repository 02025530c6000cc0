/*
 * Synthesises notes as 16-bit samples and packs sample lists into a WAV image held in a string. A
 * tune is many tones rendered one after another, and the encoder accepts either result. All share
 * one sample rate, so the header matches the pitch the samples were computed for.
 */
#include "WavWriter.h"

#include <cmath>
#include <cstdint>

namespace makecontent {

namespace {

// Low byte first, as WAV requires, whatever the host's byte order.
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

int16_t sample(double v) {
  long q = std::lround(v * 32767.0);
  if (q > 32767) q = 32767;
  if (q < -32768) q = -32768;
  return static_cast<int16_t>(q);
}

}  // namespace

std::vector<int16_t> WavWriter::tone(double seconds, double frequency, double volume) {
  size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<int16_t> out(n);
  const double kTwoPi = 6.283185307179586;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double attack = std::min(1.0, t / 0.01);
    // Dividing by the length makes any note fade to about 5% (e^-3) by its end.
    double decay = std::exp(-3.0 * t / seconds);
    double v = std::sin(kTwoPi * frequency * t) * 0.8 + std::sin(kTwoPi * frequency * 2 * t) * 0.2;
    out[i] = sample(v * attack * decay * volume);
  }
  return out;
}

std::vector<int16_t> WavWriter::tune(double seconds, double base, int seed) {
  // A pentatonic walk chosen by a fixed linear congruential sequence: the same seed, the same tune.
  static const double kSteps[] = {1.0, 1.125, 1.25, 1.5, 1.6667, 2.0};
  const double kNote = 0.25;
  size_t total = static_cast<size_t>(seconds * kRate);
  std::vector<int16_t> out;
  out.reserve(total);
  uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1u;
  while (out.size() < total) {
    state = state * 1103515245u + 12345u;
    // The upper half is used because the low bits of such a generator repeat quickly.
    double f = base * kSteps[(state >> 16) % 6];
    // Each note is 5512 samples (5512.5 truncated); the last is cut at the total.
    std::vector<int16_t> note = tone(kNote, f, 0.5);
    for (int16_t s : note) {
      if (out.size() >= total) break;
      out.push_back(s);
    }
  }
  return out;
}

std::string WavWriter::encode(const std::vector<int16_t>& samples) {
  std::string s;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  s += "RIFF";
  // The RIFF size omits its own first 8 bytes: 44 header bytes less 8 is 36.
  put32(s, 36 + dataBytes);
  s += "WAVE";
  s += "fmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, 1);  // mono
  put32(s, kRate);
  put32(s, kRate * 2);
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, dataBytes);
  for (int16_t v : samples) put16(s, static_cast<uint16_t>(v));
  return s;
}

}  // namespace makecontent
