/*
 * Shows one deck of the working copy held by GameData and writes a newly chosen favourite back
 * into it. SetData, stepping and a changed automatic proposal lead to ChangeCardDeck, which
 * rebuilds the slots and refreshes everything around them. A tapped slot reports to OnSelectOshi,
 * which moves the favourite without a rebuild. The total passes through countUp, which Update
 * advances and hands to SetTotalPctg. Init belongs before SetData: it clears the display and sets
 * the flag that delays the first crown.
 */
#include "cards/card_deck_ui.h"

#include <cstdio>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "cards/auto_card_deck.h"
#include "cards/card_deck_rules.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::cards {
namespace {

std::int32_t HomeCardId() {
  const auto& user = app::GameData::Instance()._userData;
  return user && user->oshiIdolCardHome ? user->oshiIdolCardHome->cardId : 0;
}

// GameData owns the copy, and it is looked up on each use, so a replaced copy is picked up. The
// result can be null, which DeckAt and DeckCount accept.
LocalChangedCardDeck* WorkingCopy() {
  return app::GameData::Instance().changedCardDeck.get();
}

}  // namespace

void CardDeckUI::DestroySlots() {
  for (const auto& node : goDeckItemUINode) {
    if (engine::GameObject* n = node.Get()) {
      // Whatever hangs under the nodes is destroyed, while the nodes stay as parents for the next
      // slots.
      for (engine::GameObject* child : n->Children()) engine::Destroy(child);
    }
  }
  deckCards.clear();
}

void CardDeckUI::Init() {
  if (engine::GameObject* crown = goCrown.Get()) crown->SetActive(false);
  isInit = true;
  DestroySlots();
  if (engine::Text* name = txtOshiMemberName.Get()) name->SetText("");
  if (engine::Text* total = txtTotalPctg.Get()) {
    total->SetText("");
    total->SetColor(colSilver);
  }
  if (engine::Text* percent = txtPercent.Get()) percent->SetColor(colSilver);
}

void CardDeckUI::SetData(std::map<std::int32_t, std::int32_t> intimacyLevels,
                         OnChangeDeckIdDelegate changeDeckId, OnCardLongTapDelegate longTap) {
  if (engine::GameObject* button = goAutoDeckBtn.Get())
    button->SetActive(app::GameData::Instance().needDispAutoDeckButton);
  dicIntimacyLevel = std::move(intimacyLevels);
  onChangeDeckId = std::move(changeDeckId);
  onCardLongTap = std::move(longTap);
  cardId = HomeCardId();
  goodsBonus = SupportTotal::SelectedGoodsDeckBonus().bonus;
  const LocalChangedCardDeck* copy = WorkingCopy();
  deckMaxCnt = DeckCount(copy);
  // The copy counts its selected deck from 1 and this class from 0, so id 2 becomes position 1.
  deckId = copy ? copy->deckId - 1 : 0;
  ChangeCardDeck();
}

