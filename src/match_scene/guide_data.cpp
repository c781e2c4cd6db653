/*
 * Holds the navigator's hint table and picks the hint for the local hand. HandHint returns only an
 * id; Get turns an id into its row, and the row's GetText picks the line for a voice pattern. The
 * repeat check keeps no state here: the caller owns the two last-hint variables and passes them in
 * on each call.
 */
#include "match_scene/guide_data.h"

#include "app/const_language.h"
#include "match/dobon_const.h"

namespace dobon::match_scene {
namespace {

using app::ConstLanguage;
constexpr int32_t A = 1;
constexpr int32_t B = 2;

// Gives both voice patterns the same line. Row 55 is written out in full because its two lines
// differ.
GuideData::Guide Hint(int32_t id, int32_t image, bool always, std::string_view text) {
  return {id, image, {text, text}, always};
}

}  // namespace

// Pattern 1 reads index 0 and pattern 2 index 1; pattern 3 would be index 2, past the end, and
// gives an empty line.
std::string_view GuideData::Guide::GetText(int voicePattern) const {
  if (voicePattern <= 0) return {};
  const std::size_t i = static_cast<std::size_t>(voicePattern - 1);
  if (i >= text.size()) return {};
  return text[i];
}

const std::vector<GuideData::Guide>& GuideData::guideTable() {
  // Built once on the first call and kept until the program ends, so the row pointers that Get
  // returns stay valid.
  static const std::vector<Guide> table = {
      Hint(4, A, true, ConstLanguage::Guide04),
      Hint(5, A, true, ConstLanguage::Guide05),
      Hint(52, A, true, ConstLanguage::Guide52),
      Hint(53, A, true, ConstLanguage::Guide53),
      Hint(54, A, true, ConstLanguage::Guide54),
      {55, A, {ConstLanguage::Guide55A, ConstLanguage::Guide55B}, true},
      Hint(56, A, true, ConstLanguage::Guide56),
      Hint(57, A, true, ConstLanguage::Guide57),
      Hint(58, A, true, ConstLanguage::Guide58),
      Hint(59, A, true, ConstLanguage::Guide59),
      Hint(60, A, true, ConstLanguage::Guide60),
      Hint(61, A, true, ConstLanguage::Guide61),
      Hint(62, A, true, ConstLanguage::Guide62),
      Hint(63, A, true, ConstLanguage::Guide63),
      Hint(64, A, true, ConstLanguage::Guide64),
      Hint(65, A, true, ConstLanguage::Guide65),
      Hint(66, A, true, ConstLanguage::Guide66),
      Hint(67, A, true, ConstLanguage::Guide67),
      Hint(68, A, true, ConstLanguage::Guide68),
      Hint(69, A, true, ConstLanguage::Guide69),
      Hint(70, B, true, ConstLanguage::Guide70),
      Hint(71, B, true, ConstLanguage::Guide71),
      Hint(72, A, false, ConstLanguage::Guide72),
      Hint(73, A, false, ConstLanguage::Guide73),
      Hint(74, A, false, ConstLanguage::Guide74),
      Hint(75, A, false, ConstLanguage::Guide75),
      Hint(76, B, true, ConstLanguage::Guide76),
      Hint(77, A, true, ConstLanguage::Guide77),
      Hint(78, A, true, ConstLanguage::Guide78),
      Hint(79, A, false, ConstLanguage::Guide79),
      Hint(80, A, false, ConstLanguage::Guide80),
      Hint(81, A, false, ConstLanguage::Guide81),
      Hint(82, A, false, ConstLanguage::Guide82),
      Hint(83, A, false, ConstLanguage::Guide83),
      Hint(84, A, false, ConstLanguage::Guide84),
      Hint(85, A, false, ConstLanguage::Guide85),
      Hint(86, A, false, ConstLanguage::Guide86),
      Hint(87, A, false, ConstLanguage::Guide87),
      Hint(88, A, false, ConstLanguage::Guide88),
      Hint(89, A, false, ConstLanguage::Guide89),
      Hint(90, A, false, ConstLanguage::Guide90),
      Hint(91, A, false, ConstLanguage::Guide91),
      Hint(92, A, false, ConstLanguage::Guide92),
      Hint(93, A, false, ConstLanguage::Guide93),
      Hint(94, B, false, ConstLanguage::Guide94),
      Hint(95, B, false, ConstLanguage::Guide95),
      Hint(99, A, false, ConstLanguage::Guide99),
  };
  return table;
}

// Works out two candidates: s from the situation and t from the hand size. A non-zero s wins; t is
// used only while s is 0.
int GuideData::HandHint(std::span<const int32_t> playable, std::size_t n, int& lastGuideId,
                        int& lastTebanGuideId) {
  using match::DobonConst;
  int s = 0;
  if (playable.empty()) {
    s = n == 1 ? 95 : 94;
  } else {
    // Flags are gathered over all playable cards first, so card order does not matter: 3 beats 2,
    // then jack, then queen. The 8 counts only when it is the sole playable card.
    bool two = false, three = false, jack = false, queen = false;
    for (int32_t id : playable) {
      const int32_t number = DobonConst::GetCardNum(id);
      two |= number == DobonConst::NUMBER_2;
      three |= number == DobonConst::NUMBER_3;
      jack |= number == DobonConst::NUMBER_J;
      queen |= number == DobonConst::NUMBER_Q;
    }
    if (two || three)
      s = three ? 82 : 81;
    else if (jack)
      s = 79;
    else if (queen)
      s = 80;
    else if (playable.size() == 1 && DobonConst::GetCardNum(playable[0]) == DobonConst::NUMBER_8)
      s = 83;
    // Replaces whatever the special cards chose: one playable 3 as the last card gives 93, not 82.
    if (n == 1) s = 93;
  }
  int t = 0;
  // From 11 cards on, the size overwrites s itself and so beats every situation; smaller sizes
  // only fill t.
  if (n >= 11)
    s = 99;
  else if (n >= 8)
    t = 86;
  else if (n >= 6)
    t = 91;
  else if (n == 5)
    t = 90;
  else if (n == 4)
    t = 87;
  else if (n == 3)
    t = 92;
  else if (n == 2)
    t = 89;
  // Compares s alone. With an ordinary hand of five, s is 0 and t is 90: the first call stores 0
  // and returns 90, the second finds 0 again and returns -1.
  if (s == lastGuideId) return -1;
  lastGuideId = s;
  if (s == 0 && t != 0) {
    // lastTebanGuideId outlives a reset of lastGuideId by the caller, which is how a size hint
    // repeated on the next turn becomes 0.
    if (t == lastTebanGuideId) return 0;
    lastTebanGuideId = t;
    return t;
  }
  return s;
}

const GuideData::Guide* GuideData::Get(int32_t id) {
  for (const Guide& g : guideTable())
    if (g.id == id) return &g;
  return nullptr;
}

}  // namespace dobon::match_scene
