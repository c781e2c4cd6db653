/*
 * Runs the draw scene from the stored draw answer to the return to the menu. Gacha copies the
 * answer in Start, creates views for the prizes and moves through its phases in Step, which Update
 * calls once the current wait has run out. The views load their pictures themselves and report
 * back through isReady, isOpen and a tap callback. After the opening come the obtained popup, any
 * bonus popup and the menu, linked by finish callbacks.
 */
#include "cards/gacha.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/option.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "content/icon_manager.h"
#include "content/sound_entries.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/template_registry.h"
#include "shell/main.h"
#include "shell/scene_changer.h"
#include "shell/title_scene.h"
#include "ui/button_sound.h"
#include "ui/common_card_base.h"
#include "ui/menu_popup.h"
#include "ui/obtained_screens.h"
#include "ui/reward_manager.h"
#include "ui/text_format.h"

namespace dobon::cards {
namespace {

// The four waits are in seconds; Step puts them into phase_wait and Update counts them down.
constexpr double kShowInterval = 0.05;
constexpr double kFirstShowWait = 0.5;
constexpr double kOpenedWait = 1.5;
constexpr double kOpenAllWait = 1.0;
constexpr std::int32_t kAzuriteExchange = 3;

void PlaySE(std::string_view name) {
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->PlaySE(name);
}

// Puts a loaded sprite on the image, if both are still there.
std::function<void(engine::AssetPtr)> IntoImage(engine::WeakRef<engine::Image> image,
                                                std::function<void()> then = {}) {
  return [image, then = std::move(then)](engine::AssetPtr sprite) {
    if (engine::Image* live = image.Get(); live && sprite) {
      live->SetSprite(sprite);
      live->Owner().SetActive(true);
    }
    // Runs also when the sprite is null or the image is gone, so a view whose picture failed still
    // becomes ready and the IN phase can end.
    if (then) then();
  };
}

void LoadMenu() {
  if (shell::Main* main = shell::Main::Instance()) main->LoadMenu();
}

}  // namespace

// ---- prize views

void GachaPrizeBase::Init(std::shared_ptr<app::winPrize> p, OnTapDelegate tap) {
  prize = std::move(p);
  onTap = std::move(tap);
  // The variants call this Init before their own work because it clears the flag; a ready mark set
  // earlier would be lost.
  isReady = false;
  isOpen = false;
  Owner().SetActive(false);
}

void GachaPrizeBase::Show() {
  Owner().SetActive(true);
}

// isOpen is set as the opening starts and isFinish only when Update sees the resting loop. The
// returned wait paces the open-all sequence; a single tap ignores it.
double GachaPrizeBase::Open() {
  isOpen = true;
  isFinish = false;
  engine::Animator* anim = animator.Get();
  // Without an animation the prize still counts as open, so the controller can move on.
  if (anim == nullptr || anim->Controller() == nullptr) return 0.5;
  switch (rarityType) {
    case kGold:
      anim->SetTrigger("open_gold");
      PlaySE("se_010_13");
      return 0.5;
    case kRainbow:
      anim->SetTrigger("open_rainbow");
      PlaySE("se_010_14");
      if (app::Option::Instance().vibe_active) app::Utility::Vibrate();
      return 0.8;
    default:
      anim->SetTrigger("open");
      PlaySE("se_010_12");
      return 0.3;
  }
}

void GachaPrizeBase::OnPointerDown() {
  if (isOpen || isFinish) return;
  isPresed = true;
  // The view does not open itself. The controller decides, because a touch while the prizes are
  // still being laid out must not open one.
  if (onTap) onTap(*this);
}

void GachaPrizeBase::Update() {
  if (isFinish) return;
  if (const engine::Animator* anim = animator.Get()) {
    const engine::Animator::StateInfo state = anim->GetCurrentStateInfo();
    // Any of the three loops ends the polling, whichever trigger was fired.
    if (state.IsName(kOpenLoop) || state.IsName(kOpenGoldLoop) || state.IsName(kOpenRainbowLoop))
      isFinish = true;
  }
}

void GachaCardItem::Init(std::shared_ptr<app::winPrize> p, OnTapDelegate tap) {
  GachaPrizeBase::Init(std::move(p), std::move(tap));
  rectTap = {0.9f, 1.3f};
  rarityType = kPlain;
  const auto& cards = app::MasterData::Instance().mstIdolCardList;
  // Stays null when the table is not loaded, the prize is missing or its id is unknown; the style
  // then remains plain.
  mst = cards && prize ? cards->FindByCardId(prize->prizeId) : nullptr;
  auto* card =
      engine::TemplateRegistry::Instantiate<ui::Common_Card_Base>(cardTemplate, node_card.Get());
  if (mst) {
    // Rarity 4 matches neither range and opens plain, 7 opens gold and 10 rainbow.
    if (mst->rarityType >= 5 && mst->rarityType <= 8) rarityType = kGold;
    if (mst->rarityType == 9 || mst->rarityType == 10) rarityType = kRainbow;
  }
  if (card == nullptr || mst == nullptr) {
    // Nothing to wait for: the face stays as laid out.
    isReady = true;
    return;
  }
  // The picture may finish loading after this view is gone, so the callback holds a weak
  // reference.
  engine::WeakRef<GachaCardItem> self(this);
  card->SetCardData(
      mst, nullptr,
      [self] {
        if (GachaCardItem* item = self.Get()) item->isReady = true;
      },
      nullptr);
}

void GachaIconItem::Init(std::shared_ptr<app::winPrize> p, OnTapDelegate tap) {
  GachaPrizeBase::Init(std::move(p), std::move(tap));
  rectTap = {1.2f, 1.2f};
  rarityType = kPlain;
  // IntoImage switches the image on again once a sprite arrives; if none does, it stays hidden.
  if (engine::Image* image = icon.Get()) image->Owner().SetActive(false);
  content::IconManager* icons = content::IconManager::Instance();
  // Nothing will be loaded here, so the view reports ready at once instead of holding the whole
  // stage in the IN phase.
  if (icons == nullptr || !prize) {
    isReady = true;
    return;
  }
  engine::WeakRef<GachaIconItem> self(this);
  icons->GetPlayerIcon(prize->prizeId, IntoImage(icon, [self] {
                         if (GachaIconItem* item = self.Get()) item->isReady = true;
                       }));
}

void GachaGoodsItem::Init(std::shared_ptr<app::winPrize> p, OnTapDelegate tap) {
  GachaPrizeBase::Init(std::move(p), std::move(tap));
  rectTap = {1.2f, 1.2f};
  rarityType = kPlain;
  content::IconManager* icons = content::IconManager::Instance();
  if (icons == nullptr || !prize) {
    isReady = true;
    return;
  }
  engine::WeakRef<GachaGoodsItem> self(this);
  icons->GetSupportGoodsIcon(prize->prizeId, IntoImage(icon, [self] {
                               if (GachaGoodsItem* item = self.Get()) item->isReady = true;
                             }));
}

// ---- bonus and icon popups

void GachaOmakeItem::SetData(const app::GachaReward& reward) {
  if (engine::Text* t = txtName.Get()) t->SetText(reward.description);
  if (engine::Text* t = txtNum.Get()) t->SetText("x" + std::to_string(reward.rewardCnt));
  if (ui::RewardManager* rewards = ui::RewardManager::Instance())
    rewards->SetReward(reward.rewardType, reward.rewardCnt, reward.rewardId, imgItem.Get(), {},
                       nullptr);
}

void GachaOmake::ShowOmake(const std::vector<std::shared_ptr<app::GachaReward>>& list,
                           ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  for (const auto& reward : list) {
    if (!reward) continue;
    if (auto* row =
            engine::TemplateRegistry::Instantiate<GachaOmakeItem>(itemTemplate, goParent.Get()))
      row->SetData(*reward);
  }
}

void GachaOmake::OnClose() {
  // A second press on a popup already closing ends here, so finish cannot run twice.
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  // The callback is moved out before Close, so it no longer depends on the popup's members, and it
  // runs last because it may open the next popup or load the menu.
  ui::OnOkDelegate finish = std::move(onFinish);
  Close();
  if (finish) finish();
}

void IconGetItem::SetIconData(std::int32_t iconId, bool isNew) {
  if (engine::GameObject* mark = goNew.Get()) mark->SetActive(isNew);
  if (content::IconManager* icons = content::IconManager::Instance())
    icons->GetPlayerIcon(iconId, IntoImage(imgIcon));
}

void IconGet::Show(const std::vector<std::shared_ptr<app::winPrize>>& list,
                   std::int32_t getKiramekiPt, ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  const auto& icons = app::MasterData::Instance().mstIconList;
  for (const auto& prize : list) {
    // Prizes whose id is not in the icon table get no row.
    if (!prize || !icons || !icons->FindById(prize->prizeId)) continue;
    if (auto* row =
            engine::TemplateRegistry::Instantiate<IconGetItem>(itemTemplate, goParent.Get()))
      row->SetIconData(prize->prizeId, prize->isNew);
  }
  engine::Text* info = txtInfo.Get();
  if (info == nullptr) return;
  // Without a gain a fixed text is shown. A gain of 30 for a user whose total is 120 fills the
  // text with 30 and then 120; the total reads 0 when there is no user data.
  if (getKiramekiPt <= 0) {
    info->SetText(std::string(app::ConstLanguage::iconGetOverEmerald));
  } else {
    const auto& user = app::GameData::Instance()._userData;
    info->SetText(
        ui::FillText(app::ConstLanguage::iconGetInfoEmerald,
                     {std::to_string(getKiramekiPt), std::to_string(user ? user->kiramekiPt : 0)}));
  }
}

void IconGet::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  ui::OnOkDelegate finish = std::move(onFinish);
  Close();
  if (finish) finish();
}

