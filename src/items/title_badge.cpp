/*
 * Draws title badges: a background sprite, the title's name and, on UI badges, stars or a number
 * panel, coloured from a table keyed by background id. SetData looks up the title and, with
 * download bundles off, draws at once without the table. With bundles on, Update asks the shared
 * SyougouManager for the table and draws once it has arrived. Sprites and the table come through
 * callbacks holding weak references, since the badge or manager may be gone by then. Each badge
 * shares ownership of the table because its scriptableInfo points into it.
 */
#include "items/title_badge.h"

#include <algorithm>
#include <boost/json.hpp>
#include <string>
#include <utility>

#include "app/game_data.h"
#include "app/json_based.h"
#include "app/master_data.h"
#include "content/bundle_manager.h"
#include "engine/asset_bundle.h"
#include "engine/engine.h"

namespace dobon::items {
namespace json = boost::json;

namespace {

constexpr std::int32_t kStarTitleType = 30;
// Equal to the title type above but a different quantity: this one bounds the achievement count,
// the other is compared with syogoType.
constexpr std::int32_t kStarFromCount = 30;
constexpr std::int32_t kStarFullCount = 320;
// Star indices run from 0 to this value, so spStars needs at least seven entries.
constexpr int kTopStar = 6;

// Accepts exactly four numeric channels and writes the colour only after all of them were read, so
// a failure leaves it untouched. A missing key arrives as null and fails too.
bool ReadColor(const json::value* value, engine::Color& color) {
  const json::array* channels = value ? value->if_array() : nullptr;
  if (!channels || channels->size() != 4) return false;
  float out[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const json::value& channel = (*channels)[i];
    if (!channel.is_number()) return false;
    try {
      out[i] = app::json_read::ToFloat(channel);
    } catch (const app::JsonReadError&) {
      return false;  // not finite, or beyond a float
    }
  }
  color = {out[0], out[1], out[2], out[3]};
  return true;
}

// Which number panel a background shows: 1 the event panel, 2 the grand-prix panel, 0 none.
int NumberPanelOf(std::int32_t bgId) {
  // A background not listed here gets 0 and shows no number panel, so a new one has to be added to
  // its case.
  switch (bgId) {
    case 20012:
    case 20013:
      return 1;
    case 30012:
    case 30013:
    case 30014:
      return 2;
    default:
      return 0;
  }
}

void HidePanel(const std::optional<SyougouUI::EventNumber>& panel) {
  if (!panel) return;
  if (engine::GameObject* object = panel->goPanel.Get()) object->SetActive(false);
}

}  // namespace

// All or nothing: entries gather in a local list and are moved in only when every one is valid.
// The old list is cleared first, so a failed parse leaves the table empty; an empty array
// succeeds.
bool ScriptableSyougou::Parse(std::string_view text) {
  lstInfo.clear();
  boost::system::error_code error;
  const json::value root = json::parse(json::string_view(text.data(), text.size()), error);
  const json::object* object = error ? nullptr : root.if_object();
  const json::value* list = object ? object->if_contains("lstInfo") : nullptr;
  if (!list || !list->is_array()) return false;
  std::vector<ScriptableSyougouInfo> entries;
  for (const json::value& item : list->get_array()) {
    const json::object* entry = item.if_object();
    const json::value* id = entry ? entry->if_contains("id") : nullptr;
    ScriptableSyougouInfo info;
    // The null test on id also covers an item that is not an object, so entry is not dereferenced
    // when null. The range test has to come before the narrowing cast below.
    if (!id || !id->is_int64() || id->get_int64() < INT32_MIN || id->get_int64() > INT32_MAX ||
        !ReadColor(entry->if_contains("colText"), info.colText) ||
        !ReadColor(entry->if_contains("colShadow"), info.colShadow)) {
      return false;
    }
    info.id = static_cast<std::int32_t>(id->get_int64());
    entries.push_back(info);
  }
  lstInfo = std::move(entries);
  return true;
}

// Returns the first entry with the id, so a later duplicate is ignored. The pointer goes into
// lstInfo: it lasts only as long as the table lives and is not parsed again.
const ScriptableSyougouInfo* ScriptableSyougou::Find(std::int32_t bgId) const {
  const auto it =
      std::find_if(lstInfo.begin(), lstInfo.end(),
                   [bgId](const ScriptableSyougouInfo& info) { return info.id == bgId; });
  return it == lstInfo.end() ? nullptr : &*it;
}

// ---- SyougouManager

void SyougouManager::Awake() {
  engine::DontDestroyOnLoad(&Owner());
}

void SyougouManager::LoadScriptableSyougou() {
  if (isScriptableLoaded) return;
  // Means asked for, not arrived. It is set before the request so that badges polling every frame
  // do not start another load; arrival is seen by scriptable becoming non-null.
  isScriptableLoaded = true;
  content::BundleManager* bundles = content::BundleManager::Instance();
  if (!bundles) return;
  std::string bundle = folderSyougou;
  // Only this copy is lowercased; GetSyougouIcon passes the folder name as written. The unsigned
  // char parameter matters because tolower is undefined for negative values.
  std::transform(bundle.begin(), bundle.end(), bundle.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  bundles->LoadAsset(bundle, fileScriptableSyougou, engine::AssetType::kData,
                     [self = engine::WeakRef<SyougouManager>(this)](engine::AssetPtr asset) {
                       SyougouManager* manager = self.Get();
                       if (!manager || !asset) return;
                       auto table = std::make_shared<ScriptableSyougou>();
                       // The table is published only after a full parse, so badges see either no
                       // table or a complete one.
                       if (table->Parse(asset->Bytes())) manager->scriptable = std::move(table);
                     });
}

void SyougouManager::GetSyougouIcon(std::int32_t bgId,
                                    const content::ImageLoder::OnLoadSprite& onSprite) const {
  content::ImageLoder* loader = content::ImageLoder::Instance();
  if (!loader) {
    // Without a loader the callback still gets its answer, a null sprite, which is why the badge
    // callbacks test for null.
    if (onSprite) onSprite(nullptr);
    return;
  }
  loader->LoadSprite(folderSyougou, "syougou_icon_" + std::to_string(bgId), onSprite, true);
}

int SyougouManager::StarIndex(std::int32_t count, int position) {
  if (count < kStarFromCount) return 0;
  if (count > kStarFullCount) return kTopStar;
  // Each position lags the one before by 10 counts, and a star rises one step per 50. For a count
  // of 100, position 0 has v = 70 and gives 70 / 50 + 1 = 2, while position 3 has v = 40 and gives
  // 1. At 320, position 5 is still at 5; from 321 on, all positions show the top star.
  const std::int32_t v = count - kStarFromCount - 10 * position;
  if (v < 0) return 0;
  return std::min(v / 50 + 1, kTopStar);
}

void SyougouManager::GetStars(std::int32_t count, std::span<std::string> sprites) const {
  // Bounded by both the caller's span and the number of positions; entries beyond that keep what
  // the caller put in them.
  const std::size_t n = std::min(sprites.size(), kStarPositions);
  for (std::size_t i = 0; i < n; ++i) {
    sprites[i] = spStars[static_cast<std::size_t>(StarIndex(count, static_cast<int>(i)))];
  }
}

// ---- SyougouBase

int SyougouBase::IndexOf(std::int32_t count) {
  // Each limit belongs to the higher step: 4 gives 0, 5 gives 1, 7 gives 2, 10 gives 3, and 15 or
  // more gives 4.
  if (count < 5) return 0;
  if (count < 7) return 1;
  if (count < 10) return 2;
  if (count < 15) return 3;
  return 4;
}

int SyougouBase::GetIndex() const {
  return IndexOf(achieveCnt);
}

void SyougouBase::SetData(std::int32_t syogoId, std::int32_t achieveCount) {
  // Cleared first so that, with bundles on, Update draws the new title even if the badge was drawn
  // before.
  isSet = false;
  const auto& titles = app::MasterData::Instance().mstSyogoList;
  mst = titles ? titles->FindById(syogoId) : nullptr;
  achieveCnt = achieveCount;
  if (app::GameData::Instance().enableDownloadBundle) return;
  isSet = true;
  // Cleared together with the table it points into, so no pointer to a released entry remains.
  scriptableInfo = nullptr;
  table_.reset();
  // An unknown title draws nothing and leaves the badge as it was.
  if (mst) SetSyougouData();
}

void SyougouBase::Update() {
  if (isSet || !app::GameData::Instance().enableDownloadBundle) return;
  SyougouManager* manager = SyougouManager::Instance();
  if (!manager) return;
  // The first pass only starts the load. Later frames get past this test and wait below until
  // there are both a title and a table.
  if (!manager->isScriptableLoaded) {
    manager->LoadScriptableSyougou();
    return;
  }
  if (!mst || !manager->scriptable) return;
  // Set before drawing, because a sprite callback may run inside the draw and call SetData, whose
  // own value must not be overwritten afterwards.
  isSet = true;
  table_ = manager->scriptable;
  // Find may return null for an unlisted background; the badge is then drawn without table
  // colours, stars or number panel.
  scriptableInfo = table_->Find(mst->bgId);
  SetSyougouData();
}

// ---- SyougouUI

void SyougouUI::SetSyougouData() {
  if (!mst) return;
  // A badge can be given another title, so whatever the last one turned on is hidden before
  // anything new is shown.
  HidePanel(eventNumber);
  HidePanel(eventGPNumber);
  if (engine::GameObject* stars = goStars.Get()) stars->SetActive(false);

  if (SyougouManager* manager = SyougouManager::Instance()) {
    manager->GetSyougouIcon(mst->bgId,
                            [self = engine::WeakRef<SyougouUI>(this)](engine::AssetPtr sprite) {
                              SyougouUI* badge = self.Get();
                              // With bundles on, the background and text objects are turned on
                              // only here, so without a sprite they stay as they were.
                              if (!badge || !sprite) return;
                              if (engine::Image* bg = badge->imgSyougouBg.Get()) {
                                bg->SetSprite(sprite);
                                bg->Owner().SetActive(true);
                              }
                              if (engine::GameObject* text = badge->goSyougouText.Get())
                                text->SetActive(true);
                            });
  }
  // The sprite may have come at once and the badge been redrawn from inside the callback.
  if (!IsAlive() || !mst) return;
  if (engine::Text* text = txtSyougou.Get()) text->SetText(mst->syogoName);

  if (scriptableInfo) {
    if (engine::Text* text = txtSyougou.Get()) text->SetColor(scriptableInfo->colText);
    if (engine::Graphic* shadow = shadowSyougou.Get()) shadow->SetColor(scriptableInfo->colShadow);
    if (mst->syogoType == kStarTitleType) {
      SyougouManager* manager = SyougouManager::Instance();
      if (engine::GameObject* stars = goStars.Get(); stars && manager) {
        std::vector<std::string> sprites(paradiseStars.size());
        manager->GetStars(achieveCnt, sprites);
        for (std::size_t i = 0; i < paradiseStars.size(); ++i) {
          if (engine::Image* star = paradiseStars[i].Get()) star->SetSprite(sprites[i]);
        }
        // Turned on after the sprites are set, so the stars do not appear with those of an earlier
        // count.
        stars->SetActive(true);
      }
    } else if (eventNumber) {
      const int which = NumberPanelOf(mst->bgId);
      std::optional<EventNumber>& panel = which == 1 ? eventNumber : eventGPNumber;
      // For 0 the choice above falls to the grand-prix panel, so this test is what keeps it hidden
      // on other backgrounds.
      if (which != 0 && panel) {
        if (engine::GameObject* object = panel->goPanel.Get()) object->SetActive(true);
        if (ui::ImageNumber* number = panel->imgNumber.Get()) number->set_value(mst->eventNumber);
        if (ui::ImageNumber* shadow = panel->imgNumberShadow.Get()) {
          shadow->set_value(mst->eventNumber);
          shadow->color = scriptableInfo->colText;
        }
      }
    }
  }

  // With bundles off the badge does not wait for the sprite and shows its objects straight away.
  if (!app::GameData::Instance().enableDownloadBundle) {
    if (engine::Image* bg = imgSyougouBg.Get()) bg->Owner().SetActive(true);
    if (engine::GameObject* text = goSyougouText.Get()) text->SetActive(true);
  }
}

// ---- SyougouSprite

void SyougouSprite::SetSyougouData() {
  // The shadow is a second text here, so it needs the name as well as its own colour. This badge
  // has no stars or number panels.
  if (!mst) return;
  if (SyougouManager* manager = SyougouManager::Instance()) {
    manager->GetSyougouIcon(mst->bgId,
                            [self = engine::WeakRef<SyougouSprite>(this)](engine::AssetPtr sprite) {
                              SyougouSprite* badge = self.Get();
                              if (!badge || !sprite) return;
                              if (engine::SpriteRenderer* bg = badge->imgSyougouBg.Get()) {
                                // The sprite renderer is given the sprite's name, whereas the UI
                                // image takes the asset itself.
                                bg->SetSprite(sprite->Name());
                                bg->Owner().SetActive(true);
                              }
                            });
  }
  // Checked again because the callback may have run inside the request and destroyed the badge or
  // changed its title.
  if (!IsAlive() || !mst) return;
  if (engine::Text* text = txtSyougou.Get()) text->SetText(mst->syogoName);
  if (engine::Text* shadow = txtShadowSyougou.Get()) shadow->SetText(mst->syogoName);
  if (scriptableInfo) {
    if (engine::Text* text = txtSyougou.Get()) text->SetColor(scriptableInfo->colText);
    if (engine::Text* shadow = txtShadowSyougou.Get()) shadow->SetColor(scriptableInfo->colShadow);
  }
}

}  // namespace dobon::items
