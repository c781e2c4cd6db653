#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/gacha_records.h"
#include "app/records/goods_records.h"
#include "app/records/member_records.h"
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::cards {

// One drawn prize on the stage, face down until it is opened. A variant loads its picture and
// reports ready once the picture is there (or could not be had: its placeholder shows).
class GachaPrizeBase : public engine::Component {
 public:
  using OnTapDelegate = std::function<void(GachaPrizeBase&)>;

  // The opening styles.
  static constexpr std::int32_t kPlain = 1;
  static constexpr std::int32_t kGold = 2;
  static constexpr std::int32_t kRainbow = 3;
  // The resting loops an opening ends in.
  static constexpr const char* kOpenLoop = "gacha_card_open_loop";
  static constexpr const char* kOpenGoldLoop = "gacha_card_open_gold_loop";
  static constexpr const char* kOpenRainbowLoop = "gacha_card_open_rainbow_loop";

  bool isReady = false;
  bool isOpen = false;
  bool isFinish = false;  // the opening has reached its resting loop
  bool isPresed = false;
  engine::WeakRef<engine::Animator> animator;
  std::shared_ptr<app::winPrize> prize;
  std::int32_t rarityType = 0;
  std::array<float, 2> rectTap{0.0f, 0.0f};  // half width and height of the tap area
  OnTapDelegate onTap;

  virtual void Init(std::shared_ptr<app::winPrize> prize, OnTapDelegate tap);
  void Show();
  // Starts the opening; gives the seconds to wait before the next one.
  double Open();
  // The tap area was touched (while neither open nor finished).
  void OnPointerDown();
  void OnPointerUp() { isPresed = false; }

 protected:
  void Update() override;
};

// A card prize: the card's picture, gold for rarity 5 to 8, rainbow for 9 and 10.
class GachaCardItem : public GachaPrizeBase {
 public:
  std::string cardTemplate;  // the card picture drawn on the stage
  engine::WeakRef<engine::GameObject> node_card;
  std::shared_ptr<app::mstIdolCard> mst;

  void Init(std::shared_ptr<app::winPrize> prize, OnTapDelegate tap) override;
};

// A player-icon prize.
class GachaIconItem : public GachaPrizeBase {
 public:
  engine::WeakRef<engine::Image> icon;

  void Init(std::shared_ptr<app::winPrize> prize, OnTapDelegate tap) override;
};

// A support-goods prize, shown with its icon; opens plain.
class GachaGoodsItem : public GachaPrizeBase {
 public:
  engine::WeakRef<engine::Image> icon;

  void Init(std::shared_ptr<app::winPrize> prize, OnTapDelegate tap) override;
};

// The bonuses a draw came with.
class GachaOmake : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  std::string itemTemplate;
  ui::OnOkDelegate onFinish;

  void ShowOmake(const std::vector<std::shared_ptr<app::GachaReward>>& list,
                 ui::OnOkDelegate onFinish);
  void OnClose();
};

class GachaOmakeItem : public engine::Component {
 public:
  engine::WeakRef<engine::Image> imgItem;
  engine::WeakRef<engine::Text> txtName;
  engine::WeakRef<engine::Text> txtNum;

  void SetData(const app::GachaReward& reward);
};

// The player icons a draw gave, and the Azurite it brought.
class IconGet : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  std::string itemTemplate;
  engine::WeakRef<engine::Text> txtInfo;
  ui::OnOkDelegate onFinish;

  void Show(const std::vector<std::shared_ptr<app::winPrize>>& list, std::int32_t getKiramekiPt,
            ui::OnOkDelegate onFinish);
  void OnClose();
  // To the Azurite exchange once the menu opens again.
  void OnExchange();
};

class IconGetItem : public engine::Component {
 public:
  engine::WeakRef<engine::Image> imgIcon;
  engine::WeakRef<engine::GameObject> goNew;

  void SetIconData(std::int32_t iconId, bool isNew);
};

// The draw scene's controller: lays the prizes of the last draw out face down, shows them one
// after the other, opens them on a tap (or all at once), then hands over to the obtained popup,
// the bonus popup, and back to the menu scene.
class Gacha : public engine::Component {
 public:
  enum class PHASE { IN = 0, SHOW_ITEMS, OPEN_ITEMS, OPEN_ITEMS_ALL, FINISH, HALT };

  // The prize view templates, by the prize's expectationType - 1; an empty name makes none.
  std::vector<std::string> cardPrizeTemplates;
  std::vector<std::string> goodsPrizeTemplates;
  std::vector<std::string> iconPrizeTemplates;
  std::string cardGetOneTemplate;
  std::string cardGetSeveralTemplate;
  std::string goodsGetOneTemplate;
  std::string goodsGetSeveralTemplate;
  std::string omakeTemplate;
  std::string iconGetTemplate;
  engine::WeakRef<engine::GameObject> position_one;
  std::vector<engine::WeakRef<engine::GameObject>> gacha_pos_card_list;
  std::vector<engine::WeakRef<engine::GameObject>> gacha_pos_goods_list;
  engine::WeakRef<engine::GameObject> btn_all;
  engine::WeakRef<engine::GameObject> obj_tx;
  engine::WeakRef<engine::GameObject> obj_3D;

  std::vector<engine::WeakRef<GachaPrizeBase>> instance_prizes;
  PHASE phase = PHASE::IN;
  double phase_wait = 0.0;
  std::size_t dispIndex = 0;

  // The draw answer, copied when the scene starts.
  std::int32_t prizeType = 0;
  std::int32_t getKiramekiPt = 0;
  std::vector<std::shared_ptr<app::winPrize>> winPrizeList;
  std::shared_ptr<app::cardLevelUpInfoList> cardLevelUpInfoList;
  std::vector<std::shared_ptr<app::GachaReward>> omakeList;
  std::shared_ptr<app::supportGoodsInfoList> supportGoodsInfoList;
  std::shared_ptr<app::supportGoodsEvolutionInfoList> supportGoodsEvolutionInfoList;

  void OnTap(GachaPrizeBase& view);
  void OnOpenAll();
  // The obtained popup has closed: the bonuses, then the menu.
  void OnFinish();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Step();
  void CreatePrize(const std::vector<std::string>& templates, engine::GameObject* position,
                   const std::shared_ptr<app::winPrize>& prize);
  void ShowObtained();
  bool AllReady() const;
  bool AllOpen() const;
  std::vector<GachaPrizeBase*> Views() const;
};

// The templates of the draw scene and its popups, and the scene "gacha" itself.
void RegisterGachaTemplates();
void BuildGachaScene(engine::Engine& engine);
void RegisterGachaScene(engine::Engine& engine);

}  // namespace dobon::cards
