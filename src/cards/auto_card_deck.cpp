/*
 * Shows the server's deck proposals one at a time and writes the accepted one into the working
 * copy, GameData's changedCardDeck. ShowAutoDeck sends the request, OnAnswer stores the lists and
 * builds one choice button per proposal, and SetDeck redraws the page for the index in confType.
 * OnOk and OnCancel both leave through Finish, which closes the popup and tells the opener whether
 * the working copy changed. Until an answer with proposals arrives, cards_ is empty and OK changes
 * nothing.
 */
#include "cards/auto_card_deck.h"

#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "cards/card_deck_rules.h"
#include "engine/engine.h"
#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::cards {

// The index is kept in selectType and handed back by OnSelectConf, so the popup learns which
// proposal was pressed without knowing the button's place in its list.
void AutoDeckConfItem::SetConfData(std::int32_t index, const std::string& title,
                                   std::function<void(std::int32_t)> callback) {
  selectType = index;
  if (engine::Text* text = txtSelectTitle.Get()) text->SetText(title);
  onSelect = std::move(callback);
}

void AutoDeckConfItem::InSelected(bool b) {
  if (engine::GameObject* mark = selectActive.Get()) mark->SetActive(b);
}

// A press reports the index and leaves the mark alone; the popup moves the marks itself, because
// the old choice has to be cleared too.
void AutoDeckConfItem::OnSelectConf() {
  if (onSelect) onSelect(selectType);
}

void AutoCardDeck::ShowAutoDeck(OnChangeDeckDelegate callback) {
  onChangeDeck = std::move(callback);
  // Read once on opening, so switching between proposals compares them under the same goods bonus.
  goodsBonus = SupportTotal::SelectedGoodsDeckBonus().bonus;
  confType = 0;
  if (engine::GameObject* crown = goCrown.Get()) crown->SetActive(false);
  if (engine::Text* name = txtOshiMemberName.Get()) name->SetText("");
  if (engine::Text* nothing = txtNothing.Get()) nothing->Owner().SetActive(false);
  const LocalChangedCardDeck* copy = app::GameData::Instance().changedCardDeck.get();
  const auto deck = SelectedDeck(copy);
  api::Client* client = api::Client::Instance();
  // Without a client or a working copy no request goes out. A missing selected deck is sent as
  // favourite serial 0.
  const bool queued =
      client && copy &&
      client->GetAutoSelectDeckList(
          copy->deckId, deck ? deck->oshiCardSerialNo : 0,
          [self = engine::WeakRef<AutoCardDeck>(this)](
              api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
            // Hidden before the popup is looked up, so the indicator also goes away when the popup
            // was destroyed while waiting.
            if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
            if (AutoCardDeck* popup = self.Get()) popup->OnAnswer(result, protocol);
          });
  // The answer's callback is what hides the indicator, so it is shown only when a request was
  // really queued.
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(1.0f);
  }
}

void AutoCardDeck::OnAnswer(api::RESULTTYPE result,
                            const std::shared_ptr<api::Protocol>& protocol) {
  // The cast gives null for a missing protocol or one of another type, and both are handled like a
  // failed request. The popup stays open behind the error dialog with no proposals stored.
  auto answer = std::dynamic_pointer_cast<api::getAutoSelectDeckList>(protocol);
  if (result != api::RESULTTYPE::SUCCESS || !answer) {
    if (ui::MenuPopup* host = ui::MenuPopup::Instance())
      host->ShowAPIErrorDialog(result, protocol, nullptr);
    return;
  }
  autoIdolCardDecks = answer->autoIdolCardDeckList;
  // An empty list replaces a missing one, so SetDeck can search it without a null check.
  autoIdolCards = answer->autoIdolCardList ? answer->autoIdolCardList
                                           : std::make_shared<app::userIdolCardList>();
  intimacyLevel = answer->intimacyLevel;
  if (engine::Text* max = txtDeckMax.Get())
    max->SetText(std::to_string(DeckCount(app::GameData::Instance().changedCardDeck.get())));
  if (!autoIdolCardDecks || autoIdolCardDecks->empty()) {
    // Nothing to choose: the empty page and its notice.
    if (engine::Text* nothing = txtNothing.Get()) {
      nothing->SetText(nothingMessage);
      nothing->Owner().SetActive(true);
    }
    return;
  }
  if (engine::Text* now = txtDeckNow.Get())
    now->SetText(std::to_string((*autoIdolCardDecks)[0]->cardDeckId));
  for (std::size_t i = 0; i < autoIdolCardDecks->size(); ++i) {
    auto* item = app::Utility::Instantiate<AutoDeckConfItem>(confItemTemplate, goParent.Get());
    // A button that could not be made is left out, but the others keep their proposal's index i,
    // so deckConfItems may have fewer entries than there are proposals.
    if (item == nullptr) continue;
    item->Owner().SetName("Conf" + std::to_string(i));
    item->SetConfData(static_cast<std::int32_t>(i), (*autoIdolCardDecks)[i]->autoSelectDeckName,
                      [self = engine::WeakRef<AutoCardDeck>(this)](std::int32_t index) {
                        if (AutoCardDeck* popup = self.Get()) popup->OnSelectConf(index);
                      });
    item->InSelected(static_cast<std::int32_t>(i) == confType);
    deckConfItems.emplace_back(item);
  }
  SetDeck();
}

std::shared_ptr<app::autoIdolCardDeck> AutoCardDeck::Shown() const {
  return autoIdolCardDecks ? autoIdolCardDecks->At(confType) : nullptr;
}

