#pragma once

#include <string>
#include <vector>

namespace makecontent {

// 16-bit mono PCM WAV files of generated tones: effects are short notes with a soft attack
// and decay, music is a little looping tune. SDL_mixer recognises WAV by its header, so the
// names the game uses for mp3 files may hold these too.
class WavWriter {
 public:
  static constexpr int kRate = 22050;

  static std::vector<int16_t> tone(double seconds, double frequency, double volume);
  static std::vector<int16_t> tune(double seconds, double baseFrequency, int seed);
  static std::string encode(const std::vector<int16_t>& samples);
};

}  // namespace makecontent
