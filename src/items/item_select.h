#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/image_number.h"

namespace dobon::items {

// One ticket of the item choice: the owned and the not-owned look, a selection marker and the
// markers of a raised heart bet.
class ItemSelectItem : public engine::Component {
 public:
  struct Select {
    engine::WeakRef<engine::GameObject> obj;
    engine::WeakRef<engine::Image> img;
    engine::WeakRef<engine::Text> txtName;
    engine::WeakRef<engine::Text> txtNum;
  };
  using OnClickItem = std::function<void(ItemSelectItem& item)>;

  // Scene data.
  Select inActive;  // not owned
  Select active;    // owned
  engine::WeakRef<engine::GameObject> object_selected;
  std::vector<engine::WeakRef<engine::GameObject>> bonus;  // marker i at a bet of i + 2 hearts

  // The icon is "<fileStem>_<id>_01" from the built-in folder "iconItem", "_off" added for
  // the not-owned look; the owned look shows when `num` is above 0.
  void SetData(const std::string& file, const std::string& itemName, std::int32_t id,
               std::int32_t num, OnClickItem onClickItem);
  // Shows bet marker `count` (from 0) alone; any other value hides them all.
  void UpdateBonus(int count);
  void UpdateColors();
  void IsOn(bool on);
  bool isOn() const { return isOn_; }
  std::int32_t id() const { return id_; }

  // The tile's tap: ignored while the ticket is not owned.
  void OnClick();

 private:
  std::int32_t id_ = 0;
  bool isOn_ = false;
  OnClickItem onClickItem_;
};

// The last popup before a match: at most one coin-up and one card-experience-up ticket, the
// heart bet, and play. On play it stores the deck's support total in the user state and hands
// the choices to its caller; it stays open under what follows. It changes nothing in the user
// state but the support total: its heart counts are its own, for display and for the bet.
class ItemSelectBase : public ui::AbstractPopup {
 public:
  using OnFinish =
      std::function<void(bool play, std::int32_t coinUpTicketId, std::int32_t expUpTicketId,
                         std::int32_t useHeartCnt, bool enableGBT)>;
  static constexpr const char* kIconFolder = "iconItem";
  static constexpr const char* kCoinTicketStem = "icon_cticket";
  static constexpr const char* kCardTicketStem = "icon_gticket";

  // Scene data.
  std::string itemTemplate;  // the template of one ticket tile
  engine::WeakRef<engine::GameObject> nodeCoinUpTicketItems;
  engine::WeakRef<engine::GameObject> nodeCardExpUpTicketItems;
  engine::WeakRef<engine::Image> imgGamePlay;
  std::array<std::string, 2> spGamePlays;  // single play, online play
  // State.
  std::vector<engine::WeakRef<ItemSelectItem>> coinUpTicketItems;
  std::vector<engine::WeakRef<ItemSelectItem>> cardExpUpTicketItems;
  OnFinish onFinish;
  std::int32_t coinUpTicketId = 0;
  std::int32_t expUpTicketId = 0;
  std::int32_t useHeartCnt = 1;

  // `heartBetCnt` is the most hearts the mode choice allows to bet.
  void Show(std::int32_t heartBetCnt, OnFinish callback);

  // Button handlers.
  void OnPlay();
  void OnCancel();
  void OnExchange();

  virtual void InitEvent() = 0;
  virtual void SetEvent(std::int32_t heartBetCnt) = 0;
  virtual void Play() = 0;
  // The online matching started from here was cancelled: the popup is usable again.
  virtual void ShowParticle() = 0;

  // The support total of the player's current card deck, in tenths of a percent; a deck id
  // that names none of the player's decks gives 0.
  static std::int32_t CurrentTotalPctg();

 protected:
  void Awake() override;
  void Finish(bool play, std::int32_t hearts, bool enableGBT);
  // Every tile of both rows shows bet marker `count` alone.
  void UpdateBonus(int count);

 private:
  void MakeTiles();
  void OnSelectCoinTicket(ItemSelectItem& item);
  void OnSelectCardTicket(ItemSelectItem& item);
  void UpdateSelection();
  bool created_ = false;
};

// The heart ledger's confirmation that a heart item will be spent on the bet.
class ItemSelectConfirm : public ui::AbstractPopup {
 public:
  static constexpr std::string_view kTemplate = "ItemSelectConfirm";
  using OnUse = std::function<void(bool use)>;

  engine::WeakRef<engine::Text> txtBefore;
  engine::WeakRef<engine::Text> txtAfter;
  OnUse onUse;

  void Show(std::int32_t itemCnt, OnUse callback);
  void OnUserHeartItem();
  void OnCancel();