void CardDeckUI::ChangeCardDeck() {
  DestroySlots();
  selectDeck = DeckAt(WorkingCopy(), deckId);
  // A position outside the copy shows no deck.
  if (!selectDeck) return;
  // Set before the name, the frames and the total are refreshed, as they all read it.
  oshiData = {selectDeck->oshiCardSerialNo, selectDeck->memberId};
  ShowOshiName();
  const auto& masters = app::MasterData::Instance().mstIdolCardList;
  if (selectDeck->userIdolCardList) {
    // There are five nodes to hang slots on, so a longer list is cut to stay inside
    // goDeckItemUINode.
    const std::size_t slots = std::min<std::size_t>(selectDeck->userIdolCardList->size(), 5);
    for (std::size_t i = 0; i < slots; ++i) {
      const auto& card = (*selectDeck->userIdolCardList)[i];
      auto master = card && masters ? masters->FindByCardId(card->cardId) : nullptr;
      // A card without a master record gets no slot object. deckCards can therefore be shorter
      // than five, and an index into it is not a slot number.
      if (!master) continue;
      auto* slot =
          app::Utility::Instantiate<CardDeckItemUI>(slotTemplate, goDeckItemUINode[i].Get());
      if (slot == nullptr) continue;
      // The callbacks live in the slot and hold a weak reference, so a call after this component
      // has gone does nothing instead of using a dangling pointer.
      const engine::WeakRef<CardDeckUI> self(this);
      slot->SetCardDataUI(
          master, card,
          [self](std::shared_ptr<app::userIdolCard> c) {
            if (CardDeckUI* ui = self.Get()) ui->OnSelectOshi(std::move(c));
          },
          [self](std::shared_ptr<app::userIdolCard> c) {
            CardDeckUI* ui = self.Get();
            if (ui && c && ui->onCardLongTap) ui->onCardLongTap(std::move(c));
          });
      deckCards.emplace_back(slot);
    }
  }
  SetLockIcon();
  for (const auto& each : deckCards) {
    CardDeckItemUI* slot = each.Get();
    if (slot && slot->userCard)
      slot->ActiveOshiFrame(slot->userCard->cardSerialNo == oshiData.serialNo);
  }
  if (engine::Text* now = txtDeckNow.Get()) now->SetText(std::to_string(deckId + 1));
  if (engine::Text* max = txtDeckMax.Get()) max->SetText(std::to_string(deckMaxCnt));
  CalculationTotalPctg(false);
  CheckChangeOshimen();
}

void CardDeckUI::ShowOshiName() {
  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  const auto member = members ? members->FindById(oshiData.memberId) : nullptr;
  // An unknown member clears the text, so the previous deck's name doesn't linger.
  if (engine::Text* name = txtOshiMemberName.Get()) name->SetText(member ? member->memberName : "");
}

void CardDeckUI::Step(std::int32_t by) {
  ui::PlayButtonSE();
  // Without decks there is nothing to step to.
  if (deckMaxCnt <= 0) return;
  // The remainder in C++ keeps the sign, hence the second round. With three decks, a step of -1
  // from 0 gives -1, then 2, and a step of 1 from 2 gives 0.
  deckId = ((deckId + by) % deckMaxCnt + deckMaxCnt) % deckMaxCnt;
  // The listener gets the id counted from 1 and is the only one told here: the copy's own deckId
  // isn't touched. Its code may destroy this component, so IsAlive is asked before the deck is
  // rebuilt.
  if (onChangeDeckId) onChangeDeckId(deckId + 1);
  if (IsAlive()) ChangeCardDeck();
}

void CardDeckUI::OnLeft() {
  Step(-1);
}

void CardDeckUI::OnRight() {
  Step(1);
}

void CardDeckUI::OnSelectOshi(std::shared_ptr<app::userIdolCard> card) {
  // A tap on the present favourite ends here, so it doesn't play the voice again.
  if (!card || card->cardSerialNo == 0 || card->cardSerialNo == oshiData.serialNo) return;
  for (const auto& each : deckCards) {
    CardDeckItemUI* slot = each.Get();
    if (slot)
      slot->ActiveOshiFrame(slot->userCard && slot->userCard->cardSerialNo == card->cardSerialNo);
  }
  // This must come before the voice, the name and the total, which take the member from oshiData.
  oshiData = {card->cardSerialNo, card->memberId};
  if (auto* audio = content::AudioManager::Instance()) {
    audio->LoadMemberVoice(oshiData.memberId);
    StartCoroutine(PlayVoiceWhenLoaded());
  }
  ShowOshiName();
  CalculationTotalPctg(true);
  CheckChangeOshimen();
}

engine::Routine CardDeckUI::PlayVoiceWhenLoaded() {
  // The member is compared because the loaded set may still belong to an earlier favourite. A
  // missing audio manager also ends the wait, which would otherwise never finish, so the manager
  // is tested again before playing.
  std::function<bool()> loaded = [this] {
    auto* audio = content::AudioManager::Instance();
    return audio == nullptr ||
           (audio->memberVoiceSet && audio->memberVoiceSet->memberId == oshiData.memberId &&
            audio->memberVoiceSet->GetClip(voiceId) != nullptr);
  };
  co_await engine::WaitUntil(loaded);
  if (auto* audio = content::AudioManager::Instance()) audio->PlayMemberVoice(voiceId);
}

