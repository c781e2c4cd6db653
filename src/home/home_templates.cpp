#include "home/home_templates.h"

#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/weak_ref.h"
#include "home/home.h"
#include "home/mode_select_screens.h"
#include "ui/common_card.h"
#include "ui/template_parts.h"

namespace dobon::home {
namespace {

using engine::GameObject;
using engine::Vec2;

using ui::template_parts::Child;

// A picture that lets the touch through to what lies under it.
GameObject& Mark(GameObject& parent, std::string name, Vec2 position) {
  GameObject& object = Child(parent, std::move(name), {32.0f, 32.0f}, position);
  object.AddComponent<engine::Image>()->SetRaycastTarget(false);
  object.SetActive(false);
  return object;
}

GameObject& AddButton(GameObject& parent, std::string name, Vec2 position, Home* home,
                      void (Home::*handler)(), Vec2 size = {120.0f, 80.0f}) {
  GameObject& object = Child(parent, std::move(name), size, position);
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Button>()->onClick.AddListener(
      home, [home, handler] { (home->*handler)(); });
  return object;
}

// Under the button's caption, so the level and the word stay apart.
ui::ImageNumber* Level(GameObject& parent, std::string name) {
  GameObject& object = Child(parent, std::move(name), {60.0f, 30.0f}, {0.0f, -30.0f});
  auto* number = object.AddComponent<ui::ImageNumber>();
  number->maxDigits = 3;
  number->_value = 1;
  return number;
}

// The home card drawn by the UI layer's card widget.
class CommonCardWidget : public HomeCardWidget {
 public:
  explicit CommonCardWidget(ui::Common_Card& card) : card_(&card) {}
  GameObject* Object() const override {
    ui::Common_Card* card = card_.Get();
    return card ? &card->Owner() : nullptr;
  }
  std::shared_ptr<app::mstIdolCard> mst() const override {
    ui::Common_Card* card = card_.Get();
    return card ? card->mst() : nullptr;
  }
  void SetCardData(std::shared_ptr<app::mstIdolCard> record) override {
    if (ui::Common_Card* card = card_.Get()) card->SetCardData(std::move(record), {}, {}, {});
  }
  void LoadDefaultImage() override {
    if (ui::Common_Card* card = card_.Get()) card->LoadDefaultImage();
  }

 private:
  engine::WeakRef<ui::Common_Card> card_;
};

bool BuildHome(GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  // The component first, so that its fields are set before the tree wakes.
  Home* home = root.AddComponent<Home>();

  // From the top: the menu header (to y 408) and the member's message under it (to 288), the
  // banner carousel (200 to 280), a row of buttons, the card in the middle, a second row, and
  // the start button above the footer (which begins at -448); nothing that takes a tap overlaps.
  constexpr Vec2 kRowButton{120.0f, 64.0f};
  AddButton(root, "btnMenu", {-240.0f, 150.0f}, home, &Home::OnMenu, kRowButton);
  AddButton(root, "btnNotice", {-100.0f, 150.0f}, home, &Home::OnNotice, kRowButton);
  AddButton(root, "btnEvent", {40.0f, 150.0f}, home, &Home::OnEvent, kRowButton);
  GameObject& present =
      AddButton(root, "btnPresentBox", {180.0f, 150.0f}, home, &Home::OnPresentBox, kRowButton);
  home->imgNewPresentIcon = &Mark(present, "imgNew", {50.0f, 30.0f});

  GameObject& cardObject =
      AddButton(root, "Card", {0.0f, -70.0f}, home, &Home::OnTapMember, {260.0f, 364.0f});
  auto* card = cardObject.AddComponent<ui::Common_Card>();
  card->cardSize = ui::Common_Card_Base::CARDSIZE::card_large;
  GameObject& picture = Child(cardObject, "imgCard", {260.0f, 364.0f}, {0.0f, 0.0f});
  card->imgCard = picture.AddComponent<engine::Image>();
  // The button under the picture takes the tap.
  card->imgCard.Get()->SetRaycastTarget(false);
  home->common_card = std::make_unique<CommonCardWidget>(*card);
  // Beside the card, not over its edge: a tap there would open the wrong screen.
  GameObject& intimacy = AddButton(root, "btnIntimacy", {250.0f, 40.0f}, home,
                                   &Home::OnIntimacyIncentive, {90.0f, 100.0f});
  home->btnIntimacy = &intimacy;
  home->imgIntimacy_shadow = Level(intimacy, "imgIntimacy_shadow");
  home->imgIntimacy = Level(intimacy, "imgIntimacy");
  AddButton(root, "btnAdv", {250.0f, -120.0f}, home, &Home::OnWatchMovie);

  AddButton(root, "btnProfile", {-240.0f, -295.0f}, home, &Home::OnProfile, kRowButton);
  AddButton(root, "btnRanking", {-100.0f, -295.0f}, home, &Home::OnRanking, kRowButton);
  GameObject& mission =
      AddButton(root, "btnMission", {40.0f, -295.0f}, home, &Home::OnMission, kRowButton);
  home->imgNewMissionIcon = &Mark(mission, "imgNew", {50.0f, 30.0f});
  GameObject& friends =
      AddButton(root, "btnFriend", {180.0f, -295.0f}, home, &Home::OnFriend, kRowButton);
  home->imgNewFriendIcon = &Mark(friends, "imgNew", {50.0f, 30.0f});

  GameObject& start =
      AddButton(root, "btnGameStart", {0.0f, -390.0f}, home, &Home::OnGameStart, {320.0f, 96.0f});
  home->homeGamePlay.bonusTime = &Mark(start, "bonusTime", {-140.0f, 40.0f});
  home->homeGamePlay.firstNavi = &Mark(start, "firstNavi", {0.0f, 70.0f});

  home->debug = &Child(root, "debug", {100.0f, 40.0f}, {-260.0f, -540.0f});
  return true;
}

}  // namespace

void RegisterHomeTemplates() {
  engine::TemplateRegistry::Register("Home", BuildHome);
  RegisterModeSelectTemplates();
}

}  // namespace dobon::home
