/*
 * Builds the tutorial and prologue carousels as object trees in code and registers each builder
 * under a template name. BuildCarousel lays out the shared parts on the root and hands pointers to
 * them to the carousel component, whose methods the buttons call back. The page name stored in
 * itemTemplate has to equal a name registered with BuildPage, so those strings change together.
 */
#include "home/introduction_screens.h"

#include <string>

#include "app/master_data.h"
#include "app/utility.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "ui/button_sound.h"
#include "ui/template_parts.h"

namespace dobon::home {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Vec2;
using ui::template_parts::Child;

constexpr float kPageWidth = 640.0f;

engine::Button* AddButton(GameObject& parent, std::string name, Vec2 size, Vec2 position) {
  GameObject& object = Child(parent, std::move(name), size, position);
  object.AddComponent<Image>();
  return object.AddComponent<engine::Button>();
}

template <class Item>
bool BuildPage(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({kPageWidth, 900.0f});
  auto* item = root.AddComponent<Item>();
  auto* picture = Child(root, "Picture", {kPageWidth, 900.0f}).AddComponent<Image>();
  // The picture takes no raycasts, so it cannot catch touches in the area it shares with the
  // arrows.
  picture->SetRaycastTarget(false);
  // The page starts with its picture inactive and shows nothing until the picture is activated,
  // for which img keeps the pointer.
  picture->Owner().SetActive(false);
  item->img = picture;
  return true;
}

// The carousel's parts, laid out alike for both.
template <class Carousel>
Carousel* BuildCarousel(GameObject& root, const char* pageTemplate, const char* folder,
                        const char* file, int pages) {
  engine::RectTransform::Of(root)->SetStretched();
  root.AddComponent<Image>()->SetColor(engine::Color::Black());
  auto* carousel = root.AddComponent<Carousel>();
  carousel->AD_WIDTH = kPageWidth;
  carousel->page_max = pages;
  carousel->folderPath = folder;
  carousel->fileName = file;
  carousel->itemTemplate = pageTemplate;
  // With positions as centres, the pages span y -390 to 510, the dots -422 to -398 and "Start"
  // -520 to -440; a taller page would run into the dots.
  carousel->goParent = &Child(root, "Pages", {kPageWidth, 900.0f}, {0.0f, 60.0f});
  engine::Button* left = AddButton(root, "Left", {80.0f, 120.0f}, {-270.0f, 60.0f});
  // The listener holds a plain pointer; the carousel sits on root, the parent of the button that
  // calls it.
  left->onClick.AddListener(carousel, [carousel] { carousel->OnLeft(); });
  carousel->btn_left = left;
  engine::Button* right = AddButton(root, "Right", {80.0f, 120.0f}, {270.0f, 60.0f});
  right->onClick.AddListener(carousel, [carousel] { carousel->OnRight(); });
  carousel->btn_right = right;
  engine::Button* start = AddButton(root, "Start", {240.0f, 80.0f}, {0.0f, -480.0f});
  start->onClick.AddListener(carousel, [carousel] { carousel->OnClose(); });
  carousel->btn_start = start;
  GameObject& dots = Child(root, "Dots", {300.0f, 24.0f}, {0.0f, -410.0f});
  Child(dots, "Dot", {20.0f, 20.0f}).AddComponent<Image>()->SetRaycastTarget(false);
  carousel->grid_dot = &dots;
  return carousel;
}

bool BuildTutrial(GameObject& root) {
  auto* tutorial = BuildCarousel<Tutrial>(root, "TutrialItem", "tutorial", "tutorial_", 5);
  // "Web" spans x 120 to 320, from the edge of "Start" to the edge of the 640 wide page, so
  // neither can grow alone.
  AddButton(root, "Web", {200.0f, 70.0f}, {220.0f, -480.0f})
      ->onClick.AddListener(tutorial, [tutorial] { tutorial->OnWeb(); });
  return true;
}

bool BuildPrologue(GameObject& root) {
  BuildCarousel<Prologue>(root, "PrologueItem", "prologue", "prologue_", 3);
  return true;
}

}  // namespace

void Tutrial::OnWeb() {
  ui::PlayButtonSE();
  const auto& urls = app::MasterData::Instance().mstUrlList;
  // A missing list and an empty address end alike: the press is heard, but no browser opens.
  const std::string url = urls ? urls->GetUrl(app::mstUrl::RULE) : std::string();
  if (!url.empty()) app::Utility::OpenWeb(url);
}

void RegisterIntroductionScreens() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register("TutrialItem", BuildPage<TutrialItem>);
  TemplateRegistry::Register("PrologueItem", BuildPage<PrologueItem>);
  TemplateRegistry::Register(Tutrial::kTemplate, BuildTutrial);
  TemplateRegistry::Register(Prologue::kTemplate, BuildPrologue);
}

}  // namespace dobon::home
