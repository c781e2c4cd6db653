/*
 * Builds a row of pages and scrolls it by one number, `offset`, from which Layout derives the x of
 * each page. Update is a small state machine: AUTO counts waitAuto down and picks the next page,
 * SNAPPING eases offset towards offsetSnap and on arrival either returns to AUTO or stays there.
 * The arrows enter SNAPPING through GoTo, which clears isAuto so that the arrival no longer
 * restarts the countdown. The start button is unlocked on arrival at the last page, or by Show
 * when there is no slide to wait for.
 */
#include "ui/introduction_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/utility.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "ui/button_sound.h"

namespace dobon::ui {

namespace {

void SetUsable(const engine::WeakRef<engine::Button>& button, bool usable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(usable);
}

// A missing button counts as not usable; SetUsable then does nothing with it.
bool IsUsable(const engine::WeakRef<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b != nullptr && b->Interactable();
}

// A further dot like the first one of the row.
engine::Image* CopyDot(engine::GameObject& row, const engine::Image& dot) {
  engine::GameObject& source = dot.Owner();
  engine::GameObject* copy = row.GetEngine().CreateObject(source.Name(), &row);
  const engine::RectTransform* from = engine::RectTransform::Of(source);
  engine::RectTransform* to = engine::RectTransform::Of(*copy);
  if (from != nullptr && to != nullptr) {
    to->SetAnchors(from->AnchorMin(), from->AnchorMax());
    to->SetPivot(from->Pivot());
    to->SetSizeDelta(from->SizeDelta());
    to->SetAnchoredPosition(from->AnchoredPosition());
  }
  copy->GetTransform().SetLocalScale(source.GetTransform().LocalScale());
  auto* image = copy->AddComponent<engine::Image>();
  image->SetSprite(dot.Sprite());
  image->SetColor(dot.GetColor());
  image->SetRaycastTarget(dot.RaycastTarget());
  copy->SetActive(source.ActiveSelf());
  return image;
}

}  // namespace

void IntroductionBase::Show(bool active, OnOkDelegate click) {
  if (active) {
    onClick = std::move(click);
    isAuto = true;
    introductionItems.clear();
    introductionDispItems.clear();
    dots.clear();
    for (int i = 1; i <= page_max; ++i) {
      auto* item = app::Utility::Instantiate<IntroductionItemBase>(itemTemplate, goParent.Get());
      // A page that cannot be made is skipped, so the row may hold fewer pages than page_max.
      if (item == nullptr) continue;
      item->Set(folderPath, fileName + std::to_string(i));
      introductionItems.emplace_back(item);
    }
    engine::GameObject* row = grid_dot.Get();
    engine::GameObject* first = row != nullptr ? row->Child(0) : nullptr;
    engine::Image* dot = first != nullptr ? first->GetComponent<engine::Image>() : nullptr;
    if (dot != nullptr && !introductionItems.empty()) {
      // The child already in the row serves as the dot of page 0; three pages therefore add two
      // copies.
      dots.emplace_back(dot);
      for (std::size_t i = 1; i < introductionItems.size(); ++i)
        dots.emplace_back(CopyDot(*row, *dot));
    }
    SetUsable(btn_start, false);
    SetUsable(btn_left, false);
    offset = 0.0f;
    introductionDispItems = introductionItems;
    waitAuto = kAutoWait;
    move = MOVE::AUTO;
    // With fewer than two pages there is no slide to reach the last page by; the player must
    // still be able to leave.
    if (page_max < 2 || introductionDispItems.size() < 2) SetUsable(btn_start, true);
    // Runs before SetActive, so the pages are in place when the popup turns on.
    Layout();
  }
  Owner().SetActive(active);
}

void IntroductionBase::SetAuto() {
  isAuto = true;
  waitAuto = kAutoWait;
  move = MOVE::AUTO;
}

float IntroductionBase::Wrap(float position) const {
  const float span = AD_WIDTH * static_cast<float>(introductionDispItems.size());
  // Written as a negation so that a NaN span is refused along with zero and negative ones; fmod by
  // zero would give NaN.
  if (!(span > 0.0f) || !std::isfinite(position)) return 0.0f;
  float wrapped = std::fmod(position, span);
  // fmod keeps the sign of its first argument: with three pages of 640, -100 stays -100 and
  // becomes 1820 here.
  if (wrapped < 0.0f) wrapped += span;
  // Adding span to a tiny negative remainder can round to span itself, which is the same place as
  // 0.
  return wrapped < span ? wrapped : 0.0f;
}

void IntroductionBase::Update() {
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  const int n = static_cast<int>(introductionDispItems.size());
  if (n <= 1 || !(AD_WIDTH > 0.0f)) {
    offset = 0.0f;
  } else {
    switch (move) {
      case MOVE::AUTO:
        waitAuto -= dt;
        if (waitAuto <= 0.0f) {
          offset = Wrap(offset);
          // With an offset of 640 and pages 640 wide, floor gives 1, so the next page is 2 and the
          // slide's target 1280.
          page = (static_cast<int>(std::floor(offset / AD_WIDTH)) + 1) % (n + 1);
          offsetSnap = AD_WIDTH * static_cast<float>(page);
          move = MOVE::SNAPPING;
        }
        break;
      case MOVE::DRAGING:
        offset = Wrap(offset);
        break;
      case MOVE::SNAPPING:
        // Covers a share of the remaining way: at 1/60 s a slide of 640 starts with a step of
        // about 107. The clamp keeps a long frame from overshooting the target.
        offset += (offsetSnap - offset) * std::clamp(dt * kSnapSpeed, 0.0f, 1.0f);
        // The easing nears its target without quite landing, so less than one unit away counts as
        // arrival and offset is then set exactly.
        if (std::fabs(offset - offsetSnap) < 1.0f) {
          UpdateArrows();
          offset = Wrap(offsetSnap);
          // The automatic advance stops at the last page: with page_max 2, arriving at page 1
          // fails this test.
          if (page >= 0 && page < page_max - 1 && isAuto) {
            waitAuto = kAutoWait;
            move = MOVE::AUTO;
          }
          if (!IsUsable(btn_start) && page >= page_max - 1) SetUsable(btn_start, true);
        }
        break;
    }
  }
  Layout();
}

void IntroductionBase::Layout() {
  const int n = static_cast<int>(introductionDispItems.size());
  const float span = AD_WIDTH * static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    IntroductionItemBase* item = introductionDispItems[static_cast<std::size_t>(i)].Get();
    if (item == nullptr) continue;
    float x = AD_WIDTH * static_cast<float>(i) - offset;
    // Pages more than one width to the left move round to the right end: with three pages of 640
    // and offset 1280, page 0 goes from -1280 to 640. A span of zero would leave the loop without
    // progress.
    if (span > 0.0f) {
      while (x < -AD_WIDTH) x += span;
    }
    item->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  }
  for (std::size_t i = 0; i < dots.size(); ++i) {
    if (engine::Image* dot = dots[i].Get()) {
      dot->SetColor(static_cast<int>(i) == page ? color_dot_on : color_dot_off);
    }
  }
}

void IntroductionBase::UpdateArrows() {
  SetUsable(btn_left, page > 0);
  SetUsable(btn_right, page < page_max - 1);
}

void IntroductionBase::GoTo(int target) {
  PlayButtonSE();
  isAuto = false;
  // Adding page_max before the second % folds a negative target round: -1 of three pages gives 2.
  page = ((target % page_max) + page_max) % page_max;
  offsetSnap = AD_WIDTH * static_cast<float>(page);
  UpdateArrows();
  move = MOVE::SNAPPING;
}

void IntroductionBase::OnLeft() {
  if (page > 0) GoTo(page - 1);
}

void IntroductionBase::OnRight() {
  if (page < page_max - 1) GoTo(page + 1);
}

void IntroductionBase::OnClose() {
  if (!IsAlive()) return;  // closed already
  PlayButtonSE();
  // Moved into a local first, so the call after Close reads no member of the closed popup.
  OnOkDelegate callback = std::move(onClick);
  Close();
  if (callback) callback();
}

}  // namespace dobon::ui
