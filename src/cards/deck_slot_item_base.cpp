/*
 * Shows one card of a deck in a slot: its picture, level or maximum mark, percentage, favourite
 * frame and lock. BuildSlotParts makes the nodes and stores them in the slot's fields, and Awake
 * hides the parts that start out of sight. SetCardImg, called once the card fields are set,
 * creates the picture, fills the texts and ends with SetDeckTypeUI for what depends on the kind of
 * deck. Parts are held weakly, and one that is absent is skipped.
 */
#include "cards/deck_slot_item_base.h"

#include <cstdio>
#include <utility>

#include "app/utility.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "ui/template_parts.h"

namespace dobon::cards {
namespace {

// An unset part is passed over. BuildSlotParts sets no goGage, for instance, so the calls for it
// change nothing in a slot that has only those parts.
void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetTextOf(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetTextShown(const engine::WeakRef<engine::Text>& text, bool shown) {
  if (engine::Text* t = text.Get()) t->Owner().SetActive(shown);
}

}  // namespace

// The negated comparison sends NaN to the dash along with zero and negatives. 12.34 gives "12.3％",
// and a tiny positive value such as 0.04 gives "0.0％", not the dash.
std::string CardDeckItemBase::PercentText(float pctg) {
  if (!(pctg > 0)) return "ー";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(pctg));
  return std::string(buffer) + "％";
}

void CardDeckItemBase::Awake() {
  ActiveLockIcon(false);
  SetTextShown(txtGP, false);
}

void CardDeckItemBase::SetCardImg(DeckShowType type) {
  showType = type;
  engine::GameObject* node = cardNode.Get();
  if (mstCard && node != nullptr) {
    if (auto* card = app::Utility::Instantiate<ui::Common_Card>(cardTemplate, node)) {
      common_card = card;
      // The slot owns the picture, but a picture may report after the slot is gone.
      engine::WeakRef<CardDeckItemBase> self(this);
      auto load = [self] {
        if (auto* s = self.Get()) s->OnLoadCardImage();
      };
      // Only this type reacts to taps and long taps; the other types pass empty callbacks and are
      // told only when the picture has loaded.
      if (type == DeckShowType::Type_UI) {
        card->SetCardData(
            mstCard,
            [self](std::shared_ptr<app::mstIdolCard> m) {
              if (auto* s = self.Get()) s->OnSelectCard(std::move(m));
            },
            load,
            [self](std::shared_ptr<app::mstIdolCard> m) {
              if (auto* s = self.Get()) s->OnLongTapCard(std::move(m));
            });
      } else {
        card->SetCardData(mstCard, {}, load, {});
      }
    }
  }
  // The picture depends on mstCard, the numbers on HasCard(), which must imply a userCard because
  // it is dereferenced here.
  if (HasCard()) {
    ChangeLevelUpText(userCard->level, userCard->suicidePctg);
  } else {
    SetShown(goMax, false);
    SetTextShown(txtLevel, true);
    SetTextOf(txtLevel, "-");
    SetTextOf(txtPctg, "-");
  }
  SetDeckTypeUI();
}

// With a maxLevel of 10, level 9 shows as "9", while level 10 or above shows goMax in place of the
// number. The percentage is written in both cases.
void CardDeckItemBase::ChangeLevelUpText(int level, float suicidePctg) {
  // Without a master record there is no maximum to compare with: the number is shown.
  if (!mstCard || level < mstCard->maxLevel) {
    SetShown(goMax, false);
    SetTextShown(txtLevel, true);
    SetTextOf(txtLevel, std::to_string(level));
  } else {
    SetTextShown(txtLevel, false);
    SetShown(goMax, true);
  }
  SetTextOf(txtPctg, PercentText(suicidePctg));
}

void CardDeckItemBase::SetDeckTypeUI() {
  switch (showType) {
    case DeckShowType::Type_GP:
      SetShown(goGage, false);
      // Without a userCard the value is 0, which PercentText turns into the dash.
      SetTextOf(txtGP, PercentText(userCard ? userCard->gpSuicidePctg : 0.0f));
      SetTextShown(txtGP, true);
      break;
    case DeckShowType::Type_Result:
      SetShown(goGage, HasCard());
      break;
    case DeckShowType::Type_UI:
      SetShown(goGage, false);
      break;
  }
}

void CardDeckItemBase::ActiveOshiFrame(bool b) {
  SetShown(goOshiFrame, b);
}

void CardDeckItemBase::ActiveLockIcon(bool b) {
  SetShown(goLock, b);
}

// The mark starts hidden and lets taps through, so it can lie over a button or a card without
// blocking it.
engine::GameObject& SlotMark(engine::GameObject& parent, std::string name, engine::Vec2 size,
                             engine::Vec2 position) {
  engine::GameObject& mark = ui::template_parts::Child(parent, std::move(name), size, position);
  mark.AddComponent<engine::Image>()->SetRaycastTarget(false);
  mark.SetActive(false);
  return mark;
}

// For a slot of 104 by 160, left is -52, right 52 and under -47. The card node then ends at -36,
// and the line of texts spans -57 to -37 just below it. The frame is made first so that the card
// is drawn over it.
void BuildSlotParts(engine::GameObject& root, CardDeckItemBase& slot, engine::Vec2 size) {
  using ui::template_parts::AddText;
  const float left = -size.x / 2.0f;
  const float right = size.x / 2.0f;
  const float under = -size.y / 2.0f + 33.0f;
  slot.goOshiFrame = &SlotMark(root, "goOshiFrame", size, {});
  slot.goOshiFrame.Get()->GetComponent<engine::Image>()->SetColor({1.0f, 0.8f, 0.3f, 1.0f});
  slot.cardNode =
      &ui::template_parts::Child(root, "cardNode", {size.x, size.y - 44.0f}, {0.0f, 22.0f});
  engine::Text* lv = AddText(root, "txtLv", {26.0f, 20.0f}, {left + 18.0f, under});
  lv->SetText("Lv");
  lv->SetAlignment(engine::TextAnchor::kMiddleLeft);
  slot.txtLevel = AddText(root, "txtLevel", {32.0f, 20.0f}, {left + 46.0f, under});
  slot.txtLevel.Get()->SetAlignment(engine::TextAnchor::kMiddleLeft);
  // Spans -34 to 16 and so covers the number's place, -22 to 10; ChangeLevelUpText shows one of
  // the two.
  slot.goMax = &SlotMark(root, "goMax", {50.0f, 20.0f}, {left + 43.0f, under});
  slot.txtPctg = AddText(root, "txtPctg", {50.0f, 20.0f}, {right - 28.0f, under});
  slot.txtPctg.Get()->SetAlignment(engine::TextAnchor::kMiddleRight);
  slot.goLock = &SlotMark(root, "goLock", {30.0f, 30.0f}, {left + 15.0f, size.y / 2.0f - 20.0f});
}

}  // namespace dobon::cards
