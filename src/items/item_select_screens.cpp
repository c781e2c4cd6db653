/*
 * Builds the item choice popups and their ticket tile in code and registers each builder under a
 * template name. A builder adds the popup component to the root, creates the child widgets and
 * stores references to them in the popup's fields, which the popup's own methods later fill, show
 * and hide. The two bet variants share their rows and main buttons through one builder.
 * Registration has to run before a popup or tile is made from its name.
 */
#include "items/item_select_screens.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/animator_controller.h"
#include "engine/engine.h"
#include "engine/linear_layout_group.h"
#include "engine/template_registry.h"
#include "items/item_select.h"
#include "items/item_template_parts.h"
#include "ui/template_parts.h"

namespace dobon::items {
namespace {

using engine::GameObject;
using engine::Vec2;
using template_parts::AddButton;
using template_parts::AddImage;
using template_parts::Hidden;
using template_parts::ScreenRoot;
using ui::template_parts::AddText;
using ui::template_parts::Child;

constexpr const char* kTileTemplate = "ItemSelectItem";
constexpr int kBetMarkers = 2;  // at a bet of 2 and of 3 hearts
// Has to agree with ItemSelectGBT::kHeartsPerItem, because UpdateHearts writes as text only the
// hearts beyond five; with fewer icons some hearts would appear nowhere.
constexpr int kGbtHeartIcons = 5;

// Both looks are built with the same size and place on the tile, so SetData can swap them by
// activating one and hiding the other.
ItemSelectItem::Select BuildLook(GameObject& root, const char* name) {
  ItemSelectItem::Select look;
  GameObject& object = Child(root, name, {120.0f, 160.0f});
  look.obj = &object;
  look.img = AddImage(object, "Icon", {100.0f, 100.0f}, {0.0f, 20.0f});
  // Two lines of small writing: a ticket's name is longer than the tile is wide.
  look.txtName = AddText(object, "Name", {120.0f, 40.0f}, {0.0f, -56.0f});
  look.txtName.Get()->SetFontSize(12);
  look.txtNum = AddText(object, "Num", {50.0f, 24.0f}, {35.0f, -20.0f});
  return look;
}

bool BuildTile(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({120.0f, 160.0f});
  auto* tile = root.AddComponent<ItemSelectItem>();
  // The clear image gives the button a surface over the whole tile without drawing anything; what
  // the player sees lies in the children.
  root.AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  // The lambda may hold a plain pointer because the button and the tile component sit on the same
  // object.
  root.AddComponent<engine::Button>()->onClick.AddListener(tile, [tile] { tile->OnClick(); });
  tile->inActive = BuildLook(root, "InActive");
  tile->active = BuildLook(root, "Active");
  tile->object_selected = &Hidden(Child(root, "Selected", {120.0f, 160.0f}));
  // The order matters, since UpdateBonus picks markers by index: Bonus0 belongs to a bet of 2 and
  // Bonus1 to a bet of 3. They share one place, so only one may show at a time.
  for (int i = 0; i < kBetMarkers; ++i) {
    tile->bonus.emplace_back(
        &Hidden(Child(root, "Bonus" + std::to_string(i), {40.0f, 40.0f}, {-40.0f, 60.0f})));
  }
  return true;
}

// A row the tiles of one kind of ticket are laid out in, side by side.
GameObject& TicketRow(GameObject& root, const char* name, float y) {
  // MakeTiles creates the tiles as children of this row, and the layout group places them. At 120
  // per tile with gaps of 10, four tiles take 510 of the 600 width, and five would take 640.
  GameObject& row = Child(root, name, {600.0f, 170.0f}, {0.0f, y});
  auto* layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(10.0f);
  layout->SetChildAlignment(engine::TextAnchor::kMiddleCenter);
  return row;
}

// What both variants share: the two ticket rows and the play, cancel and exchange buttons.
template <class Popup>
Popup* BuildBase(GameObject& root) {
  ScreenRoot(root);
  // The component is added before the widgets because the buttons bind their handlers to it. Popup
  // has to derive from ItemSelectBase, whose fields and handlers are used here.
  auto* popup = root.AddComponent<Popup>();
  popup->itemTemplate = kTileTemplate;
  popup->nodeCoinUpTicketItems = &TicketRow(root, "CoinUpTickets", 330.0f);
  popup->nodeCardExpUpTicketItems = &TicketRow(root, "CardExpUpTickets", 140.0f);
  engine::Button* play =
      AddButton(root, "btnPlay", {260.0f, 100.0f}, {0.0f, -360.0f}, popup, &Popup::OnPlay);
  // This is the play button's own image, so the sprite that Show sets appears on the button
  // itself.
  popup->imgGamePlay = play->Owner().template GetComponent<engine::Image>();
  popup->spGamePlays = {"ItemSelect/btn_play_single", "ItemSelect/btn_play_multi"};
  AddButton(root, "btnCancel", {160.0f, 72.0f}, {-200.0f, -480.0f}, popup, &Popup::OnCancel);
  AddButton(root, "btnExchange", {160.0f, 72.0f}, {200.0f, -480.0f}, popup, &Popup::OnExchange);
  return popup;
}

bool BuildItemSelect(GameObject& root) {
  auto* popup = BuildBase<ItemSelect>(root);
  GameObject& hearts = Child(root, "Hearts", {600.0f, 200.0f}, {0.0f, -120.0f});
  // The layout for a maximum of 3 and the one for every other maximum.
  const int iconCounts[2] = {2, 3};
  const char* names[2] = {"BetHeart2", "BetHeart3"};
  // The index has to match the choice in ItemSelect::SetEvent: 0 has two icons and 1, taken for a
  // maximum of 3, has three. Both layouts start hidden and SetEvent shows one of them.
  for (int i = 0; i < 2; ++i) {
    GameObject& layout = Hidden(Child(hearts, names[i], {600.0f, 120.0f}));
    ItemSelect::BetHeart& bet = popup->betHearts[static_cast<std::size_t>(i)];
    bet.goParent = &layout;
    for (int h = 0; h < iconCounts[i]; ++h) {
      // Icons stand 100 apart, at x -100, 0 and 100, and stay hidden until LightHeart reaches
      // them.
      bet.goHeart.emplace_back(&Hidden(Child(layout, "Heart" + std::to_string(h), {80.0f, 80.0f},
                                             {-100.0f + 100.0f * static_cast<float>(h), 0.0f})));
    }
  }
  AddButton(hearts, "btnHeartBet", {120.0f, 80.0f}, {230.0f, 0.0f}, popup, &ItemSelect::OnHeartBet);
  AddButton(root, "btnInfo", {60.0f, 60.0f}, {270.0f, 480.0f}, popup,
            &ItemSelect::OnItemSelectInfo);
  popup->goBetBonus = &Hidden(Child(hearts, "BetBonus", {200.0f, 40.0f}, {0.0f, 70.0f}));
  popup->txtHeartCnt = AddText(hearts, "HeartCnt", {120.0f, 40.0f}, {-200.0f, -70.0f});
  popup->txtHeartItemCnt = AddText(hearts, "HeartItemCnt", {120.0f, 40.0f}, {200.0f, -70.0f});
  return true;
}

// The red frame's states follow the number of bets; the effects play once per bet.
std::shared_ptr<const engine::AnimatorController> RedFrameController() {
  // Built once at the first call and then shared; it is const, so no animator can change it for
  // another. The parameter name has to stay the one that ItemSelectGBT::OnBet sets.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState({"bet", 0.5}).AddInt("betCount");
    return c;
  }();
  return controller;
}

std::shared_ptr<const engine::AnimatorController> EffectController() {
  // One controller serves both the red and the gold effect, each through an animator of its own.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState({"play", 0.5});
    return c;
  }();
  return controller;
}