void IconGet::OnExchange() {
  if (!IsAlive()) return;
  app::GameData& data = app::GameData::Instance();
  // The target must be stored before OnClose, since that runs the finish callback, which can go
  // straight on to loading the menu.
  data.selectScene = static_cast<std::int32_t>(shell::TitleScene::SCENE::EXCHANGE);
  data.selectExchangeType = kAzuriteExchange;
  OnClose();
}

// ---- the controller

void Gacha::Start() {
  if (engine::GameObject* stage = obj_3D.Get()) stage->SetActive(true);
  const app::GameData& data = app::GameData::Instance();
  prizeType = data.gacha_prizeType;
  getKiramekiPt = data.getKiramekiPt;
  winPrizeList = data.gacha_winPrizeList;
  cardLevelUpInfoList = data._cardLevelUpInfoList;
  omakeList = data.gacha_omakeList;
  supportGoodsInfoList = data._supportGoodsInfoList;
  supportGoodsEvolutionInfoList = data._supportGoodsEvolutionInfoList;
  phase = PHASE::IN;

  const bool goods = prizeType == 3;
  const bool icon = prizeType == 2;
  // Types other than 2 and 3 use the card templates here, while ShowObtained opens the card popup
  // for type 1 only.
  const std::vector<std::string>& templates =
      goods ? goodsPrizeTemplates : (icon ? iconPrizeTemplates : cardPrizeTemplates);
  if (winPrizeList.size() == 1) {
    CreatePrize(templates, position_one.Get(), winPrizeList.front());
    return;
  }
  // Icon prizes share the card places; only goods have places of their own.
  const auto& positions = goods ? gacha_pos_goods_list : gacha_pos_card_list;
  // More prizes than places: the stage shows the first ones; the obtained popup lists all.
  for (std::size_t i = 0; i < winPrizeList.size() && i < positions.size(); ++i)
    CreatePrize(templates, positions[i].Get(), winPrizeList[i]);
}

