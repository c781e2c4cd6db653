/*
 * Runs swipeable banner strips whose pages are cells placed by one running offset. Build leaves
 * the object inactive with its touch area wired, so that waking can hook up the drag and tap
 * handlers. Show fills the cells from banner records, and Update then moves the offset through
 * three states: waiting, dragged and snapping. A coroutine loads pictures into the cells that have
 * none yet, holding one pending request at a time. The cells must be filled before the display
 * list is rebuilt, since Update, the drag handlers and taps work on that list.
 */
#include "home/ad_area.h"

#include <cmath>
#include <utility>

#include "app/game_data.h"
#include "app/utility.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "platform/browser.h"
#include "shell/title_scene.h"

namespace dobon::home {

const char* const kAdItemTemplate = "AdItem";
const char* const kAdDotTemplate = "AdDot";

// ---- cell

void AdItemBase::Set(const app::mstBanner& record) {
  // Filled by position, so the order must follow the fields of AdItemData: swapping two of the
  // strings would still compile. Absent optional texts become empty.
  Assign({record.bannerId, record.bannerType, record.bannerUrl, record.webUrl,
          record.title.value_or(""), record.body.value_or(""), record.imageUrl.value_or(""),
          record.dispDt.value_or("")});
}

void AdItemBase::Set(const app::mstBannerModeSelect& record) {
  Assign({record.bannerId, record.bannerType, record.bannerUrl, record.webUrl, record.title,
          record.body, record.imageUrl, record.dispDt});
}

// Clearing isSet puts the cell back among those DownloadImage fetches, and the clear colour hides
// it until SetImage turns it white.
void AdItemBase::Assign(AdItemData data) {
  banner = std::move(data);
  isSet = false;
  if (engine::RawImage* image = content.Get()) {
    image->SetTexture({});
    image->SetColor(engine::Color::Clear());
  }
}

void AdItemBase::SetImage(const std::string& texture, const engine::WebImage& picture) {
  if (engine::RawImage* image = content.Get()) {
    image->SetPicture(texture, picture);
    image->SetColor(engine::Color::White());
  }
  // Set even without a content image; otherwise later download runs would fetch the same picture
  // again.
  isSet = true;
}

// ---- carousel

int AdAreaBase::PageAt(float at, float width, std::size_t n) {
  // The negated test also turns away a NaN width, and a non-finite offset has no integer value to
  // convert to.
  if (n == 0 || !(width > 0.0f) || !std::isfinite(at)) return 0;
  const auto count = static_cast<long long>(n);
  // Truncation is toward zero and the remainder keeps its sign, so a negative page needs the count
  // added: at -150 with width 100 and three pages, -1 becomes 2. The count is signed because an
  // unsigned one would turn -1 into a huge number.
  const long long page = static_cast<long long>(std::trunc(at / width)) % count;
  return static_cast<int>(page < 0 ? page + count : page);
}

float AdAreaBase::Wrap(float at, float width, std::size_t n) {
  if (n == 0 || !(width > 0.0f) || !std::isfinite(at)) return 0.0f;
  const float span = width * static_cast<float>(n);
  // fmod keeps the sign of the offset: -50 over a span of 300 stays -50 and is then raised to 250.
  float wrapped = std::fmod(at, span);
  if (wrapped < 0.0f) wrapped += span;
  return wrapped;
}

void AdAreaBase::Awake() {
  if (ui::TouchInput* touch = touchInput.Get()) {
    touch->onBeginDrag.Set(this, [this](engine::Vec2 p) { OnBeginDrag(p.x); });
    touch->onDragingDelta.Set(this, [this](engine::Vec2 d) { OnDragingDelta(d.x); });
    touch->onEndDrag.Set(this, [this](engine::Vec2 p) { OnEndDrag(p.x); });
    touch->onTap.Set(this, [this](engine::Vec2 p) { OnTap(p.x); });
  }
}

void AdAreaBase::DestroyAdItems() {
  // Ends the run together with its cells; one left running would keep StartDownload from starting
  // another for the new cells.
  if (download_) StopCoroutine(download_);
  download_ = {};
  request_.reset();
  for (const auto& item : adItems) {
    if (AdItemBase* cell = item.Get()) engine::Destroy(&cell->Owner());
  }
  adItems.clear();
  adDispItems.clear();
  dots.clear();
  if (engine::GameObject* parent = grid_dot.Get()) {
    // Walks a copy, since destroying a child changes the parent's own list. The row is emptied at
    // once because Fill goes on to add new dots to the same parent.
    std::vector<engine::GameObject*> children = parent->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::DestroyImmediate(*it);
  }
}

AdItemBase* AdAreaBase::CreateCell() {
  auto* cell = app::Utility::Instantiate<AdItemBase>(cellTemplate, &Owner());
  if (cell != nullptr) adItems.emplace_back(cell);
  return cell;
}

engine::GameObject& AdAreaBase::CreateObject(engine::GameObject& parent, const char* name,
                                             engine::Vec2 size, engine::Vec2 center) {
  engine::Engine& engine = parent.GetEngine();
  engine::GameObject* object = engine.CreateObject(name, &parent);
  // Inactive before the carousel component is added, so Awake runs only after Wire has stored
  // touchInput; without it no handler would be hooked up.
  object->SetActive(false);
  engine::RectTransform::Of(*object)->SetCentered(size, center);
  object->AddComponent<ui::TouchInput>();
  object->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  engine::GameObject* dotsParent = engine.CreateObject("grid_dot", object);
  engine::RectTransform::Of(*dotsParent)->SetCentered({size.x, 16.0f}, {0.0f, -32.0f});
  return *object;
}

void AdAreaBase::Wire(engine::GameObject& object) {
  AD_WIDTH = engine::RectTransform::Of(object)->SizeDelta().x;
  touchInput = object.GetComponent<ui::TouchInput>();
  cellTemplate = kAdItemTemplate;
  dotTemplate = kAdDotTemplate;
  grid_dot = object.Find("grid_dot");
}

void AdAreaBase::CreatePageDot() {
  engine::GameObject* parent = grid_dot.Get();
  if (parent == nullptr) return;
  for (std::size_t i = 0; i < adItems.size(); ++i) {
    if (auto* dot = app::Utility::Instantiate<engine::Image>(dotTemplate, parent))
      dots.emplace_back(dot);
  }
}

void AdAreaBase::UpdateDispItems() {
  offset = 0.0f;
  adDispItems.clear();
  for (const auto& item : adItems) {
    if (AdItemBase* cell = item.Get()) {
      cell->Active(true);
      adDispItems.push_back(item);
    }
  }
  SetAuto();
}

void AdAreaBase::SetAuto() {
  waitAuto = kAutoWait;
  move = MOVE::AUTO;
}

void AdAreaBase::StartDownload() {
  // A second run would overwrite request_ while the first still waits on it.
  if (download_ && IsRunning(download_)) return;
  download_ = StartCoroutine(DownloadImage());
}

engine::Routine AdAreaBase::DownloadImage() {
  for (std::size_t i = 0; i < adItems.size(); ++i) {
    AdItemBase* cell = adItems[i].Get();
    if (cell == nullptr || cell->isSet ||
        !platform::DesktopBrowser::IsWebUrl(cell->banner.bannerUrl))
      continue;
    request_ = engine::WebRequest::Get(cell->banner.bannerUrl);
    request_->ReceiveImage();
    request_->Send();
    co_await engine::WaitUntil([this] { return request_ == nullptr || request_->isDone(); });
    if (request_ == nullptr) co_return;
    std::shared_ptr<engine::WebRequest> done = std::move(request_);
    // A failure leaves isSet false, so a later StartDownload tries this cell again while the
    // present run goes on to the next one.
    if (done->errorKind() != engine::WebError::kNone || done->image() == nullptr) continue;
    // The cell may have gone while its picture was on the way.
    if (i < adItems.size()) {
      if (AdItemBase* loaded = adItems[i].Get())
        loaded->SetImage(loaded->banner.bannerUrl, *done->image());
    }
  }
}

void AdAreaBase::Update() {
  const std::size_t n = adDispItems.size();
  const float w = AD_WIDTH;
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  if (n <= 1) {
    offset = 0.0f;
  } else if (move == MOVE::SNAPPING) {
    // Covers a share of the remaining distance each frame, a fifth at 0.02 s. The cap keeps a long
    // frame from overshooting: 0.5 s would give a factor of 5.
    offset += (offsetSnap - offset) * std::min(1.0f, dt * 10.0f);
    if (std::fabs(offset - offsetSnap) < 1.0f) {
      // The target may lie one past the last page. With three pages of 560, 1680 becomes 0, which
      // shows the same page, so the change is not seen.
      offset = Wrap(offsetSnap, w, n);
      SetAuto();
    }
  } else if (move == MOVE::DRAGING) {
    offset = Wrap(offset, w, n);
  } else {
    waitAuto -= dt;
    if (waitAuto <= 0.0f) {
      offset = Wrap(offset, w, n);
      // The result may equal n, so the strip moves forward from the last page onto the first
      // instead of running back. With three pages of 560, offset 1120 gives 3 and a target of
      // 1680.
      const auto next =
          (static_cast<long long>(std::trunc(offset / w)) + 1) % static_cast<long long>(n + 1);
      offsetSnap = w * static_cast<float>(next);
      move = MOVE::SNAPPING;
    }
  }
  const float span = w * static_cast<float>(n);
  for (std::size_t i = 0; i < n; ++i) {
    AdItemBase* cell = adDispItems[i].Get();
    if (cell == nullptr) continue;
    float x = w * static_cast<float>(i) - offset;
    // A cell more than a page to the left moves to the right end: with three pages of 560 and
    // offset 1400, cell 0 goes from -1400 to 280. With a zero span the loop would not end.
    if (span > 0.0f) {
      while (x < -w) x += span;
    }
    cell->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  }
  const int page = PageAt(offset, w, n);
  for (std::size_t i = 0; i < dots.size(); ++i) {
    if (engine::Image* dot = dots[i].Get())
      dot->SetColor(static_cast<int>(i) == page ? color_dot_on : color_dot_off);
  }
}

void AdAreaBase::OnBeginDrag(float) {
  if (adDispItems.size() < 2) return;
  dragSpeed = 0.0f;
  move = MOVE::DRAGING;
}

void AdAreaBase::OnDragingDelta(float dx) {
  if (adDispItems.size() < 2 || move != MOVE::DRAGING) return;
  offset -= dx;
  // Averages each step with the speed so far, so the latest movement counts most at release.
  dragSpeed = (dx + dragSpeed) * 0.5f;
}

void AdAreaBase::OnEndDrag(float) {
  if (adDispItems.size() < 2 || move != MOVE::DRAGING) return;
  const float w = AD_WIDTH;
  const float p = std::trunc(offset / w);
  float target;
  if (std::fabs(dragSpeed) > kFlickSpeed) {
    // A flick to the right settles on the page at the left edge, a flick to the left on the one
    // after it. A slow release goes to the nearer page: 0.16 of a page goes back, 0.6 goes on.
    target = dragSpeed > 0.0f ? p : p + 1.0f;
  } else {
    const float within = std::fmod(offset, w) / w;
    target = within < 0.5f ? p : p + 1.0f;
  }
  offsetSnap = w * target;
  move = MOVE::SNAPPING;
}

void AdAreaBase::OnTap(float) {
  // Only a resting strip takes taps, so a moving one can't open a banner that is just passing.
  if (adDispItems.empty() || move != MOVE::AUTO) return;
  const int page = PageAt(offset, AD_WIDTH, adDispItems.size());
  AdItemBase* cell = adDispItems[static_cast<std::size_t>(page)].Get();
  shell::TitleScene* root = shell::TitleScene::Instance();
  if (cell == nullptr || root == nullptr) return;
  const AdItemBase::AdItemData& b = cell->banner;
  root->OpenAdBunner({b.bannerType, b.webUrl, b.title, b.body, b.imageUrl, b.dispDt});
}

// ---- home carousel

namespace {

// Held weakly, so Current gives null once the carousel is destroyed.
engine::WeakRef<AdArea>& CurrentArea() {
  static engine::WeakRef<AdArea> area;
  return area;
}

}  // namespace

AdArea* AdArea::Current() {
  return CurrentArea().Get();
}

void AdArea::Awake() {
  CurrentArea() = this;
  AdAreaBase::Awake();
}

AdArea* AdArea::AddTo(engine::GameObject& page) {
  if (engine::GameObject* existing = page.Find("adArea")) return existing->GetComponent<AdArea>();
  // Under the member's message and above the home's row of buttons, clear of both.
  AdArea* area = Build<AdArea>(page, "adArea", {560.0f, 80.0f}, {0.0f, 240.0f});
  CurrentArea() = area;  // before it first wakes, when the page shows it
  return area;
}

void AdArea::Show(bool active) {
  Owner().SetActive(active);
  if (!active) return;
  // A carousel without cells is filled again at each Show, so banners that arrive later still
  // appear.
  if (!adItems.empty() && isSet) {
    UpdateDispItems();
    StartDownload();  // pictures that failed before are asked for again
    return;
  }
  isSet = true;
  std::vector<std::shared_ptr<app::mstBanner>> banners;
  const auto& user = app::GameData::Instance()._userData;
  if (user && user->mstBannerList) {
    for (const auto& banner : *user->mstBannerList) banners.push_back(banner);
  }
  Fill(banners);
  StartDownload();
  UpdateDispItems();
}

// ---- mode-choice carousel

void ModeSelectAdArea::Show(bool active, const app::mstBannerModeSelectList* list) {
  if (!active) return;
  Owner().SetActive(true);
  if (adItems.empty()) {
    std::vector<std::shared_ptr<app::mstBannerModeSelect>> banners;
    if (list != nullptr) {
      for (const auto& banner : *list) banners.push_back(banner);
    }
    Fill(banners);
  }
  UpdateDispItems();
  // Starts now when the popup is shown, else as soon as it is (OnEnable).
  if (Owner().ActiveInHierarchy()) StartDownload();
}

// Show's own SetActive can lead here before the first Fill, when there is nothing to fetch.
void ModeSelectAdArea::OnEnable() {
  // Back on top of the popups: the pictures still missing are fetched on.
  if (!adItems.empty()) StartDownload();
}

}  // namespace dobon::home