// confType has to change before SetDeck runs, since SetDeck finds its proposal through Shown().
// Marks are compared by selectType and not by list position, because buttons may be missing from
// the list.
void AutoCardDeck::OnSelectConf(std::int32_t index) {
  // Only a proposal of the answer, other than the one shown.
  if (index == confType || !autoIdolCardDecks || !autoIdolCardDecks->At(index)) return;
  confType = index;
  ui::PlayButtonSE();
  for (const auto& each : deckConfItems) {
    if (AutoDeckConfItem* item = each.Get()) item->InSelected(item->selectType == index);
  }
  SetDeck();
}

// Rebuilds the whole page instead of updating it: old slot objects are destroyed and both card
// lists emptied before the proposal is looked up, so without a proposal ShownCards() is empty as
// well.
void AutoCardDeck::SetDeck() {
  for (const auto& node : goDeckItemUINode) {
    if (engine::GameObject* n = node.Get()) {
      for (engine::GameObject* child : n->Children()) engine::Destroy(child);
    }
  }
  deckCards.clear();
  cards_.clear();
  const auto proposal = Shown();
  if (!proposal) return;
  oshiSerialNo = proposal->cardSerialNo;
  if (auto oshi = autoIdolCards->FindBySerialNo(oshiSerialNo); oshi && oshiSerialNo != 0)
    oshiMemberId = oshi->memberId;
  // The order N, R, SR, UR, SEC fixes the slot positions. Serial 0 or an unknown serial yields an
  // empty record instead of being skipped: with no SR card, cards_[2] is empty and the UR card
  // still lands in slot 3. cards_ thus has five entries, matching the five nodes indexed below.
  for (std::int64_t serial :
       {proposal->cardSerialNoN, proposal->cardSerialNoR, proposal->cardSerialNoSR,
        proposal->cardSerialNoUR, proposal->cardSerialNoSEC}) {
    auto card = serial != 0 ? autoIdolCards->FindBySerialNo(serial) : nullptr;
    cards_.push_back(card ? card : std::make_shared<app::userIdolCard>());
  }
  const auto& masters = app::MasterData::Instance().mstIdolCardList;
  const auto& user = app::GameData::Instance()._userData;
  const std::int32_t homeCardId =
      user && user->oshiIdolCardHome ? user->oshiIdolCardHome->cardId : 0;
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    auto* slot = app::Utility::Instantiate<CardDeckItemUI>(slotTemplate, goDeckItemUINode[i].Get());
    if (slot == nullptr) continue;
    auto master =
        cards_[i]->cardId > 0 && masters ? masters->FindByCardId(cards_[i]->cardId) : nullptr;
    slot->SetCardDataUI(master, cards_[i], nullptr, nullptr);
    slot->ActiveLockIcon(master && master->cardId == homeCardId);
    // Without the test for 0, empty slots would get the favourite's frame whenever the proposal
    // itself has serial 0.
    slot->ActiveOshiFrame(cards_[i]->cardSerialNo != 0 && cards_[i]->cardSerialNo == oshiSerialNo);
    deckCards.emplace_back(slot);
  }
  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  if (auto member = members ? members->FindById(oshiMemberId) : nullptr) {
    if (engine::Text* name = txtOshiMemberName.Get()) name->SetText(member->memberName);
  }
  // Crown, colour and text all derive from this one displayed value, so they cannot disagree with
  // each other.
  const float shown = SupportTotal::ShownValue(
      SupportTotal::CalculationTotalPctg(cards_, oshiMemberId, goodsBonus, intimacyLevel));
  if (engine::GameObject* crown = goCrown.Get()) crown->SetActive(SupportTotal::ShowsCrown(shown));
  const engine::Color colour = SupportTotal::IsGolden(shown) ? colGolden : colSilver;
  if (engine::Text* total = txtTotalPctg.Get()) {
    total->SetText(SupportTotal::Format(shown));
    total->SetColor(colour);
  }
  if (engine::Text* percent = txtPercent.Get()) percent->SetColor(colour);
}

// The list is a copy, but its records are shared with the popup.
std::vector<std::shared_ptr<app::userIdolCard>> AutoCardDeck::ShownCards() const {
  return cards_;
}

void AutoCardDeck::OnOk() {
  ui::PlayButtonSE();
  const auto proposal = Shown();
  LocalChangedCardDeck* copy = app::GameData::Instance().changedCardDeck.get();
  // Only a proposal for a deck the working copy holds replaces it.
  if (!proposal || cards_.size() != static_cast<std::size_t>(kDeckSlotCnt) ||
      !DeckAt(copy, proposal->cardDeckId - 1)) {
    Finish(false);
    return;
  }
  // Deck ids count from 1 and DeckAt from 0, so a proposal for deck 3 replaces the entry at index
  // 2.
  auto deck = DeckAt(copy, proposal->cardDeckId - 1);
  deck->cardDeckId = proposal->cardDeckId;
  deck->oshiCardSerialNo = oshiSerialNo;
  deck->memberId = oshiMemberId;
  // A new list with copied records takes the old one's place, so later edits of the working copy
  // do not reach the records of the server's answer.
  deck->userIdolCardList = std::make_shared<app::userIdolCardList>();
  for (const auto& card : cards_) {
    auto each = std::make_shared<app::userIdolCard>();
    each->Copy(*card);
    deck->userIdolCardList->Add(std::move(each));
  }
  Finish(true);
}

void AutoCardDeck::OnCancel() {
  ui::PlayCancelSE();
  Finish(false);
}

// The callback is moved to a local before Close, because OnDestroy clears the member and the popup
// may be gone when the callback runs. Clearing the member also means a second call has nothing
// left to report.
void AutoCardDeck::Finish(bool changed) {
  OnChangeDeckDelegate callback = std::move(onChangeDeck);
  onChangeDeck = nullptr;
  Close();
  if (callback) callback(changed);
}

}  // namespace dobon::cards