 private:
  void Answer(bool use);
  bool answered_ = false;
};

// The explanation popups of the two variants; their texts are in their templates.
class ItemSelectInfo : public ui::AbstractPopup {
 public:
  static constexpr std::string_view kTemplate = "ItemSelectInfo";
  void OnClose();
};
class GBTInfo : public ui::AbstractPopup {
 public:
  static constexpr std::string_view kTemplate = "GBTInfo";
  void OnClose();
};

// The normal item choice: one compulsory heart, raised one at a time up to the mode choice's
// maximum.
class ItemSelect : public ItemSelectBase {
 public:
  static constexpr std::string_view kTemplate = "ItemSelect";
  static constexpr std::int32_t kHeartsPerItem = 5;

  struct BetHeart {
    engine::WeakRef<engine::GameObject> goParent;
    std::vector<engine::WeakRef<engine::GameObject>> goHeart;
  };
  // The player's hearts and heart items as the bet uses them up; one item counts as five
  // hearts.
  struct HeartData {
    std::int32_t heartCnt = 0;
    std::int32_t itemCnt = 0;
    std::int32_t totalHeartCnt = 0;
    std::int32_t maxCnt = 0;
    bool useHeartItem = false;
    // Takes one heart, breaking a heart item into hearts when none is left.
    void TakeOne();
  };

  // Scene data.
  engine::WeakRef<engine::GameObject> goBetBonus;
  std::string itemSelectInfoTemplate{kTemplateInfo};
  std::string itemSelectConfirmTemplate{ItemSelectConfirm::kTemplate};
  std::array<BetHeart, 2> betHearts;  // the layout for other maxima, the one for 3
  engine::WeakRef<engine::Text> txtHeartCnt;
  engine::WeakRef<engine::Text> txtHeartItemCnt;
  // State.
  BetHeart* betHeart = nullptr;
  std::optional<HeartData> heartData;

  void OnHeartBet();
  void OnItemSelectInfo();

  void InitEvent() override;
  void SetEvent(std::int32_t heartBetCnt) override;
  void Play() override;
  void ShowParticle() override {}

 private:
  static constexpr std::string_view kTemplateInfo = ItemSelectInfo::kTemplate;
  void LightHeart(std::int32_t number);
  void ShowCounts();
};

// The item choice of the golden bet time in online play: one heart per bet, without a limit;
// from the tenth bet the panel turns gold.
class ItemSelectGBT : public ItemSelectBase {
 public:
  static constexpr std::string_view kTemplate = "ItemSelectGBT";
  static constexpr std::int32_t kHeartsPerItem = 5;
  static constexpr std::int32_t kGoldFrom = 10;  // the bet from which the panel is gold
  // The matching message carries the bet in one byte: no more is offered than can be sent.
  static constexpr std::int32_t kMaxBet = 255;
  static constexpr const char* kRedSe = "se_010_35_01";
  static constexpr const char* kGoldSe = "se_010_35_02";

  struct GoldenBetTime {
    engine::WeakRef<engine::GameObject> goParent;
    engine::WeakRef<engine::Button> btnBet;
    std::vector<engine::WeakRef<engine::GameObject>> imgHearts;
    engine::WeakRef<engine::Text> txtHeartCount;
    engine::WeakRef<engine::Text> txtHeartItemCount;
  };
  struct GoldenBetTimeRed {
    engine::WeakRef<engine::GameObject> goPanel;
    engine::WeakRef<engine::GameObject> goFx;
    engine::WeakRef<ui::ImageNumber> imgCount;
    engine::WeakRef<ui::ImageNumber> imgCountFx;
    engine::WeakRef<engine::Animator> animFrame;
    engine::WeakRef<engine::Animator> animFx;
  };
  struct GoldenBetTimeGold {
    engine::WeakRef<engine::GameObject> goPanel;
    engine::WeakRef<ui::ImageNumber> imgCount;
    engine::WeakRef<ui::ImageNumber> imgCountFx;
    engine::WeakRef<engine::Animator> animFx;
    engine::WeakRef<engine::GameObject> goParticle;
  };
  struct Heart {
    std::int32_t count = 0;
    std::int32_t itemCount = 0;
    std::int32_t upCount = 1;
  };

  // Scene data.
  GoldenBetTime goldenBetTime;
  GoldenBetTimeRed gbtRed;
  GoldenBetTimeGold gbtGold;
  std::string gbtInfoTemplate{GBTInfo::kTemplate};
  std::string spGbtGamePlay;
  // State.
  std::int32_t betCount = 0;
  Heart heart;

  void OnBet();
  void OnGBTInfo();

  void InitEvent() override;
  void SetEvent(std::int32_t heartBetCnt) override;
  void Play() override;
  void ShowParticle() override;

  // The hearts bet so far.
  std::int32_t Bet() const;

 private:
  void UpdateHearts();
  void SetRedCount(std::int32_t value);
  void SetGoldCount(std::int32_t value);
  // Whether one more bet stays within what the matching message can carry.
  bool CanRaise() const;
  void UpdateBetButton();
  std::int64_t redShown_ = -1;
  std::int64_t goldShown_ = -1;
};

}  // namespace dobon::items
