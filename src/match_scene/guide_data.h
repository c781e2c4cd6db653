#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dobon::match_scene {

// The guide navigator's fixed table of hints: picture, line (one per voice pattern), whether
// the voice plays with the navigator switched off. The hint id is also the voice id.
class GuideData {
 public:
  struct Guide {
    int32_t id = 0;
    int32_t image = 1;  // 1 picture A, 2 picture B
    std::array<std::string_view, 2> text;
    bool always = false;
    // The line for a voice pattern (1 or 2); empty for 0 or less.
    std::string_view GetText(int voicePattern) const;
  };

  static const std::vector<Guide>& guideTable();
  // The hint for the local hand when its card choice opens: the situation (playable special
  // cards, no card, a last card, a burst coming) before the hand size, and no line twice in a
  // row. The hint to say; 0 for the default hint; -1 when nothing changes.
  static int HandHint(std::span<const int32_t> playable, std::size_t handSize, int& lastGuideId,
                      int& lastTebanGuideId);
  // The first hint with that id; null when none.
  static const Guide* Get(int32_t id);
};

}  // namespace dobon::match_scene
