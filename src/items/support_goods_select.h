#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/item_records.h"
#include "app/records/owned_records.h"
#include "cards/support_total.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::items {

// The working copy of the three support-goods decks of three slots and the rules of editing
// them: a chosen slot takes a good, the good it holds already empties it, and goods of one
// goods group never share a deck (choosing one where its group sits swaps the two slots).
struct SupportGoodsBook {
  static constexpr int deckMaxCnt = 3;
  static constexpr int slotCnt = app::userSupportGoodsDeck::maxGoodsCnt;
  using Deck = std::array<std::int32_t, slotCnt>;
  // The goods group of a good id; none for an id without a master record.
  using GroupOf = std::function<std::optional<std::int32_t>(std::int32_t)>;

  std::array<Deck, deckMaxCnt> decks{};
  std::int32_t deckNo = 0;           // index of the deck shown
  std::int32_t deckItemNo = -1;      // the slot being edited, -1 for none
  std::int32_t selectDeckIdBuf = 1;  // the current deck id when the editor opened

  // Starts from the saved decks (none where a deck id has none) and the current deck id; an id
  // outside the decks shows the first deck.
  void Load(std::int32_t currentDeckId, const std::array<const Deck*, deckMaxCnt>& saved);
  std::int32_t DeckId() const { return deckNo + 1; }
  Deck& Shown() { return decks[static_cast<std::size_t>(deckNo)]; }
  const Deck& Shown() const { return decks[static_cast<std::size_t>(deckNo)]; }
  // Whether the slot became the edited one.
  bool SelectSlot(std::int32_t slot);
  // Puts the good into the edited slot by the rules above; ids of the shown deck without a
  // master record become empty. False with no slot being edited.
  bool Choose(std::int32_t goodsId, const GroupOf& groupOf);
  void Left() { deckNo = (deckNo + 2) % deckMaxCnt; }
  void Right() { deckNo = (deckNo + 1) % deckMaxCnt; }
  bool InShownDeck(std::int32_t goodsId) const;
  // Whether the shown deck is not the current one, or a deck differs from the saved one (a
  // missing saved deck counts as a change).
  bool IsChanged(const std::array<const Deck*, deckMaxCnt>& saved) const;
};

// One slot of the deck shown: icon, name and how many more copies make the good evolve.
class SupportGoodsDeckItem : public engine::Component {
 public:
  static constexpr const char* kMaxLevel = "<color=#FF91BC>MAX</color>";
  static constexpr std::int32_t kMaxRarity = 5;

  engine::WeakRef<engine::Image> imgItem;
  engine::WeakRef<engine::Image> imgBack;
  engine::WeakRef<engine::Text> txtGoodsName;
  engine::WeakRef<engine::Text> txtGoodsLevel;
  engine::WeakRef<engine::Toggle> toggle;
  engine::Color colNormal = engine::Color::White();
  engine::Color colBonus{1.0f, 0.57f, 0.74f, 1.0f};
  std::shared_ptr<app::mstSupportGoods> goods;
  std::int32_t goodsCnt = 0;

  void SetData(std::shared_ptr<app::mstSupportGoods> good, std::int32_t count);
  void ToggleOff();
  void ChangeNameColor(bool isCombo);
  // The level text of a good held `count` times.
  static std::string LevelText(const app::mstSupportGoods* good, std::int32_t count);

 private:
  std::uint64_t serial_ = 0;  // answers for a good the slot no longer holds are dropped
};

// One held good of the list: icon, in-deck mark, new mark and held count.
class SupportGoodsItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "SupportGoodsItem";
  struct Have {
    engine::WeakRef<engine::GameObject> goParent;
    engine::WeakRef<engine::Text> txtCount;
  };

  engine::WeakRef<engine::Image> imgItem;
  engine::WeakRef<engine::GameObject> imgSet;
  engine::WeakRef<engine::GameObject> imgNew;
  Have have;
  std::shared_ptr<app::mstSupportGoods> goods;
  std::int32_t goodsCnt = 0;
  std::function<void(std::shared_ptr<app::mstSupportGoods>)> onSelectGoods;

  void SetData(std::shared_ptr<app::mstSupportGoods> good, std::int32_t count, bool inDeck,
               bool isNew, std::function<void(std::shared_ptr<app::mstSupportGoods>)> onSelect);
  void ActiveSetIcon(bool inDeck);
  void OnSelect();

 protected:
  void OnDestroy() override { onSelectGoods = nullptr; }
};

// The support goods editor, opened from the profile: the held goods, the three slots of one
// deck and the support total they give the current card deck. It edits a copy of the three
// decks and sends them when it is closed, only when something changed; a refused send keeps
// it open with the edits.
class SupportGoodsSelect : public ui::AbstractPopup {
 public:
  static constexpr std::int32_t kChangeVoiceId = 19;

  // Scene data.
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::Text> txtMemberName;
  engine::WeakRef<engine::GameObject> goCrown;
  engine::WeakRef<engine::Text> txtTotalPctg;
  engine::WeakRef<engine::Text> txtPercent;
  std::vector<engine::WeakRef<SupportGoodsDeckItem>> supportGoodsDeckItems;
  engine::WeakRef<engine::GameObject> effectCombo;
  engine::WeakRef<engine::Text> txtDeckMax;
  engine::WeakRef<engine::Text> txtDeckNow;
  engine::WeakRef<engine::GameObject> nothing;
  engine::Color colNormal = engine::Color::White();
  engine::Color colGold{1.0f, 0.84f, 0.0f, 1.0f};

  // State.
  SupportGoodsBook book;
  std::vector<engine::WeakRef<SupportGoodsItem>> supportGoodsItems;
  bool hasNew = false;
  std::int64_t cardDeckPctg = 0;  // the favourite member's cards of the current card deck
  cards::SupportTotalCountUp total;

  // Button handlers.
  void OnDeckItemChange(std::int32_t slot);
  void OnSelectItem(std::shared_ptr<app::mstSupportGoods> good);
  void OnLeft();
  void OnRight();
  void OnHelpSupportGoods();
  void OnClose();

  // The whole total of the deck shown, in tenths of a percent.
  std::int32_t TotalPctg() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateDeck(bool animate);
  void CalculationTotalPctg(bool animate);
  void SetTotalPctg(float shown);
  void RefreshSetIcons();
  void ResetNew();
  std::array<const SupportGoodsBook::Deck*, SupportGoodsBook::deckMaxCnt> Saved() const;

  bool waiting_ = false;
};

}  // namespace dobon::items
