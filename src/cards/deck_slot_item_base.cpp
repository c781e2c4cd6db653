#include "cards/deck_slot_item_base.h"

#include <cstdio>
#include <utility>

#include "app/utility.h"

namespace dobon::cards {
namespace {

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

}  // namespace dobon::cards
