#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/owned_records.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::items {

// The two kinds of cheering items a player arranges in decks before a match.
enum class ItemKind : std::int32_t { Item_Shutanmp = 0, Item_Cyalume = 1 };

// The working copy of the three decks of five slots of one kind, and the editing rules the
// deck popups share: a selected slot, a tapped item fills, replaces or empties it, the same
// item may stand in several slots, the arrows walk the decks round.
struct ItemDeckBook {
  static constexpr int deckMaxCnt = 3;
  static constexpr int slotCnt = 5;
  using Deck = std::array<std::int32_t, slotCnt>;

  std::array<Deck, deckMaxCnt> decks{};
  std::int32_t deckNo = 0;           // index of the deck shown
  std::int32_t deckItemNo = -1;      // the selected slot, -1 for none
  std::int32_t selectDeckIdBuf = 0;  // the current deck id when the editor opened

  // The deck index of a current deck id, or -1 for an id outside the decks.
  static std::int32_t DeckNoOf(std::int32_t deckId);
  // Starts from the player's saved decks (none where a deck id has no saved deck) and the
  // current deck id. An id outside the decks shows the first deck, which is then sent as the
  // current one.
  void Load(std::int32_t currentDeckId, const std::array<const Deck*, deckMaxCnt>& saved);
  std::int32_t DeckId() const { return deckNo + 1; }
  const Deck& Shown() const { return decks[static_cast<std::size_t>(deckNo)]; }
  // Whether the slot became the selected one.
  bool SelectSlot(std::int32_t slot);
  // Puts the item into the selected slot, or empties it when it holds that item already;
  // false with no slot selected.
  bool Put(std::int32_t itemId);
  void Left() { deckNo = (deckNo + 2) % deckMaxCnt; }
  void Right() { deckNo = (deckNo + 1) % deckMaxCnt; }
  bool IsSet(std::int32_t itemId) const;
  // Whether the shown deck is not the current one, or a deck differs from the saved one (a
  // missing saved deck counts as a change).
  bool IsChanged(std::int32_t currentDeckId,
                 const std::array<const Deck*, deckMaxCnt>& saved) const;
};

// One slot of a deck: the item's icon over the slot's background.
class ItemDeckSlot : public engine::Component {
 public:
  engine::WeakRef<engine::Image> imgItem;
  engine::WeakRef<engine::Image> imgBack;
  engine::WeakRef<engine::GameObject> goCount;
  engine::WeakRef<engine::Text> txtCount;
  ItemKind itemType = ItemKind::Item_Shutanmp;
  std::int32_t itemId = 0;  // 0: empty
  std::int32_t count = 0;   // owned glow sticks; kept, never shown

  void Set(ItemKind kind, std::int32_t id, std::int32_t owned);

 private:
  std::uint64_t serial_ = 0;
};

// One owned item: icon, in-deck mark, new mark and, for glow sticks, the owned count.
class ItemDeckTile : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ChangeItem";

  engine::WeakRef<engine::Image> imgItem;
  engine::WeakRef<engine::GameObject> imgSet;
  engine::WeakRef<engine::GameObject> imgNew;
  engine::WeakRef<engine::GameObject> goCount;
  engine::WeakRef<engine::Text> txtCount;
  ItemKind itemType = ItemKind::Item_Shutanmp;
  std::int32_t itemId = 0;
  std::int32_t count = 0;
  std::function<void(std::int32_t)> onSelect;

  void Set(ItemKind kind, std::int32_t id, std::int32_t owned, bool isNew, bool inDeck,
           std::function<void(std::int32_t)> select);
  void SetInDeck(bool inDeck);
  void OnSelect();
};

// The editor of the three decks of one kind: five slots, the owned items as tiles, the deck
// arrows and the deck numbers. The item-deck popup has one per kind; the stand-alone editors
// have one each.
class ItemDeckPage : public engine::Component {
 public:
  ItemKind kind = ItemKind::Item_Shutanmp;
  std::vector<engine::WeakRef<ItemDeckSlot>> changeItemDecks;
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtDeckMax;
  engine::WeakRef<engine::Text> txtDeckNow;
  engine::WeakRef<engine::GameObject> nothing;  // glow sticks: none owned
  std::vector<engine::WeakRef<ItemDeckTile>> changeItems;
  ItemDeckBook book;
  bool hasNew = false;

  // Fills the working copy and the tiles from the user state.
  void SetData();
  void UpdateDeck();
  void SetActiveItem();
  bool IsChangedDeck() const;

  // Button handlers.
  void OnLeft();
  void OnRight();
  void OnDeckItemChange(std::int32_t slot);
  void OnSelectItem(std::int32_t itemId);

  std::vector<app::userStampDeck> StampDecks() const;
  std::vector<app::userCyalumeDeck> CyalumeDecks() const;
  // The target type of this kind's "new" marks.
  const char* NewFlagType() const { return kind == ItemKind::Item_Shutanmp ? "4" : "7"; }

 private:
  std::array<const ItemDeckBook::Deck*, ItemDeckBook::deckMaxCnt> Saved() const;
  std::int32_t CurrentDeckId() const;
  std::int32_t OwnedCount(std::int32_t itemId) const;
};

// What the deck popups share on closing: send the decks when they changed, then clear the
// kinds' new marks, then close. A refused send keeps the popup open with its edits.
class ItemDeckPopup : public ui::AbstractPopup {
 public:
  void OnClose();
  void Close() override;

 protected:
  virtual std::vector<ItemDeckPage*> Pages() = 0;
  // Sends the decks of the pages with `answer`; whether it was queued.
  virtual bool SendDecks(
      std::function<void(api::RESULTTYPE, const std::shared_ptr<api::Protocol>&)> answer) = 0;

 private:
  void ResetNew();
  bool waiting_ = false;
};

// The item-deck popup: the stamp page and the glow-stick page of one popup, sent together.
class ChangeItemSelect : public ItemDeckPopup {
 public:
  enum class PageType : std::int32_t { page_shutamp = 0, page_cyalume = 1 };
  std::vector<engine::WeakRef<ItemDeckPage>> changeItemPageBases;  // by page type
  PageType pageType = PageType::page_shutamp;

  void Show(std::int32_t page);
  void OnChangePageType(std::int32_t page);

 protected:
  std::vector<ItemDeckPage*> Pages() override;
  bool SendDecks(
      std::function<void(api::RESULTTYPE, const std::shared_ptr<api::Protocol>&)> answer) override;

 private:
  void ShowPage();
};

// The stand-alone editor of one kind's decks, filled when it starts.
class ItemDeckEditor : public ItemDeckPopup {
 public:
  engine::WeakRef<ItemDeckPage> page;

 protected:
  void Start() override;
  std::vector<ItemDeckPage*> Pages() override;
  bool SendDecks(
      std::function<void(api::RESULTTYPE, const std::shared_ptr<api::Protocol>&)> answer) override;
};

class SyutampSelect : public ItemDeckEditor {};
class CyalumeSelect : public ItemDeckEditor {};

}  // namespace dobon::items