void Gacha::CreatePrize(const std::vector<std::string>& templates, engine::GameObject* position,
                        const std::shared_ptr<app::winPrize>& prize) {
  if (!prize || position == nullptr) return;
  // Type 1 gives index 0. Type 0 gives -1, and type 4 with three templates gives 3; both are
  // rejected below. The signed type lets the result go below zero before it is compared with the
  // template count.
  const std::int64_t index = static_cast<std::int64_t>(prize->expectationType) - 1;
  if (index < 0 || index >= static_cast<std::int64_t>(templates.size())) return;
  const std::string& name = templates[static_cast<std::size_t>(index)];
  if (name.empty()) return;
  // A prize the tables do not know has nothing to show.
  const app::MasterData& master = app::MasterData::Instance();
  // The prize type selects the table, and a table that is not loaded counts as not knowing the
  // prize. Such a prize gets no view, so there can be fewer views than prizes.
  const bool known =
      prizeType == 3
          ? master.mstSupportGoodsList && master.mstSupportGoodsList->FindById(prize->prizeId)
      : prizeType == 2
          ? master.mstIconList && master.mstIconList->FindById(prize->prizeId)
          : master.mstIdolCardList && master.mstIdolCardList->FindByCardId(prize->prizeId);
  if (!known) return;
  auto* view = engine::TemplateRegistry::Instantiate<GachaPrizeBase>(name, position);
  if (view == nullptr) return;
  // The view keeps this callback, so it must not rely on the controller still being alive.
  engine::WeakRef<Gacha> self(this);
  view->Init(prize, [self](GachaPrizeBase& tapped) {
    if (Gacha* gacha = self.Get()) gacha->OnTap(tapped);
  });
  instance_prizes.emplace_back(view);
}