engine::Animator* AddAnimator(GameObject& object,
                              std::shared_ptr<const engine::AnimatorController> controller) {
  auto* animator = object.AddComponent<engine::Animator>();
  animator->SetController(std::move(controller));
  return animator;
}

ui::ImageNumber* Number(GameObject& parent, const char* name) {
  return Child(parent, name, {160.0f, 60.0f}).AddComponent<ui::ImageNumber>();
}

bool BuildItemSelectGBT(GameObject& root) {
  auto* popup = BuildBase<ItemSelectGBT>(root);
  popup->spGbtGamePlay = "ItemSelect/btn_play_gbt";
  // Hidden until SetEvent shows it, together with everything built inside it below.
  GameObject& block = Hidden(Child(root, "GoldenBetTime", {600.0f, 260.0f}, {0.0f, -120.0f}));
  ItemSelectGBT::GoldenBetTime& gbt = popup->goldenBetTime;
  gbt.goParent = &block;
  gbt.btnBet =
      AddButton(block, "btnBet", {140.0f, 90.0f}, {220.0f, -60.0f}, popup, &ItemSelectGBT::OnBet);
  // The icons stand at x -240, -170, -100, -30 and 40, so the last ends at 70, just before the
  // count text, which begins at 80.
  for (int h = 0; h < kGbtHeartIcons; ++h) {
    gbt.imgHearts.emplace_back(&Child(block, "Heart" + std::to_string(h), {60.0f, 60.0f},
                                      {-240.0f + 70.0f * static_cast<float>(h), -60.0f}));
  }
  gbt.txtHeartCount = AddText(block, "HeartCount", {80.0f, 40.0f}, {120.0f, -60.0f});
  gbt.txtHeartItemCount = AddText(block, "HeartItemCount", {80.0f, 40.0f}, {120.0f, -110.0f});

  GameObject& red = Child(block, "Red", {600.0f, 120.0f}, {0.0f, 60.0f});
  popup->gbtRed.goPanel = &red;
  popup->gbtRed.animFrame = AddAnimator(red, RedFrameController());
  popup->gbtRed.imgCount = Number(red, "Count");
  // The effect is a child of the red panel, so it can be restarted alone, yet disappears with the
  // panel when the bet turns gold. It carries a second copy of the number, which SetRedCount keeps
  // equal to the first.
  GameObject& fx = Child(red, "Fx", {600.0f, 120.0f});
  popup->gbtRed.goFx = &fx;
  popup->gbtRed.imgCountFx = Number(fx, "Count");
  popup->gbtRed.animFx = AddAnimator(fx, EffectController());

  // Gold lies at the same place as red and starts hidden; OnBet hides the one as it shows the
  // other.
  GameObject& gold = Hidden(Child(block, "Gold", {600.0f, 120.0f}, {0.0f, 60.0f}));
  popup->gbtGold.goPanel = &gold;
  popup->gbtGold.imgCount = Number(gold, "Count");
  GameObject& goldFx = Child(gold, "Fx", {600.0f, 120.0f});
  popup->gbtGold.imgCountFx = Number(goldFx, "Count");
  popup->gbtGold.animFx = AddAnimator(goldFx, EffectController());
  // Not hidden itself, so it appears along with the gold panel; Play and ShowParticle switch it
  // separately.
  popup->gbtGold.goParticle = &Child(gold, "Particle", {600.0f, 120.0f});
  AddButton(root, "btnInfo", {60.0f, 60.0f}, {270.0f, 480.0f}, popup, &ItemSelectGBT::OnGBTInfo);
  return true;
}