void CardDeckUI::CheckChangeOshimen() {
  const auto& user = app::GameData::Instance()._userData;
  const std::int64_t current = user && user->oshiCard ? user->oshiCard->cardSerialNo : 0;
  if (current == oshiData.serialNo) return;
  if (auto deck = DeckAt(WorkingCopy(), deckId)) {
    // Member and serial are written as a pair, because ChangeCardDeck reads both back when the
    // deck is shown again.
    deck->memberId = oshiData.memberId;
    deck->oshiCardSerialNo = oshiData.serialNo;
  }
}

void CardDeckUI::CalculationTotalPctg(bool animate) {
  const auto level = dicIntimacyLevel.find(oshiData.memberId);
  std::vector<std::shared_ptr<app::userIdolCard>> cards;
  for (const auto& each : deckCards) {
    if (CardDeckItemUI* slot = each.Get()) cards.push_back(slot->userCard);
  }
  // A member without an entry in the intimacy map counts as level 1.
  const std::int32_t total = SupportTotal::CalculationTotalPctg(
      cards, oshiData.memberId, goodsBonus, level == dicIntimacyLevel.end() ? 1 : level->second);
  // The value shown at this moment is drawn straight away, and Update draws the rest of a
  // count-up.
  countUp.SetTarget(SupportTotal::ShownValue(total), animate);
  SetTotalPctg(countUp.shown());
}

void CardDeckUI::SetTotalPctg(float value) {
  if (engine::Text* total = txtTotalPctg.Get()) total->SetText(SupportTotal::Format(value));
  // The colour follows the value on display and not the target, so during a count-up it changes
  // when the shown number crosses the limit.
  const engine::Color colour = SupportTotal::IsGolden(value) ? colGolden : colSilver;
  if (engine::Text* total = txtTotalPctg.Get()) total->SetColor(colour);
  if (engine::Text* percent = txtPercent.Get()) percent->SetColor(colour);
  if (isInit) {
    StartCoroutine(DelayedCrown(value));
  } else if (engine::GameObject* crown = goCrown.Get()) {
    crown->SetActive(SupportTotal::ShowsCrown(value));
  }
}

engine::Routine CardDeckUI::DelayedCrown(float value) {
  co_await engine::WaitForSeconds(kCrownDelaySec);
  // The crown is looked up after the wait, since it may have gone in the meantime. isInit is
  // cleared only now, so until then SetTotalPctg can't switch the crown directly and cut the delay
  // short.
  if (engine::GameObject* crown = goCrown.Get()) crown->SetActive(SupportTotal::ShowsCrown(value));
  isInit = false;
}

void CardDeckUI::SetLockIcon() {
  // Storing the id here settles the comparison in Update, so a change of home card refreshes the
  // icons once and not on every frame.
  cardId = HomeCardId();
  for (const auto& each : deckCards) {
    if (CardDeckItemUI* slot = each.Get())
      slot->ActiveLockIcon(slot->mstCard && slot->mstCard->cardId == cardId);
  }
}

void CardDeckUI::Update() {
  if (countUp.Step(static_cast<float>(GetEngine().GetClock().DeltaTime())))
    SetTotalPctg(countUp.shown());
  if (!deckCards.empty() && cardId != HomeCardId()) SetLockIcon();
}

void CardDeckUI::OnAutoSetDeck() {
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* popup = host ? host->AddChild<AutoCardDeck>(nullptr, autoDeckTemplate) : nullptr;
  if (popup == nullptr) return;
  // The popup may outlive this component, hence the weak reference. On a change the deck at the
  // same position is read again from the working copy.
  popup->ShowAutoDeck([self = engine::WeakRef<CardDeckUI>(this)](bool changed) {
    CardDeckUI* ui = self.Get();
    if (ui && changed) ui->ChangeCardDeck();
  });
}

void CardDeckUI::OnDestroy() {
  // Dropping the callbacks releases whatever they captured.
  onChangeDeckId = nullptr;
  onCardLongTap = nullptr;
}

}  // namespace dobon::cards
