/*
 * Assembles the menu's header and footer in code and registers one builder for each. Both builders
 * work alike: they place the root at an edge of a 640 by 1136 screen, add the bar component and
 * its offseter, then create the children and store references to them in the bar's fields. The bar
 * has to exist before its buttons, because AddButton binds one of its member functions. Tab ids
 * from MenuRoot serve as indexes into the title, image and sprite vectors, so a page's entries are
 * found by id and not by position on screen.
 */
#include "ui/menu_bar_templates.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "ui/common_footer.h"
#include "ui/common_header.h"
#include "ui/menu_root.h"
#include "ui/offseter.h"
#include "ui/template_parts.h"

namespace dobon::ui {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;

constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 1136.0f;
constexpr float kHeaderHeight = 160.0f;
constexpr float kFooterHeight = 120.0f;
constexpr int kHeaderFont = 20;

using template_parts::AddText;
using template_parts::Child;

// Pictures made here take no raycasts, so they never catch a tap meant for something beneath them.
Image* AddPicture(GameObject& parent, std::string name, Vec2 size, Vec2 position) {
  Image* image = Child(parent, std::move(name), size, position).AddComponent<Image>();
  image->SetRaycastTarget(false);
  return image;
}

// A fixed word that says what the value beside it is.
void Label(GameObject& parent, std::string name, std::string words, Vec2 size, Vec2 position) {
  Text* text = AddText(parent, std::move(name), size, position);
  text->SetText(std::move(words));
  text->SetAlignment(engine::TextAnchor::kMiddleLeft);
  text->SetFontSize(kHeaderFont);
}

// A button that calls `handler` on the bar while the bar lives.
template <class Bar>
Button* AddButton(GameObject& parent, std::string name, Vec2 size, Vec2 position, Bar* bar,
                  void (Bar::*handler)()) {
  GameObject& object = Child(parent, std::move(name), size, position);
  // Unlike in AddPicture, the raycast setting is left alone, as this image is the button's tap
  // area. BuildFooter fetches it again from the button's owner.
  object.AddComponent<Image>();
  Button* button = object.AddComponent<Button>();
  button->onClick.AddListener(bar, [bar, handler] { (bar->*handler)(); });
  return button;
}

// The title picture of each page, by tab id.
std::vector<std::string> TitleSprites() {
  // Sized by TAB_EXCHANGE, which must therefore stay the largest id used here. With the ids 0, 1,
  // 2 and 4 that MenuFooterBar lists, this makes five slots, and slot 3 keeps its default.
  std::vector<std::string> sprites(MenuRoot::TAB_EXCHANGE + 1);
  sprites[MenuRoot::TAB_HOME] = "header_title_home";
  sprites[MenuRoot::TAB_COLLECTION] = "header_title_collection";
  sprites[MenuRoot::TAB_GACHA] = "header_title_gacha";
  sprites[MenuRoot::TAB_EXCHANGE] = "header_title_exchange";
  return sprites;
}

bool BuildHeader(GameObject& root) {
  // The centre lies at y = (1136 - 160) / 2 = 488, which puts the bar's upper edge at 568, half
  // the screen height.
  engine::RectTransform::Of(root)->SetCentered({kScreenWidth, kHeaderHeight},
                                               {0.0f, (kScreenHeight - kHeaderHeight) / 2.0f});
  auto* header = root.AddComponent<Common_header>();
  root.AddComponent<HeaderOffseter>();  // below a notch
  // First line: the rank with its word, the name, and the coins with their icon at the right.
  Label(root, "lblRank", "ランク", {64.0f, 32.0f}, {-280.0f, 50.0f});
  header->txtRank = AddText(root, "txtRank", {44.0f, 32.0f}, {-224.0f, 50.0f});
  header->txtName = AddText(root, "txtName", {210.0f, 32.0f}, {-90.0f, 50.0f});
  AddPicture(root, "imgCoin", {30.0f, 30.0f}, {170.0f, 50.0f})->SetSprite("iconItem/icon_coin");
  header->txtCoin = AddText(root, "txtCoin", {120.0f, 32.0f}, {250.0f, 50.0f});
  // Second line: the hearts and those beyond five, then the heart items with their icon and
  // the button that uses one.
  GameObject& hearts = Child(root, "Hearts", {200.0f, 40.0f}, {-200.0f, 0.0f});
  // Hearts 36 wide stand 40 apart, from x = -80; with five of them the last is at 80, and the row
  // fits its 200 wide parent.
  for (int i = 0; i < Common_header::kMaxHeart; ++i) {
    header->imgHeart.emplace_back(AddPicture(hearts, "imgHeart" + std::to_string(i), {36.0f, 36.0f},
                                             {-80.0f + 40.0f * i, 0.0f}));
  }
  // Starts just right of the heart row: the fifth heart ends at -200 + 98 = -102, and this sign
  // begins at -92.
  Label(root, "lblHeartPlus", "+", {16.0f, 32.0f}, {-84.0f, 0.0f});
  header->txtHeart = AddText(root, "txtHeart", {40.0f, 32.0f}, {-56.0f, 0.0f});
  AddPicture(root, "imgHeartItem", {30.0f, 30.0f}, {40.0f, 0.0f})
      ->SetSprite("iconItem/icon_heart_01");
  header->txtHeartItem = AddText(root, "txtHeartItem", {60.0f, 32.0f}, {90.0f, 0.0f});
  header->btnHeart = AddButton(root, "btnHeart", {80.0f, 44.0f}, {175.0f, 0.0f}, header,
                               &Common_header::OnClickHeartShop);
  // AddText alone made these values, so they get here the alignment and font size that Label gives
  // its words. The countdown texts further down are not included.
  for (Text* text : {header->txtRank.Get(), header->txtName.Get(), header->txtHeart.Get(),
                     header->txtHeartItem.Get(), header->txtCoin.Get()}) {
    text->SetAlignment(engine::TextAnchor::kMiddleLeft);
    text->SetFontSize(kHeaderFont);
  }
  header->imgTitle = AddPicture(root, "imgTitle", {300.0f, 40.0f}, {0.0f, -55.0f});
  header->spTitles = TitleSprites();

  // The bar reaches down to y = -80 and the balloon spans -200 to -80, so it hangs directly below
  // the bar.
  GameObject& balloon = Child(root, "messageInfo", {600.0f, 120.0f}, {0.0f, -140.0f});
  balloon.SetActive(false);
  header->messageInfo = &balloon;
  header->btnTweet = AddButton(root, "btnTweet", {80.0f, 80.0f}, {270.0f, -120.0f}, header,
                               &Common_header::OnClickTweet);
  // Inactive from the start, like the balloon and the countdown; the stored references let the bar
  // reach them all the same.
  header->btnTweet.Get()->Owner().SetActive(false);

  GameObject& countdown = Child(root, "Subscription", {200.0f, 32.0f}, {-180.0f, -35.0f});
  countdown.SetActive(false);
  header->subscription.goSubscription = &countdown;
  header->subscription.txtTime = AddText(countdown, "txtTime", {120.0f, 32.0f}, {-30.0f, 0.0f});
  header->subscription.txtTimeSec = AddText(countdown, "txtTimeSec", {40.0f, 32.0f}, {50.0f, 0.0f});
  return true;
}

// One row of the footer's table: `id` picks the slot in the bar's vectors, `button` names the
// object and `sprite` is the middle part of its picture names.
struct Tab {
  int id;
  std::string_view button;
  std::string_view sprite;
  void (Common_footer::*handler)();
};

bool BuildFooter(GameObject& root) {
  // The mirror image of the header: y = (120 - 1136) / 2 = -508, so the lower edge lies at -568.
  engine::RectTransform::Of(root)->SetCentered({kScreenWidth, kFooterHeight},
                                               {0.0f, (kFooterHeight - kScreenHeight) / 2.0f});
  auto* footer = root.AddComponent<Common_footer>();
  root.AddComponent<FooterOffseter>();  // above a home indicator
  // The shading lies under the tabs and lets their taps through.
  GameObject& gradation = Child(root, "Gradation", {kScreenWidth, kFooterHeight});
  gradation.AddComponent<Image>()->SetRaycastTarget(false);
  footer->goGradation = &gradation;

  const std::array<Tab, 4> tabs = {{
      {MenuRoot::TAB_HOME, "btnHome", "home", &Common_footer::OnClickHome},
      {MenuRoot::TAB_COLLECTION, "btnCollection", "collection", &Common_footer::OnClickCollection},
      {MenuRoot::TAB_GACHA, "btnGacha", "gacha", &Common_footer::OnClickGacha},
      {MenuRoot::TAB_EXCHANGE, "btnExchange", "exchange", &Common_footer::OnClickExchange},
  }};
  // Both vectors get their full size first, because the loop writes by tab id and would otherwise
  // index past the end.
  footer->imgs.resize(MenuRoot::TAB_EXCHANGE + 1);
  footer->imgSprite.resize(MenuRoot::TAB_EXCHANGE + 1);
  // The centres run -240, -80, 80, 240. Tabs 150 wide leave gaps of 10, and the outer edges at
  // -315 and 315 stay within the 640 wide bar.
  float x = -240.0f;
  for (const Tab& tab : tabs) {
    Button* button = AddButton(root, std::string(tab.button), {150.0f, kFooterHeight}, {x, 0.0f},
                               footer, tab.handler);
    x += 160.0f;
    const auto index = static_cast<std::size_t>(tab.id);
    footer->imgs[index] = button->Owner().GetComponent<Image>();
    // The tab "home" gets "footer_home_home", "footer_home_other" and "footer_home_active", in
    // that order.
    const std::string name = "footer_" + std::string(tab.sprite);
    footer->imgSprite[index] = {name + "_home", name + "_other", name + "_active"};
  }
  return true;
}

}  // namespace

// Hands over the builders without calling them; the names are the keys by which the bars are
// instantiated, so they must match those the callers use.
void RegisterMenuBarTemplates() {
  engine::TemplateRegistry::Register("Common_header", BuildHeader);
  engine::TemplateRegistry::Register("Common_footer", BuildFooter);
}

}  // namespace dobon::ui
