/*
 * Shows the goods a draw or claim brought and, when goods evolved, a second popup with those goods
 * and the Azurite that surplus goods became. The opener registered at the end picks one of two
 * Show forms, which fill the cells and the message. Closing the first popup opens the second over
 * it with the gained amount and a callback; the caller's finish runs after both have closed. Both
 * popups read the evolution list and the converted amount from the shared GameData, so these must
 * be set before the popup is shown and stay until it closes.
 */
#include "items/support_goods_get.h"

#include <optional>
#include <string>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "content/icon_manager.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "shell/title_scene.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"
#include "ui/menu_root.h"
#include "ui/obtained_screens.h"
#include "ui/reward_manager.h"
#include "ui/template_parts.h"
#include "ui/text_format.h"

namespace dobon::items {
namespace {

constexpr const char* kCellTemplate = "SupportGoodsGetItem";
constexpr const char* kEvolutionTemplate = "SupportGoodsEvolution";
constexpr std::int32_t kAzuriteExchange = 3;

// Without user data the holding counts as 0, so a message can still be built.
std::int32_t Kirameki() {
  const auto& user = app::GameData::Instance()._userData;
  return user ? user->kiramekiPt : 0;
}

std::string TotalLine() {
  return ui::FillText(app::ConstLanguage::supportGoodsTotalAzurite, {std::to_string(Kirameki())});
}

// Goods that had reached the top rarity were turned into Azurite.
bool Converted() {
  // Both parts are needed: the evolution popup opens only for a non-empty list, so a converted
  // amount without a list would not be told there and the first popup has to show the total
  // itself.
  const app::GameData& data = app::GameData::Instance();
  return data.overEvolvedKiramekiPt >= 1 && data._supportGoodsEvolutionInfoList &&
         !data._supportGoodsEvolutionInfoList->empty();
}

// Goods without a master record get no cell in either popup.
bool Known(std::int32_t goodsId) {
  const auto& goods = app::MasterData::Instance().mstSupportGoodsList;
  return goods && goods->FindById(goodsId);
}

SupportGoodsGetItem* Cell(const std::string& name, engine::GameObject* parent) {
  return engine::TemplateRegistry::Instantiate<SupportGoodsGetItem>(name, parent);
}

// PopupFrame hides the text, so a popup that sets no message here shows none at all.
void SetInfo(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) {
    t->SetText(std::move(value));
    t->Owner().SetActive(true);
  }
}

}  // namespace

void SupportGoodsGetItem::SetGoods(std::int32_t goodsId, bool isNew) {
  if (engine::GameObject* mark = goNew.Get()) mark->SetActive(isNew);
  content::IconManager* icons = content::IconManager::Instance();
  if (icons == nullptr) return;
  // The lambda holds a weak reference to the image, so a sprite that arrives after the cell is
  // gone is dropped. The image is switched on only once there is a sprite to show.
  icons->GetSupportGoodsIcon(goodsId, [image = imgGoods](engine::AssetPtr sprite) {
    if (engine::Image* live = image.Get(); live && sprite) {
      live->SetSprite(sprite);
      live->Owner().SetActive(true);
    }
  });
}

void SupportGoodsGetItem::SetAzurite() {
  if (engine::GameObject* mark = goNew.Get()) mark->SetActive(false);
  if (ui::RewardManager* rewards = ui::RewardManager::Instance())
    rewards->SetReward(ui::RewardType::reward_azurite, 1, 0, imgGoods.Get(), {}, nullptr);
}

void SupportGoodsEvolution::Show(std::int32_t getKiramekiPt, ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  const app::GameData& data = app::GameData::Instance();
  if (data._supportGoodsEvolutionInfoList) {
    for (const auto& record : *data._supportGoodsEvolutionInfoList) {
      if (!record || !Known(record->goodsId)) continue;
      if (auto* cell = Cell(itemTemplate, goParent.Get()))
        cell->SetGoods(record->goodsId, record->isNew);
    }
  }
  const std::int32_t converted = data.overEvolvedKiramekiPt;
  // Only whole cells are made: 600 gives 600 / 300 = 2 cells and 299 gives none. 700 also gives 2,
  // while the message below would still name 700.
  if (converted >= kAzuritePerCell) {
    for (std::int32_t i = 0; i < converted / kAzuritePerCell; ++i)
      if (auto* cell = Cell(itemTemplate, goParent.Get())) cell->SetAzurite();
  }
  // Needs a gain as well as a conversion. The present box's form hands on 0, so its evolution
  // popup keeps the text hidden.
  if (getKiramekiPt >= 1 && converted >= 1) {
    SetInfo(txtInfo, ui::FillText(app::ConstLanguage::supportGoodsChangeAzurite,
                                  {std::to_string(converted)}) +
                         "\n" + TotalLine());
  }
}