// Collected anew on each call, in creation order and without destroyed views. The plain pointers
// are meant for immediate use and should not be kept across frames.
std::vector<GachaPrizeBase*> Gacha::Views() const {
  std::vector<GachaPrizeBase*> views;
  for (const auto& each : instance_prizes)
    if (GachaPrizeBase* view = each.Get()) views.push_back(view);
  return views;
}

// True when there are no views, and so is AllOpen; a draw with nothing to show therefore runs
// through the phases instead of getting stuck.
bool Gacha::AllReady() const {
  for (const GachaPrizeBase* view : Views())
    if (!view->isReady) return false;
  return true;
}

bool Gacha::AllOpen() const {
  for (const GachaPrizeBase* view : Views())
    if (!view->isOpen) return false;
  return true;
}

void Gacha::Update() {
  if (phase_wait > 0.0) {
    // With a wait of 0.05 and frames of 0.016, three frames leave 0.002; the fourth goes below
    // zero and runs Step in that same frame.
    phase_wait -= GetEngine().GetClock().DeltaTime();
    if (phase_wait > 0.0) return;
  }
  // The overshoot is dropped, not taken off the next wait.
  phase_wait = 0.0;
  Step();
}

void Gacha::Step() {
  auto shown = [](const engine::WeakRef<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
  };
  switch (phase) {
    case PHASE::IN:
      shown(btn_all, false);
      shown(obj_tx, false);
      // The curtain opens only when every view is ready, so the player does not see pictures still
      // loading. The button and text were hidden first for the same reason.
      if (!AllReady()) return;
      if (shell::SceneChanger* curtain = shell::SceneChanger::Instance()) curtain->Open(false);
      phase = PHASE::SHOW_ITEMS;
      phase_wait = kFirstShowWait;
      if (content::AudioManager* audio = content::AudioManager::Instance())
        audio->PlayBGM(content::kMenuBgm, true);
      return;
    case PHASE::SHOW_ITEMS: {
      const std::vector<GachaPrizeBase*> views = Views();
      // Shows one view per step. With three prizes the third step raises dispIndex to 3 and
      // changes the phase at once, but the short wait still passes before opening is allowed.
      if (dispIndex < views.size()) {
        PlaySE("se_010_11");
        views[dispIndex]->Show();
        phase_wait = kShowInterval;
        ++dispIndex;
      }
      // With nothing (left) to show the player goes on to opening, and from there to the end.
      if (dispIndex >= views.size()) {
        dispIndex = 0;
        phase = PHASE::OPEN_ITEMS;
      }
      return;
    }
    case PHASE::OPEN_ITEMS:
      shown(btn_all, true);
      shown(obj_tx, true);
      // A prize counts from the start of its opening, so the longer wait set below gives the last
      // animation time to play.
      if (!AllOpen()) return;
      shown(btn_all, false);
      shown(obj_tx, false);
      phase = PHASE::FINISH;
      phase_wait = kOpenedWait;
      return;
    case PHASE::OPEN_ITEMS_ALL:
      shown(btn_all, false);
      shown(obj_tx, false);
      // Opens one closed prize per step and waits as long as its style asks; those already tapped
      // open are skipped. A plain, a gold and a rainbow prize wait 0.3, 0.5 and 0.8 seconds, and
      // the fourth step finds none closed and goes to FINISH.
      for (GachaPrizeBase* view : Views()) {
        if (!view->isOpen) {
          phase_wait = view->Open();
          return;
        }
      }
      phase = PHASE::FINISH;
      phase_wait = kOpenAllWait;
      return;
    case PHASE::FINISH:
      shown(obj_tx, false);
      // Set before the popup is opened, so later updates cannot open it a second time.
      phase = PHASE::HALT;
      ShowObtained();
      return;
    case PHASE::HALT:
      return;
  }
}