bool BuildItemSelectConfirm(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<ItemSelectConfirm>();
  // The message says that one heart item will be used, which agrees with Show writing the count
  // before and the count less 1.
  AddText(root, "Message", {480.0f, 120.0f}, {0.0f, 160.0f})
      ->SetText("ハート回復アイテムを1つ使用します。よろしいですか？");
  popup->txtBefore = AddText(root, "Before", {120.0f, 60.0f}, {-120.0f, 0.0f});
  popup->txtAfter = AddText(root, "After", {120.0f, 60.0f}, {120.0f, 0.0f});
  AddButton(root, "btnUse", {200.0f, 80.0f}, {130.0f, -160.0f}, popup,
            &ItemSelectConfirm::OnUserHeartItem);
  AddButton(root, "btnCancel", {200.0f, 80.0f}, {-130.0f, -160.0f}, popup,
            &ItemSelectConfirm::OnCancel);
  return true;
}

// Popup has to offer an OnClose method, which the single button calls; the text is fixed when the
// template is built.
template <class Popup>
bool BuildExplanation(GameObject& root, const char* text) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<Popup>();
  AddText(root, "Message", {520.0f, 500.0f}, {0.0f, 60.0f})->SetText(text);
  AddButton(root, "btnClose", {200.0f, 72.0f}, {0.0f, -300.0f}, popup, &Popup::OnClose);
  return true;
}

}  // namespace

void RegisterItemSelectTemplates() {
  using engine::TemplateRegistry;
  // The tiles are found by the same constant that BuildBase stores in itemTemplate, so the two
  // names cannot drift apart.
  TemplateRegistry::Register(kTileTemplate, BuildTile);
  TemplateRegistry::Register(std::string(ItemSelect::kTemplate), BuildItemSelect);
  TemplateRegistry::Register(std::string(ItemSelectGBT::kTemplate), BuildItemSelectGBT);
  TemplateRegistry::Register(std::string(ItemSelectConfirm::kTemplate), BuildItemSelectConfirm);
  TemplateRegistry::Register(std::string(ItemSelectInfo::kTemplate), [](GameObject& root) {
    return BuildExplanation<ItemSelectInfo>(
        root,
        "コインUPチケット・カード経験値UPチケットを選んで対戦に持ち込めます。\n"
        "ハートを多く賭けるほど報酬が増えます。");
  });
  // The text names ten bets as the start of gold, so it has to change together with
  // ItemSelectGBT::kGoldFrom.
  TemplateRegistry::Register(std::string(GBTInfo::kTemplate), [](GameObject& root) {
    return BuildExplanation<GBTInfo>(root,
                                     "GoldenBetTime中はハートを何個でも賭けられます。\n"
                                     "10回以上賭けるとゴールドになります。");
  });
}

}  // namespace dobon::items