void SupportGoodsEvolution::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  // Moved to a local before Close(), so running it afterwards no longer depends on this popup's
  // members.
  ui::OnOkDelegate finish = std::move(onFinish);
  Close();
  if (finish) finish();
}

void SupportGoodsGet::Show(std::shared_ptr<app::supportGoodsInfoList> list, std::int32_t gained,
                           ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  // Kept for OnClose, which hands it to the evolution popup, where it decides whether a message
  // appears.
  getKiramekiPt = gained;
  if (list) {
    // Cells are added without removing earlier ones, so a second Show on the same popup would
    // append to them.
    for (const auto& record : *list) {
      if (!record || !Known(record->goodsId)) continue;
      if (auto* cell = Cell(itemTemplate, goParent.Get()))
        cell->SetGoods(record->goodsId, record->isNew);
    }
  }
  // A gain of zero or less replaces the whole message; the total is not added to it.
  if (gained <= 0) {
    SetInfo(txtInfo, std::string(app::ConstLanguage::supportGoodsGetOverAzurite));
    return;
  }
  std::string text =
      ui::FillText(app::ConstLanguage::supportGoodsGetInfoAzurite, {std::to_string(gained)});
  // With 50 gained and nothing converted the text has two lines, the gain and the total. With
  // converted goods the second line is left to the evolution popup.
  if (!Converted()) text += "\n" + TotalLine();
  SetInfo(txtInfo, std::move(text));
}

void SupportGoodsGet::Show(std::shared_ptr<app::supportGoodsInfoList> list,
                           ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  getKiramekiPt = 0;
  if (list) {
    for (const auto& record : *list) {
      if (!record || !Known(record->goodsId)) continue;
      if (auto* cell = Cell(itemTemplate, goParent.Get()))
        cell->SetGoods(record->goodsId, record->isNew);
    }
  }
  if (!Converted()) SetInfo(txtInfo, TotalLine());
}

void SupportGoodsGet::OnClose() {
  if (!IsAlive() || isClosing_) return;
  ui::PlayButtonSE();
  const auto& evolved = app::GameData::Instance()._supportGoodsEvolutionInfoList;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  // Without evolved goods, a popup host or a created evolution popup, control falls through to the
  // plain close below, so the caller's finish still runs.
  if (evolved && !evolved->empty() && host) {
    if (auto* evolution = host->AddChild<SupportGoodsEvolution>(nullptr, evolutionTemplate)) {
      // This popup stays beneath until the evolution popup is done.
      isClosing_ = true;
      // A weak reference, because this popup could be gone by the time the evolution popup closes;
      // the callback then does nothing.
      evolution->Show(getKiramekiPt, [self = engine::WeakRef<SupportGoodsGet>(this)] {
        SupportGoodsGet* popup = self.Get();
        if (popup == nullptr) return;
        ui::OnOkDelegate finish = std::move(popup->onFinish);
        popup->Close();
        if (finish) finish();
      });
      return;
    }
  }
  ui::OnOkDelegate finish = std::move(onFinish);
  Close();
  if (finish) finish();
}

void SupportGoodsGet::OnExchange() {
  // While the evolution popup is up, isClosing_ keeps a further tap from wrapping onFinish again
  // or opening a second evolution popup.
  if (!IsAlive() || isClosing_) return;
  if (ui::MenuRoot::Current() == nullptr) {
    // Outside the menu scene: the menu opens the exchange when it next loads.
    app::GameData& data = app::GameData::Instance();
    data.selectScene = static_cast<std::int32_t>(shell::TitleScene::SCENE::EXCHANGE);
    data.selectExchangeType = kAzuriteExchange;
    OnClose();
    return;
  }
  // On the menu scene the exchange opens as soon as the popups and their caller are done; a page
  // flag would only wait for the next menu load, long after.
  onFinish = [finish = std::move(onFinish)] {
    // The caller's finish goes first, and the menu root is looked up again after it because finish
    // may have changed the scene. As this is stored in onFinish, it also works when the evolution
    // popup comes in between.
    if (finish) finish();
    ui::MenuRoot* root = ui::MenuRoot::Current();
    if (root == nullptr) return;
    if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->CloseAll();
    root->ShowExchange(kAzuriteExchange);
  };
  OnClose();
}

