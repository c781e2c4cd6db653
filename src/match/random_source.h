#pragma once

#include <cstdint>

namespace dobon::match {

// Seedable random source for shuffles and computer choices. Its own generator (SplitMix64
// seeding xoshiro256**) and its own unbiased range reduction keep a seed's sequence the same on
// every platform, so a traced match can be replayed.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0);

  void Seed(uint64_t seed);
  uint64_t Next();
  // Uniform in [0, bound); bound > 0.
  uint32_t Below(uint32_t bound);
  // Uniform in [lo, hi], both inclusive.
  int32_t Range(int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(Below(static_cast<uint32_t>(hi - lo) + 1));
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t s_[4];
};

}  // namespace dobon::match
