#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/card_records.h"
#include "app/records/gacha_records.h"
#include "cards/deck_slot_item_ui.h"
#include "cards/support_total.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"

namespace dobon::cards {

// One proposal's choice button.
class AutoDeckConfItem : public engine::Component {
 public:
  engine::WeakRef<engine::Text> txtSelectTitle;
  engine::WeakRef<engine::GameObject> selectActive;
  std::int32_t selectType = 0;
  std::function<void(std::int32_t)> onSelect;

  void SetConfData(std::int32_t index, const std::string& title,
                   std::function<void(std::int32_t)> callback);
  void InSelected(bool b);
  void OnSelectConf();

 protected:
  void OnDestroy() override { onSelect = nullptr; }
};

// The automatic deck proposal: the game server's proposals for the deck being edited, one
// shown at a time in five slots with its favourite member and support total; OK writes it into
// the working copy in place of the deck it names. An answer without proposals shows the page
// empty with its notice, and OK then changes nothing.
class AutoCardDeck : public ui::AbstractPopup {
 public:
  using OnChangeDeckDelegate = std::function<void(bool)>;

  // Scene data.
  engine::WeakRef<engine::Text> txtDeckMax;
  engine::WeakRef<engine::Text> txtDeckNow;
  std::string slotTemplate = "CardDeckItemUI";
  std::array<engine::WeakRef<engine::GameObject>, 5> goDeckItemUINode;
  engine::WeakRef<engine::Text> txtOshiMemberName;
  engine::WeakRef<engine::GameObject> goCrown;  // may be absent
  engine::WeakRef<engine::Text> txtTotalPctg;
  engine::WeakRef<engine::Text> txtPercent;
  engine::WeakRef<engine::GameObject> goParent;
  std::string confItemTemplate = "AutoDeckConfItem";
  engine::WeakRef<engine::Text> txtNothing;  // the notice of an answer without proposals
  std::string nothingMessage = "提案できるデッキがありません";
  engine::Color colSilver{0.85f, 0.85f, 0.9f, 1.0f};
  engine::Color colGolden{1.0f, 0.84f, 0.0f, 1.0f};

  // State.
  std::vector<engine::WeakRef<CardDeckItemUI>> deckCards;
  std::vector<engine::WeakRef<AutoDeckConfItem>> deckConfItems;
  std::int64_t oshiSerialNo = 0;
  std::int32_t oshiMemberId = 0;
  std::int32_t goodsBonus = SupportTotal::kBaseBonus;
  std::int32_t intimacyLevel = 0;
  std::int32_t confType = 0;
  std::shared_ptr<app::autoIdolCardDeckList> autoIdolCardDecks;
  std::shared_ptr<app::userIdolCardList> autoIdolCards;
  OnChangeDeckDelegate onChangeDeck;

  void ShowAutoDeck(OnChangeDeckDelegate callback);
  void OnSelectConf(std::int32_t index);
  void OnOk();
  void OnCancel();
  // The five cards of the proposal shown, in slot order (empty records for empty slots).
  std::vector<std::shared_ptr<app::userIdolCard>> ShownCards() const;

 protected:
  void OnDestroy() override { onChangeDeck = nullptr; }

 private:
  void OnAnswer(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  void SetDeck();
  std::shared_ptr<app::autoIdolCardDeck> Shown() const;
  void Finish(bool changed);

  std::vector<std::shared_ptr<app::userIdolCard>> cards_;
};

}  // namespace dobon::cards