namespace {

using engine::GameObject;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

// Popup must have goParent, itemTemplate and txtInfo; both popups share this frame and add only
// their own buttons.
template <class Popup>
Popup* PopupFrame(GameObject& root, engine::Vec2 listSize) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<Popup>();
  popup->goParent = &Child(root, "goParent", listSize, {0.0f, 150.0f});
  popup->itemTemplate = kCellTemplate;
  engine::Text* info = AddText(root, "txtInfo", {560.0f, 160.0f}, {0.0f, -200.0f});
  info->Owner().SetActive(false);
  popup->txtInfo = info;
  return popup;
}

bool BuildGet(GameObject& root, engine::Vec2 listSize) {
  auto* popup = PopupFrame<SupportGoodsGet>(root, listSize);
  popup->evolutionTemplate = kEvolutionTemplate;
  TapButton(root, "btnClose", {200.0f, 72.0f}, {-120.0f, -400.0f}, popup,
            [](SupportGoodsGet& p) { p.OnClose(); });
  TapButton(root, "btnExchange", {200.0f, 72.0f}, {120.0f, -400.0f}, popup,
            [](SupportGoodsGet& p) { p.OnExchange(); });
  return true;
}

bool BuildEvolution(GameObject& root) {
  auto* popup = PopupFrame<SupportGoodsEvolution>(root, {560.0f, 500.0f});
  TapButton(root, "btnClose", {200.0f, 72.0f}, {0.0f, -400.0f}, popup,
            [](SupportGoodsEvolution& p) { p.OnClose(); });
  return true;
}

bool BuildCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({110.0f, 110.0f});
  auto* cell = root.AddComponent<SupportGoodsGetItem>();
  auto* icon = Child(root, "imgGoods", {100.0f, 100.0f}).AddComponent<engine::Image>();
  // Neither the icon nor the mark is a raycast target, so they do not catch touches.
  icon->SetRaycastTarget(false);
  cell->imgGoods = icon;
  GameObject& mark = Child(root, "goNew", {40.0f, 20.0f}, {35.0f, 45.0f});
  mark.AddComponent<engine::Image>()->SetRaycastTarget(false);
  mark.SetActive(false);
  cell->goNew = &mark;
  return true;
}

}  // namespace

void RegisterSupportGoodsObtainedScreens() {
  ui::ObtainedScreens& screens = ui::ObtainedScreens::Get();
  // The two obtained templates share one builder and differ only in the size of the list area.
  engine::TemplateRegistry::Register(screens.supportGoodsGetOne, [](GameObject& root) {
    return BuildGet(root, {140.0f, 140.0f});
  });
  engine::TemplateRegistry::Register(screens.supportGoodsGetSeveral, [](GameObject& root) {
    return BuildGet(root, {560.0f, 500.0f});
  });
  engine::TemplateRegistry::Register(kEvolutionTemplate, BuildEvolution);
  engine::TemplateRegistry::Register(kCellTemplate, BuildCell);
  screens.SupportGoodsGet = ui::PopupOpener<
      std::shared_ptr<app::supportGoodsInfoList>, std::optional<std::int32_t>,
      ui::OnOkDelegate>::Of<SupportGoodsGet>([](SupportGoodsGet& popup,
                                                std::shared_ptr<app::supportGoodsInfoList> list,
                                                std::optional<std::int32_t> gained,
                                                ui::OnOkDelegate finish) {
    // An absent amount is not the same as 0: nullopt picks the form that shows just the total,
    // while 0 picks the draw form and its message for no gain.
    if (gained) {
      popup.Show(std::move(list), *gained, std::move(finish));
    } else {
      popup.Show(std::move(list), std::move(finish));
    }
  });
}

}  // namespace dobon::items
