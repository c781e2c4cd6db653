/*
 * Keeps a list of options and a chosen index, and builds the open list from scratch on each Show.
 * Changes of options, value or caption go through RefreshShownValue, so the caption follows them.
 * Show creates a blocker and a list of rows; a tap on either ends in Hide, and a row also sets the
 * value through Choose. The weak reference to the list doubles as the open or closed state.
 */
#include "engine/dropdown.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"

namespace dobon::engine {
namespace {

// Over everything else on the screen, as a list that drops open should be.
constexpr int kListSortingOrder = 30000;

GameObject* NewUiObject(Engine& engine, std::string name, GameObject& parent) {
  GameObject* o = engine.CreateObject(std::move(name), &parent);
  if (o) RectTransform::Of(*o);
  return o;
}

void DrawOnTop(GameObject& object, int order) {
  auto* canvas = object.AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
}

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // With no options the upper bound is held at 0, since clamp needs it not to fall below the lower
  // one. A value of 5 with three options becomes 2, without raising onValueChanged.
  value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  if (options_.empty()) return;
  value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  if (value == value_) return;
  value_ = value;
  RefreshShownValue();
  // Raised last, so a listener already finds the new value and caption in place.
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* text) {
  caption_text_ = text;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
  caption_image_ = image;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const bool has = value_ >= 0 && value_ < static_cast<int>(options_.size());
  if (Text* text = caption_text_.Get()) text->SetText(has ? options_[value_].text : "");
  if (Image* image = caption_image_.Get()) {
    image->SetSprite(has ? options_[value_].image : "");
    image->SetEnabled(has && !options_[value_].image.empty());
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
  Engine& engine = GetEngine();
  Canvas* root = nullptr;
  // Climbs to the nearest enabled canvas and takes its root, so that the blocker can cover the
  // whole screen.
  for (GameObject* o = &Owner(); o && !root; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c->RootCanvas();
  }
  if (!root) return;  // not on a canvas: nothing could be tapped

  GameObject* blocker = NewUiObject(engine, "Blocker", root->Owner());
  RectTransform::Of(*blocker)->SetStretched();
  // One below the list: the blocker catches taps meant for other controls but not those on the
  // rows.
  DrawOnTop(*blocker, kListSortingOrder - 1);
  blocker->AddComponent<Image>()->SetColor(Color::Clear());
  blocker->AddComponent<Button>()->onClick.AddListener(this, [this] { Hide(); });
  blocker_ = blocker;

  GameObject* list = NewUiObject(engine, "Dropdown List", Owner());
  const float height = item_height_ * static_cast<float>(options_.size());
  RectTransform* list_rect = RectTransform::Of(*list);
  // Anchored to the control's bottom edge with the pivot at its own top, the list hangs below at
  // the same width. Three rows of 40 make it 120 high.
  list_rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  list_rect->SetPivot({0.5f, 1.0f});
  list_rect->SetSizeDelta({0.0f, height});
  list_rect->SetAnchoredPosition({});
  DrawOnTop(*list, kListSortingOrder);
  list->AddComponent<Image>();
  list_ = list;

  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject* item =
        NewUiObject(engine, "Item " + std::to_string(i) + ": " + options_[i].text, *list);
    RectTransform* r = RectTransform::Of(*item);
    r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetSizeDelta({0.0f, item_height_});
    // Rows are placed downwards from the top edge, so with a height of 40 row 2 sits at -80.
    r->SetAnchoredPosition({0.0f, -item_height_ * static_cast<float>(i)});
    item->AddComponent<Image>()->SetSprite(options_[i].image);
    const int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener(this, [this, index] { Choose(index); });
    GameObject* label = NewUiObject(engine, "Item Label", *item);
    RectTransform::Of(*label)->SetStretched();
    auto* text = label->AddComponent<Text>();
    text->SetText(options_[i].text);
    // Lets a tap on the label reach the row's button behind it.
    text->SetRaycastTarget(false);
  }
}

// Destruction waits for the end of the frame, so a row or blocker can close the list from its own
// click. Resetting the references makes IsExpanded false at once, and a second call does nothing.
void Dropdown::Hide() {
  engine::Destroy(list_.Get());
  engine::Destroy(blocker_.Get());
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::Choose(int index) {
  // Closed first, so a listener of the value change finds the list shut and may open it again.
  Hide();
  SetValue(index);
}

void Dropdown::OnDisable() {
  // The blocker sits under the root canvas, not under this object, so it would stay and swallow
  // taps if it were not removed here.
  Hide();
  Selectable::OnDisable();
}

}  // namespace dobon::engine
