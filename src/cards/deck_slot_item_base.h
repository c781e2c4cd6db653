#pragma once

#include <memory>
#include <string>

#include "app/records/card_records.h"
#include "app/records/member_records.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/common_card.h"

namespace dobon::cards {

// One slot of a card deck wherever a deck is drawn: the card picture, its level or a MAX mark,
// its support percentage, a favourite frame, a home-lock icon and, in some layouts, an
// experience gauge or a grand-prix percentage. The screens derive the tappable or animated
// forms from it.
class CardDeckItemBase : public engine::Component {
 public:
  enum class DeckShowType { Type_UI = 0, Type_Result = 1, Type_GP = 2 };

  // Scene data.
  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate = ui::kCommonCardTemplate;  // the card picture created under cardNode
  engine::WeakRef<engine::GameObject> goOshiFrame;
  engine::WeakRef<engine::Text> txtLevel;
  engine::WeakRef<engine::GameObject> goMax;
  engine::WeakRef<engine::Text> txtPctg;
  engine::WeakRef<engine::Text> txtGP;
  engine::WeakRef<engine::GameObject> goGage;  // may be absent
  engine::WeakRef<engine::GameObject> goLock;  // may be absent

  // State.
  engine::WeakRef<ui::Common_Card> common_card;  // the picture created last
  std::shared_ptr<app::mstIdolCard> mstCard;
  std::shared_ptr<app::userIdolCard> userCard;  // an empty slot holds serial 0
  DeckShowType showType = DeckShowType::Type_UI;

  // Draws the slot in the layout: a new picture over any earlier one (tappable only in the
  // deck editor's layout), the level and percentage, then the layout's extras.
  void SetCardImg(DeckShowType type);
  // The level, or the MAX mark at the card's maximum level, and the percentage.
  void ChangeLevelUpText(int level, float suicidePctg);
  void SetDeckTypeUI();
  void ActiveOshiFrame(bool b);
  void ActiveLockIcon(bool b);

  // A percentage with one decimal and "％", or "ー" when not above 0.
  static std::string PercentText(float pctg);

 protected:
  void Awake() override;

  virtual void OnSelectCard(std::shared_ptr<app::mstIdolCard> card) = 0;
  virtual void OnLoadCardImage() = 0;
  virtual void OnLongTapCard(std::shared_ptr<app::mstIdolCard> card) = 0;

  bool HasCard() const { return userCard && userCard->cardSerialNo != 0; }
};

// Lays out a slot `width` wide on `root`: the favourite's frame behind the card (so the card
// shows inside it), the card node above, and under it "Lv" with the level (or the MAX mark) at
// the left and the support percentage at the right; the lock mark at the top left. Marks start
// hidden.
void BuildSlotParts(engine::GameObject& root, CardDeckItemBase& slot, engine::Vec2 size);

// A hidden image that takes no touches, for the marks a slot shows or hides.
engine::GameObject& SlotMark(engine::GameObject& parent, std::string name, engine::Vec2 size,
                             engine::Vec2 position);

}  // namespace dobon::cards
