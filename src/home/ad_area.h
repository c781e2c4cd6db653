#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/records/catalogue_records.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/raw_image.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"
#include "engine/web_request.h"
#include "ui/touch_input.h"

namespace dobon::home {

// The templates of a carousel's page and page dot.
extern const char* const kAdItemTemplate;
extern const char* const kAdDotTemplate;

// One banner page of a carousel: its picture and the banner it stands for.
class AdItemBase : public engine::Component {
 public:
  struct AdItemData {
    std::int32_t bannerId = 0;
    std::int32_t bannerType = 0;
    std::string bannerUrl;
    std::string webUrl;
    std::string title;
    std::string body;
    std::string imageUrl;
    std::string dispDt;
  };
  engine::WeakRef<engine::RawImage> content;
  AdItemData banner;
  bool isSet = false;  // the picture has arrived

  void Set(const app::mstBanner& record);
  void Set(const app::mstBannerModeSelect& record);
  // The downloaded picture of the banner, held by the cell.
  void SetImage(const std::string& texture, const engine::WebImage& picture);
  void Active(bool active) { Owner().SetActive(active); }

 private:
  void Assign(AdItemData data);
};
using AdItem = AdItemBase;

// A horizontal carousel of banners: one page per banner, page dots, an automatic advance every
// 5 s, dragging with a snap, an endless wrap-around, pictures fetched one at a time, and a tap
// that hands the banner to the menu scene's root. Without banners it shows nothing and a tap
// does nothing.
class AdAreaBase : public engine::Component {
 public:
  enum class MOVE { AUTO = 0, DRAGING = 1, SNAPPING = 2 };
  static constexpr float kAutoWait = 5.0f;
  static constexpr float kFlickSpeed = 30.0f;

  // Scene data.
  float AD_WIDTH = 560.0f;
  std::string cellTemplate;
  std::string dotTemplate;
  engine::WeakRef<engine::GameObject> grid_dot;
  engine::WeakRef<ui::TouchInput> touchInput;
  engine::Color color_dot_on = engine::Color::White();
  engine::Color color_dot_off{1.0f, 1.0f, 1.0f, 0.4f};

  std::vector<engine::WeakRef<AdItemBase>> adItems;
  std::vector<engine::WeakRef<AdItemBase>> adDispItems;
  std::vector<engine::WeakRef<engine::Image>> dots;
  float offset = 0.0f;
  float offsetSnap = 0.0f;
  float waitAuto = kAutoWait;
  float dragSpeed = 0.0f;
  MOVE move = MOVE::AUTO;

  // The page shown at an offset, always within [0, n); 0 for no pages.
  static int PageAt(float offset, float width, std::size_t n);
  // The offset wrapped into [0, width × n); 0 for no pages.
  static float Wrap(float offset, float width, std::size_t n);

  void UpdateDispItems();
  void DestroyAdItems();
  void CreatePageDot();
  void SetAuto();
  void OnBeginDrag(float x);
  void OnDragingDelta(float dx);
  void OnEndDrag(float x);
  void OnTap(float x);

  // Builds the carousel's object under a parent: inactive, with its touch area and dot row,
  // and wires the carousel to them.
  template <class Area>
  static Area* Build(engine::GameObject& parent, const char* name, engine::Vec2 size,
                     engine::Vec2 center) {
    engine::GameObject& object = CreateObject(parent, name, size, center);
    auto* area = object.AddComponent<Area>();
    static_cast<AdAreaBase*>(area)->Wire(object);
    return area;
  }

 protected:
  void Awake() override;
  void Update() override;
  // Fetches the pictures still missing, one at a time.
  void StartDownload();
  // Makes one page per banner, in order, and their dots; a missing record is skipped.
  template <class Record>
  void Fill(const std::vector<std::shared_ptr<Record>>& banners) {
    DestroyAdItems();
    for (const auto& record : banners) {
      if (record == nullptr) continue;
      if (AdItemBase* cell = CreateCell()) cell->Set(*record);
    }
    CreatePageDot();
  }

 private:
  engine::Routine DownloadImage();
  AdItemBase* CreateCell();
  static engine::GameObject& CreateObject(engine::GameObject& parent, const char* name,
                                          engine::Vec2 size, engine::Vec2 center);
  void Wire(engine::GameObject& object);
  std::shared_ptr<engine::WebRequest> request_;
  engine::RoutineHandle download_;
};

// The home page's carousel, filled from the player record's banners.
class AdArea : public AdAreaBase {
 public:
  bool isSet = false;  // filled from the current banner list
  void Show(bool active);

  // The carousel of the home page now shown; null when there is none.
  static AdArea* Current();
  // Adds the carousel to the home page's object (once) and returns it.
  static AdArea* AddTo(engine::GameObject& page);

 protected:
  void Awake() override;
};

// The mode choice's carousel, filled from the banners of its answer. It is filled once for the
// popup's life; its picture download stops while the popup is covered and goes on, with the
// pictures still missing, when the popup is on top again.
class ModeSelectAdArea : public AdAreaBase {
 public:
  // With true: shows the carousel, fills it when it has no pages yet (a null list is none) and
  // fetches the missing pictures. With false: nothing.
  void Show(bool active, const app::mstBannerModeSelectList* list);

 protected:
  void OnEnable() override;
};

}  // namespace dobon::home
