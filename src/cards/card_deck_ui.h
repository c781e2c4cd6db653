#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/records/card_records.h"
#include "cards/deck_slot_item_ui.h"
#include "cards/support_total.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::cards {

// The deck editor of the collection page: one deck of the working copy at a time, its five
// slots, the favourite member, the deck number and the support total with its golden colour
// and crown. The player steps through the decks, taps a slot to make its card the favourite,
// holds one for the card's details and opens the automatic proposal. It never talks to the
// game server.
class CardDeckUI : public engine::Component {
 public:
  using OnChangeDeckIdDelegate = std::function<void(std::int32_t)>;
  using OnCardLongTapDelegate = std::function<void(std::shared_ptr<app::userIdolCard>)>;

  static constexpr std::int32_t voiceId = 17;
  static constexpr float showCrownNum = SupportTotal::showCrownNum;
  static constexpr float changeTextNum = SupportTotal::changeTextNum;
  static constexpr float kCrownDelaySec = 0.5f;

  // Scene data.
  engine::WeakRef<engine::Text> txtDeckMax;
  engine::WeakRef<engine::Text> txtDeckNow;
  std::string slotTemplate = "CardDeckItemUI";
  std::array<engine::WeakRef<engine::GameObject>, 5> goDeckItemUINode;
  engine::WeakRef<engine::Text> txtOshiMemberName;
  engine::WeakRef<engine::GameObject> goCrown;
  engine::WeakRef<engine::Text> txtTotalPctg;
  engine::WeakRef<engine::Text> txtPercent;
  engine::WeakRef<engine::GameObject> goAutoDeckBtn;
  std::string autoDeckTemplate = "AutoCardDeck";
  engine::Color colSilver{0.85f, 0.85f, 0.9f, 1.0f};
  engine::Color colGolden{1.0f, 0.84f, 0.0f, 1.0f};

  // State.
  std::vector<engine::WeakRef<CardDeckItemUI>> deckCards;
  std::shared_ptr<app::userIdolCardDeck> selectDeck;
  std::int32_t deckId = 0;  // position in the working copy, from 0
  struct OshiData {
    std::int64_t serialNo = 0;
    std::int32_t memberId = 0;
  } oshiData;
  OnChangeDeckIdDelegate onChangeDeckId;
  OnCardLongTapDelegate onCardLongTap;
  std::int32_t goodsBonus = SupportTotal::kBaseBonus;
  std::int32_t deckMaxCnt = 0;
  std::map<std::int32_t, std::int32_t> dicIntimacyLevel;
  bool isInit = false;
  std::int32_t cardId = 0;
  SupportTotalCountUp countUp;

  void Init();
  void SetData(std::map<std::int32_t, std::int32_t> intimacyLevels,
               OnChangeDeckIdDelegate changeDeckId, OnCardLongTapDelegate longTap);
  void ChangeCardDeck();
  void OnLeft();
  void OnRight();
  void OnAutoSetDeck();
  void OnSelectOshi(std::shared_ptr<app::userIdolCard> card);

  // The value shown and its colours and crown.
  void SetTotalPctg(float value);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Step(std::int32_t by);
  void DestroySlots();
  void ShowOshiName();
  void SetLockIcon();
  void CalculationTotalPctg(bool animate);
  void CheckChangeOshimen();
  engine::Routine DelayedCrown(float value);
  engine::Routine PlayVoiceWhenLoaded();
};

}  // namespace dobon::cards
