/*
 * Edits the decks of stamps and cyalumes and sends them when the popup is closed. A page copies
 * the saved decks into its book, taps change only that copy, and the slots and tile marks are
 * redrawn from it. On closing, the popup compares each page's book with the saved decks, sends
 * them if something differs, then resets the new marks and closes once the answers are good.
 * ChangeItemSelect holds a page for each kind and sends both in one call, while ItemDeckEditor
 * holds a single page. A page's SetData has to run before its book is edited or compared.
 */
#include "items/item_deck.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "content/icon_manager.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "items/popup_request.h"
#include "net/api/client.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::items {
namespace {

void ShowIfThere(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const engine::WeakRef<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// The icon of an item of the kind; the answer goes to `onSprite`.
void RequestIcon(ItemKind kind, std::int32_t id,
                 const content::IconManager::OnLoadSprite& onSprite) {
  content::IconManager* icons = content::IconManager::Instance();
  // Without a manager the callback never runs, so callers first set up a state that holds without
  // a picture.
  if (!icons) return;
  if (kind == ItemKind::Item_Shutanmp) {
    icons->GetShutampIcon(id, onSprite);
  } else {
    icons->GetCyalumeIcon(id, onSprite);
  }
}

// Also false while the table itself is missing; pages then make no tiles and show their slots
// empty.
bool KnownItem(ItemKind kind, std::int32_t id) {
  app::MasterData& master = app::MasterData::Instance();
  if (kind == ItemKind::Item_Shutanmp) {
    return master.mstStampList && master.mstStampList->FindById(id);
  }
  return master.mstCyalumeList && master.mstCyalumeList->FindById(id);
}

}  // namespace

// ---- ItemDeckBook

std::int32_t ItemDeckBook::DeckNoOf(std::int32_t deckId) {
  // Deck ids count from 1 and indexes from 0: id 1 gives 0, deckMaxCnt gives deckMaxCnt - 1, and
  // an id outside that range gives -1.
  return deckId >= 1 && deckId <= deckMaxCnt ? deckId - 1 : -1;
}

void ItemDeckBook::Load(std::int32_t currentDeckId,
                        const std::array<const Deck*, deckMaxCnt>& saved) {
  // Copied by value, so edits leave the saved records alone; a deck without a record starts out
  // empty.
  for (std::size_t i = 0; i < decks.size(); ++i) decks[i] = saved[i] ? *saved[i] : Deck{};
  selectDeckIdBuf = currentDeckId;
  // An id out of range would give -1; it is raised to 0, so the first deck shows and deckNo
  // remains a valid index.
  deckNo = std::max(DeckNoOf(currentDeckId), 0);
  // No slot is chosen after loading, and Put refuses items until SelectSlot has accepted one.
  deckItemNo = -1;
}

bool ItemDeckBook::SelectSlot(std::int32_t slot) {
  // The slot already chosen is refused as well, which lets the page play its sound only on a real
  // change.
  if (slot < 0 || slot >= slotCnt || slot == deckItemNo) return false;
  deckItemNo = slot;
  return true;
}

bool ItemDeckBook::Put(std::int32_t itemId) {
  if (deckItemNo < 0 || deckItemNo >= slotCnt) return false;
  std::int32_t& slot =
      decks[static_cast<std::size_t>(deckNo)][static_cast<std::size_t>(deckItemNo)];
  // Putting in the item the slot already holds takes it out: a slot holding 7 becomes 0 when given
  // 7 and 9 when given 9.
  slot = slot == itemId ? 0 : itemId;
  return true;
}

bool ItemDeckBook::IsSet(std::int32_t itemId) const {
  // Looks at the shown deck only, so the answer for the same item can change when the player turns
  // to another deck.
  const Deck& deck = Shown();
  return std::find(deck.begin(), deck.end(), itemId) != deck.end();
}

bool ItemDeckBook::IsChanged(std::int32_t currentDeckId,
                             const std::array<const Deck*, deckMaxCnt>& saved) const {
  // Choosing another deck counts as a change even if no slot was touched, since the id of the deck
  // in use is sent too.
  if (DeckId() != currentDeckId) return true;
  for (std::size_t i = 0; i < decks.size(); ++i) {
    // A deck without a saved record counts as changed even when it is still empty, so it goes out
    // with the next send.
    if (!saved[i] || *saved[i] != decks[i]) return true;
  }
  return false;
}

// ---- ItemDeckSlot

void ItemDeckSlot::Set(ItemKind kind, std::int32_t id, std::int32_t owned) {
  itemType = kind;
  itemId = id;
  count = owned;
  SetText(txtCount, std::to_string(owned));
  ShowIfThere(goCount, false);  // slots show no count
  // Raised for an empty slot too, before the return below. If the slot is set to item 5 and then
  // to 0, the answer for 5 carries the old number and cannot fill the emptied slot.
  const std::uint64_t serial = ++serial_;
  engine::Image* icon = imgItem.Get();
  if (icon) {
    // The old picture is removed at once, so it is not seen under the new item while the next one
    // loads.
    icon->SetSprite("");
    icon->Owner().SetActive(false);
  }
  if (engine::Image* back = imgBack.Get()) back->Owner().SetActive(id != 0);
  if (id == 0) return;
  RequestIcon(kind, id,
              [self = engine::WeakRef<ItemDeckSlot>(this), serial](engine::AssetPtr sprite) {
                ItemDeckSlot* slot = self.Get();
                // An answer for an item the slot no longer holds is dropped.
                if (!slot || !sprite || slot->serial_ != serial) return;
                if (engine::Image* image = slot->imgItem.Get()) {
                  image->SetSprite(sprite);
                  image->Owner().SetActive(true);
                }
              });
}

// ---- ItemDeckTile

void ItemDeckTile::Set(ItemKind kind, std::int32_t id, std::int32_t owned, bool isNew, bool inDeck,
                       std::function<void(std::int32_t)> select) {
  itemType = kind;
  itemId = id;
  count = owned;
  onSelect = std::move(select);
  // Only cyalumes are counted; stamps are passed in with a count of 0.
  ShowIfThere(goCount, kind == ItemKind::Item_Cyalume);
  SetText(txtCount, "x" + std::to_string(owned));
  ShowIfThere(imgNew, isNew);
  SetInDeck(inDeck);
  // A tile gets its item once, right after SetData creates it, so checking that it still exists is
  // enough and no serial is needed as in the slot.
  RequestIcon(kind, id, [self = engine::WeakRef<ItemDeckTile>(this)](engine::AssetPtr sprite) {
    ItemDeckTile* tile = self.Get();
    if (!tile || !sprite) return;
    if (engine::Image* image = tile->imgItem.Get()) {
      image->SetSprite(sprite);
      image->Owner().SetActive(true);
    }
  });
  Owner().SetActive(true);
}

void ItemDeckTile::SetInDeck(bool inDeck) {
  ShowIfThere(imgSet, inDeck);
}

void ItemDeckTile::OnSelect() {
  if (auto select = onSelect) select(itemId);
}

// ---- ItemDeckPage

std::int32_t ItemDeckPage::CurrentDeckId() const {
  const auto& user = app::GameData::Instance()._userData;
  // Without user data the first deck counts as the one in use.
  if (!user) return 1;
  return kind == ItemKind::Item_Shutanmp ? user->stampDeckId : user->cyalumeDeckId;
}

// Entry i belongs to deck id i + 1 and stays null if there is no such record. The pointers lead
// into the records of the user info, so callers use them at once and do not keep them.
std::array<const ItemDeckBook::Deck*, ItemDeckBook::deckMaxCnt> ItemDeckPage::Saved() const {
  std::array<const ItemDeckBook::Deck*, ItemDeckBook::deckMaxCnt> saved{};
  const auto& info = app::GameData::Instance()._userInfo;
  if (!info) return saved;
  for (int i = 0; i < ItemDeckBook::deckMaxCnt; ++i) {
    if (kind == ItemKind::Item_Shutanmp && info->userStampDeckList) {
      if (auto deck = info->userStampDeckList->FindById(i + 1)) saved[i] = &deck->stampIds;
    } else if (kind == ItemKind::Item_Cyalume && info->userCyalumeDeckList) {
      if (auto deck = info->userCyalumeDeckList->FindById(i + 1)) saved[i] = &deck->cyalumeIds;
    }
  }
  return saved;
}

std::int32_t ItemDeckPage::OwnedCount(std::int32_t itemId) const {
  const auto& info = app::GameData::Instance()._userInfo;
  // Stamps have no count and give 0, the same as a cyalume the player does not own.
  if (kind != ItemKind::Item_Cyalume || !info || !info->userCyalumeList) return 0;
  auto owned = info->userCyalumeList->FindById(itemId);
  return owned ? owned->cyalumeCnt : 0;
}

void ItemDeckPage::SetData() {
  app::GameData& data = app::GameData::Instance();
  if (kind == ItemKind::Item_Cyalume) {
    // Shown only for a list that is loaded and empty; a missing list does not count as owning
    // nothing.
    ShowIfThere(nothing, data._userInfo && data._userInfo->userCyalumeList &&
                             data._userInfo->userCyalumeList->empty());
  }
  if (data._userData) {
    std::int32_t& current = kind == ItemKind::Item_Shutanmp ? data._userData->stampDeckId
                                                            : data._userData->cyalumeDeckId;
    // Written through the reference into the user data itself. If 0 stayed there, the book would
    // show deck 1, and IsChangedDeck would report a change although the player did nothing.
    if (current <= 0) current = 1;
  }
  // Loaded before the tiles are made, because each tile asks the book whether its item is in the
  // shown deck.
  book.Load(CurrentDeckId(), Saved());

  for (const auto& tile : changeItems) {
    // Tiles of an earlier call are destroyed, so SetData can run again without doubling them.
    if (ItemDeckTile* t = tile.Get()) GetEngine().Destroy(&t->Owner());
  }
  changeItems.clear();
  hasNew = false;
  auto add = [&](std::int32_t id, std::int32_t owned, bool isNew) {
    // Unknown ids are dropped before hasNew is touched, so they neither get a tile nor cause a
    // reset of new marks.
    if (!KnownItem(kind, id)) return;
    hasNew = hasNew || isNew;
    auto* tile = app::Utility::Instantiate<ItemDeckTile>(
        ItemDeckTile::kTemplate, goParent.Get() ? goParent.Get() : &Owner());
    if (!tile) return;
    // Five tiles to a row, counted by tiles made, so dropped ids leave no gap. The eighth has at =
    // 7: column 2 and row 1, which is x = 0 and y = 0.
    const auto at = static_cast<float>(changeItems.size());
    tile->Owner().SetName("Item" + std::to_string(id));
    engine::RectTransform::Of(tile->Owner())
        ->SetAnchoredPosition({-240.0f + 120.0f * static_cast<float>(static_cast<int>(at) % 5),
                               120.0f - 120.0f * static_cast<float>(static_cast<int>(at) / 5)});
    tile->Set(kind, id, owned, isNew, book.IsSet(id),
              [self = engine::WeakRef<ItemDeckPage>(this)](std::int32_t item) {
                if (ItemDeckPage* page = self.Get()) page->OnSelectItem(item);
              });
    changeItems.emplace_back(tile);
  };
  if (data._userInfo && kind == ItemKind::Item_Shutanmp && data._userInfo->userStampList) {
    for (const auto& stamp : *data._userInfo->userStampList) {
      if (stamp) add(stamp->stampId, 0, stamp->isNew);
    }
  } else if (data._userInfo && kind == ItemKind::Item_Cyalume && data._userInfo->userCyalumeList) {
    for (const auto& cyalume : *data._userInfo->userCyalumeList) {
      if (cyalume) add(cyalume->cyalumeId, cyalume->cyalumeCnt, cyalume->isNew);
    }
  }
  UpdateDeck();
}

void ItemDeckPage::UpdateDeck() {
  const ItemDeckBook::Deck& deck = book.Shown();
  for (std::size_t i = 0; i < changeItemDecks.size() && i < deck.size(); ++i) {
    ItemDeckSlot* slot = changeItemDecks[i].Get();
    if (!slot) continue;
    // An unknown id is only shown as empty here and stays in the book, so opening and closing the
    // page does not by itself count as a change.
    const std::int32_t id = KnownItem(kind, deck[i]) ? deck[i] : 0;
    slot->Set(kind, id, OwnedCount(id));
  }
  SetText(txtDeckNow, std::to_string(book.DeckId()));
  SetText(txtDeckMax, std::to_string(ItemDeckBook::deckMaxCnt));
}

void ItemDeckPage::SetActiveItem() {
  for (const auto& weak : changeItems) {
    if (ItemDeckTile* tile = weak.Get()) tile->SetInDeck(book.IsSet(tile->itemId));
  }
}

bool ItemDeckPage::IsChangedDeck() const {
  return book.IsChanged(CurrentDeckId(), Saved());
}

void ItemDeckPage::OnLeft() {
  ui::PlayButtonSE();
  book.Left();
  UpdateDeck();
  // The marks stand for the shown deck, so they have to follow it just as the slots do.
  SetActiveItem();
}

void ItemDeckPage::OnRight() {
  ui::PlayButtonSE();
  book.Right();
  UpdateDeck();
  SetActiveItem();
}

void ItemDeckPage::OnDeckItemChange(std::int32_t slot) {
  if (book.SelectSlot(slot)) ui::PlayButtonSE();
}

void ItemDeckPage::OnSelectItem(std::int32_t itemId) {
  ui::PlayButtonSE();
  // Refused while no slot is chosen: the tap is heard but nothing changes.
  if (!book.Put(itemId)) return;
  // The deck is written from its slots: an id the tables do not know shows as an empty slot,
  // and is sent as one.
  for (std::int32_t& id : book.decks[static_cast<std::size_t>(book.deckNo)]) {
    if (!KnownItem(kind, id)) id = 0;
  }
  UpdateDeck();
  SetActiveItem();
}

// Takes every deck and not just the shown one, because edits stay in the book when the player
// turns to another deck. The ids count from 1, so index 0 goes out as deck 1.
std::vector<app::userStampDeck> ItemDeckPage::StampDecks() const {
  std::vector<app::userStampDeck> decks(ItemDeckBook::deckMaxCnt);
  for (std::size_t i = 0; i < decks.size(); ++i) {
    decks[i].deckId = static_cast<std::int32_t>(i) + 1;
    decks[i].stampIds = book.decks[i];
  }
  return decks;
}

// Numbered like the stamp decks, with index 0 going out as cyalumeDeckId 1.
std::vector<app::userCyalumeDeck> ItemDeckPage::CyalumeDecks() const {
  std::vector<app::userCyalumeDeck> decks(ItemDeckBook::deckMaxCnt);
  for (std::size_t i = 0; i < decks.size(); ++i) {
    decks[i].cyalumeDeckId = static_cast<std::int32_t>(i) + 1;
    decks[i].cyalumeIds = book.decks[i];
  }
  return decks;
}

// ---- ItemDeckPopup

void ItemDeckPopup::OnClose() {
  // While an answer is awaited further taps are ignored, so the decks are not sent twice.
  if (!IsAlive() || waiting_) return;
  ui::PlayButtonSE();
  bool changed = false;
  // A single changed page is enough to send. Pages can yield null for a page that is not there,
  // hence the check.
  for (ItemDeckPage* page : Pages()) changed = changed || (page && page->IsChangedDeck());
  if (!changed) {
    ResetNew();
    return;
  }
  waiting_ = ShowBusyIfQueued(
      SendDecks(PopupAnswer(engine::WeakRef<ItemDeckPopup>(this),
                            [](ItemDeckPopup& popup, api::RESULTTYPE result, const auto& protocol) {
                              // Lowered before the result is checked: after a failure the close
                              // button has to work again, and after a success ResetNew raises it
                              // for its own request.
                              popup.waiting_ = false;
                              // A refused send keeps the popup and its edits for another try.
                              if (!SucceededOrShowError(result, protocol)) return;
                              popup.ResetNew();
                            })));
}

// Last step before closing, reached directly when the decks did not change.
void ItemDeckPopup::ResetNew() {
  std::string types;
  std::string ids;
  for (ItemDeckPage* page : Pages()) {
    if (!page || !page->hasNew) continue;
    // The two strings are parallel lists joined by "|", with one entry for each page that has new
    // items. One such page gives the ids "0", two give "0|0".
    types += (types.empty() ? "" : "|") + std::string(page->NewFlagType());
    ids += ids.empty() ? "0" : "|0";
  }
  if (types.empty()) {
    // No further request follows on this path, so the indicator is hidden here before closing.
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
    Close();
    return;
  }
  api::Client* client = api::Client::Instance();
  waiting_ = ShowBusyIfQueued(
      client && client->ResetNewFlg(types, ids,
                                    PopupAnswer(engine::WeakRef<ItemDeckPopup>(this),
                                                [](ItemDeckPopup& popup, api::RESULTTYPE result,
                                                   const auto& protocol) {
                                                  popup.waiting_ = false;
                                                  if (!SucceededOrShowError(result, protocol))
                                                    return;
                                                  for (ItemDeckPage* page : popup.Pages()) {
                                                    // Dropped only once the reset is accepted; after a
                                                    // failure the flags stay, so the next tap on close
                                                    // asks again.
                                                    if (page) page->hasNew = false;
                                                  }
                                                  popup.Close();
                                                })));
}

void ItemDeckPopup::Close() {
  // Does nothing once the popup is no longer alive, so the game data is not saved a second time.
  if (!IsAlive()) return;
  app::GameData::Instance().Save();
  ui::AbstractPopup::Close();
}

// ---- ChangeItemSelect

void ChangeItemSelect::Show(std::int32_t page) {
  // Both pages are filled now and not when first shown, because the change check and SendDecks
  // read both books even if the player sees only one.
  for (ItemDeckPage* p : Pages()) {
    if (p) p->SetData();
  }
  // Values other than 1 open the stamp page.
  pageType = page == 1 ? PageType::page_cyalume : PageType::page_shutamp;
  ShowPage();
}

void ChangeItemSelect::ShowPage() {
  for (std::size_t i = 0; i < changeItemPageBases.size(); ++i) {
    if (ItemDeckPage* p = changeItemPageBases[i].Get()) {
      // The position in the list is compared with the page type, so the list must hold the stamp
      // page first and the cyalume page second; SendDecks relies on the same order.
      p->Owner().SetActive(static_cast<std::int32_t>(i) == static_cast<std::int32_t>(pageType));
    }
  }
}

void ChangeItemSelect::OnChangePageType(std::int32_t page) {
  // Only these two values may be cast to PageType below.
  if (page != 0 && page != 1) return;
  if (page == static_cast<std::int32_t>(pageType)) return;
  ui::PlayButtonSE();
  pageType = static_cast<PageType>(page);
  ShowPage();
}

std::vector<ItemDeckPage*> ChangeItemSelect::Pages() {
  std::vector<ItemDeckPage*> pages;
  // Pages that are gone stay in the list as null, so callers check each one.
  for (const auto& p : changeItemPageBases) pages.push_back(p.Get());
  return pages;
}

bool ChangeItemSelect::SendDecks(
    std::function<void(api::RESULTTYPE, const std::shared_ptr<api::Protocol>&)> answer) {
  ItemDeckPage* stamps = changeItemPageBases.size() == 2 ? changeItemPageBases[0].Get() : nullptr;
  ItemDeckPage* cyalumes = changeItemPageBases.size() == 2 ? changeItemPageBases[1].Get() : nullptr;
  api::Client* client = api::Client::Instance();
  // One call carries both kinds, so nothing is sent unless both pages are there; false tells the
  // caller so.
  if (!stamps || !cyalumes || !client) return false;
  const auto stampDecks = stamps->StampDecks();
  const auto cyalumeDecks = cyalumes->CyalumeDecks();
  // The id of the deck in use travels beside the decks, so turning to another deck is saved even
  // when no slot changed.
  return client->SetIngameItemDeck(stamps->book.DeckId(), stampDecks, cyalumes->book.DeckId(),
                                   cyalumeDecks, std::move(answer));
}

// ---- ItemDeckEditor

void ItemDeckEditor::Start() {
  // The editor is filled on start, whereas ChangeItemSelect is filled by Show.
  if (ItemDeckPage* p = page.Get()) p->SetData();
}

std::vector<ItemDeckPage*> ItemDeckEditor::Pages() {
  // One entry, null if the page is not there.
  return {page.Get()};
}

bool ItemDeckEditor::SendDecks(
    std::function<void(api::RESULTTYPE, const std::shared_ptr<api::Protocol>&)> answer) {
  ItemDeckPage* p = page.Get();
  api::Client* client = api::Client::Instance();
  if (!p || !client) return false;
  // The page's kind picks both the record type and the call, so the same editor serves stamps and
  // cyalumes.
  if (p->kind == ItemKind::Item_Shutanmp) {
    const auto decks = p->StampDecks();
    return client->SetStampDeck(p->book.DeckId(), decks, std::move(answer));
  }
  const auto decks = p->CyalumeDecks();
  return client->SetCyalumeDeck(p->book.DeckId(), decks, std::move(answer));
}

}  // namespace dobon::items
