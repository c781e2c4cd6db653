#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/records/item_records.h"
#include "content/image_loder.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/singleton.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/image_number.h"

namespace dobon::items {

// The colours of one title background.
struct ScriptableSyougouInfo {
  std::int32_t id = 0;  // the background id (mstSyogo.bgId)
  engine::Color colText;
  engine::Color colShadow;
};

// The colour table shipped in the badge bundle, a JSON data asset:
//   {"lstInfo": [{"id": 20012, "colText": [r, g, b, a], "colShadow": [r, g, b, a]}, ...]}
// with channels from 0 to 1.
struct ScriptableSyougou {
  std::vector<ScriptableSyougouInfo> lstInfo;

  // False, leaving the table empty, when the text is not such a table.
  bool Parse(std::string_view text);
  // The first entry for the background, or null.
  const ScriptableSyougouInfo* Find(std::int32_t bgId) const;
};

// The one long-lived source of badge assets: background sprites, star sprites and the colour
// table, which is asked for once per process.
class SyougouManager : public engine::Singleton<SyougouManager> {
 public:
  static constexpr const char* folderSyougou = "iconSyougou";
  static constexpr const char* fileScriptableSyougou = "ScriptableSyougou";
  static constexpr std::size_t kStarPositions = 5;

  // Scene data: 0 an unlit star, 1 to 6 lit stars of rising grade.
  std::array<std::string, 7> spStars;
  bool isScriptableLoaded = false;  // the table was asked for (never cleared)
  std::shared_ptr<const ScriptableSyougou> scriptable;

  void LoadScriptableSyougou();
  // The background sprite "syougou_icon_{bgId}", or none, through the cached sprite loader.
  void GetSyougouIcon(std::int32_t bgId, const content::ImageLoder::OnLoadSprite& onSprite) const;
  // The star sprites of the first five positions for the achievement count; a shorter array
  // takes only the positions it has room for.
  void GetStars(std::int32_t count, std::span<std::string> sprites) const;
  // The sprite index of one star position.
  static int StarIndex(std::int32_t count, int position);

 protected:
  void Awake() override;
};

// A title badge: callers set a title and a count, and the badge draws itself once for that
// data, as soon as the colour table and the title's record are there.
class SyougouBase : public engine::Component {
 public:
  const ScriptableSyougouInfo* scriptableInfo = nullptr;  // points into the manager's table
  std::shared_ptr<const app::mstSyogo> mst;
  std::int32_t achieveCnt = 0;
  bool isSet = false;

  void SetData(std::int32_t syogoId, std::int32_t achieveCount);
  void SetActive(bool active) { Owner().SetActive(active); }
  // The tier of the achievement count, 0 to 4.
  int GetIndex() const;
  static int IndexOf(std::int32_t count);

 protected:
  void Update() override;
  virtual void SetSyougouData() = 0;

 private:
  // Keeps the colour table alive while scriptableInfo points into it.
  std::shared_ptr<const ScriptableSyougou> table_;
};

// The badge in UI layouts.
class SyougouUI : public SyougouBase {
 public:
  struct EventNumber {
    engine::WeakRef<engine::GameObject> goPanel;
    engine::WeakRef<ui::ImageNumber> imgNumber;
    engine::WeakRef<ui::ImageNumber> imgNumberShadow;
  };

  // Scene data; the number panels and the star row are optional.
  engine::WeakRef<engine::Image> imgSyougouBg;
  engine::WeakRef<engine::GameObject> goSyougouText;
  engine::WeakRef<engine::Text> txtSyougou;
  engine::WeakRef<engine::Graphic> shadowSyougou;  // the text's shadow
  std::optional<EventNumber> eventNumber;
  std::optional<EventNumber> eventGPNumber;
  engine::WeakRef<engine::GameObject> goStars;
  std::vector<engine::WeakRef<engine::Image>> paradiseStars;

 protected:
  void SetSyougouData() override;
};

// The badge drawn as scene objects outside UI layouts: no stars, no numbers.
class SyougouSprite : public SyougouBase {
 public:
  engine::WeakRef<engine::SpriteRenderer> imgSyougouBg;
  engine::WeakRef<engine::Text> txtSyougou;
  engine::WeakRef<engine::Text> txtShadowSyougou;

 protected:
  void SetSyougouData() override;
};

}  // namespace dobon::items