void Gacha::ShowObtained() {
  if (engine::GameObject* stage = obj_3D.Get()) stage->SetActive(false);
  engine::WeakRef<Gacha> self(this);
  auto finish = [self] {
    if (Gacha* gacha = self.Get()) gacha->OnFinish();
  };
  // Counts the prizes of the draw, not the views, so a prize that got no view still affects which
  // popup is chosen.
  const bool one = winPrizeList.size() == 1;
  bool shownPopup = false;
  if (prizeType == 3) {
    shownPopup = ui::ObtainedScreens::ShowSupportGoodsGet(
        nullptr, one ? goodsGetOneTemplate : goodsGetSeveralTemplate, supportGoodsInfoList,
        getKiramekiPt, finish);
  } else if (prizeType == 1) {
    // The card popup is filled from the level-up list, while the icon popup below takes the prizes
    // themselves.
    shownPopup = ui::ObtainedScreens::ShowCardGet(
        nullptr, one ? cardGetOneTemplate : cardGetSeveralTemplate, cardLevelUpInfoList, finish);
  } else if (prizeType == 2) {
    ui::MenuPopup* host = ui::MenuPopup::Instance();
    if (auto* popup = host ? host->AddChild<IconGet>(nullptr, iconGetTemplate) : nullptr) {
      popup->Show(winPrizeList, getKiramekiPt, finish);
      shownPopup = true;
    }
  }
  // Without a popup to wait for, the draw still ends.
  if (!shownPopup) OnFinish();
}

void Gacha::OnTap(GachaPrizeBase& view) {
  // Taps count only in the OPEN_ITEMS phase. Once open-all has started they are refused, which
  // leaves the order and pace to Step.
  if (phase != PHASE::OPEN_ITEMS || view.isOpen) return;
  view.Open();
}

void Gacha::OnOpenAll() {
  if (phase != PHASE::OPEN_ITEMS) return;
  // Only the phase changes here; the next Step hides the button and opens the first closed prize.
  phase = PHASE::OPEN_ITEMS_ALL;
}

// Reached from the obtained popup's finish callback, or directly when no popup could be shown.
// Each path leads to the menu, with the bonus popup in between only if there are bonuses and it
// can be created.
void Gacha::OnFinish() {
  if (omakeList.empty()) {
    LoadMenu();
    return;
  }
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* omake = host ? host->AddChild<GachaOmake>(nullptr, omakeTemplate) : nullptr;
  if (omake == nullptr) {
    LoadMenu();
    return;
  }
  // The callback captures nothing, so it reaches the menu even if this controller is gone by then.
  omake->ShowOmake(omakeList, [] { LoadMenu(); });
}

}  // namespace dobon::cards
