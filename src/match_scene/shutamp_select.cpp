/*
 * Runs a two-faced cheering palette: one face sends stamps, the other lights and shakes glow
 * sticks. ShutampSelect::Init fills the slots and gives the filled ones callbacks, so a tap or
 * long press travels from slot to palette, which handles the stamp lock and the hints and passes
 * the event on to the scene. OnButtonMode starts a coroutine that sends one face out and brings
 * the other in, and isBusy turns away further flips until it ends. An id of 0 marks an empty slot
 * in both slot types, and In, Out and SetActive rely on it.
 */
#include "match_scene/shutamp_select.h"

#include <algorithm>
#include <string>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/records/item_records.h"
#include "content/audio_manager.h"
#include "content/icon_manager.h"
#include "engine/animator.h"
#include "engine/builtin_resources.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/weak_ref.h"
#include "match_scene/dobon_scene.h"
#include "ui/touch_input.h"

namespace dobon::match_scene {
namespace {

void ButtonSound() {
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
}

void CancelSound() {
  if (auto* audio = content::AudioManager::Instance()) audio->PlayCancelSE();
}

// Passes through inactive even if the object is already shown, so both In() methods bring a slot
// in afresh.
void Restart(engine::GameObject& object) {
  object.SetActive(false);
  object.SetActive(true);
}

// A glow stick the master table does not know is left out (once the table has loaded).
bool KnownCyalume(int32_t id) {
  const auto& list = app::MasterData::Instance().mstCyalumeList;
  return !list || list->empty() || list->FindById(id) != nullptr;
}

}  // namespace

// ---------------------------------------------------------------- stamp button

void ShutampSelectItem::Init(int32_t id, std::function<void(int32_t)> onClick) {
  shutampId = id;
  onClick_ = std::move(onClick);
  if (!rootAnimator) rootAnimator = GetComponent<engine::Animator>();
  Owner().SetActive(false);
  if (id == 0) return;
  if (auto* icons = content::IconManager::Instance()) {
    // The sprite may arrive after this slot is gone, so the callback holds a weak reference and
    // gives up when it no longer resolves.
    engine::WeakRef<ShutampSelectItem> self(this);
    icons->GetShutampIcon(id, [self](engine::AssetPtr sprite) {
      ShutampSelectItem* item = self.Get();
      if (!item || !sprite) return;
      if (item->shutamp) item->shutamp->SetSprite(sprite);
      item->Owner().SetActive(true);
    });
  }
}

void ShutampSelectItem::SetActive(bool on) {
  Owner().SetActive(on && shutampId != 0);
}

void ShutampSelectItem::SetEnable(bool on) {
  const engine::Color tint = on ? engine::Color::White() : color_disable;
  if (bg) bg->SetColor(tint);
  if (shutamp) shutamp->SetColor(tint);
  if (button) button->SetInteractable(on);
}

void ShutampSelectItem::In() {
  if (shutampId == 0 || !rootAnimator) return;
  // Clears an "out" trigger still pending from an earlier Out(), which could otherwise send the
  // slot away as soon as it is back.
  rootAnimator->ResetTrigger("out");
  Restart(Owner());
}

void ShutampSelectItem::Out() {
  if (shutampId != 0 && rootAnimator) rootAnimator->SetTrigger("out");
}

void ShutampSelectItem::OnTap() {
  if (onClick_) onClick_(shutampId);
}

// ---------------------------------------------------------------- glow-stick item

void CyalumeSelectItem::Init(int idx, const match::Game::CyalumeInfo* entry, OnSwitch onSwitch,
                             OnShake onShake) {
  index = idx;
  free = !match::Game::Instance().isOnlineMulti;
  cyalumeId = entry ? entry->cyalumeId : 0;
  cyalumeCnt = entry ? entry->cyalumeCnt : 0;
  // State 0 is a stick not yet used and 1 is one that is lit. Any other value, say 2, gives used
  // without active: lit before, now off.
  used = entry && entry->state != 0;
  active = entry && entry->state == 1;
  onSwitch_ = std::move(onSwitch);
  onShake_ = std::move(onShake);
  if (!rootAnimator) rootAnimator = GetComponent<engine::Animator>();
  // Folding an unknown id into 0 lets every later check treat the slot as empty.
  if (cyalumeId != 0 && !KnownCyalume(cyalumeId)) cyalumeId = 0;
  if (cyalumeId == 0) {
    Owner().SetActive(false);
    return;
  }
  const std::string id = std::to_string(cyalumeId);
  if (cyalume) cyalume->SetSprite("cyalume/cyalume_" + id);
  if (cyalume_ef) cyalume_ef->SetSprite("cyalume/cyalume_ef/cyalume_" + id + "_on");
  // Has to follow the assignments of used and free, because the label is chosen from them.
  UpdateCount(cyalumeCnt);
  if (touchInput) {
    touchInput->onTapStart.Set(this, [this](engine::Vec2) { OnPressStart(); });
    touchInput->onTap.Set(this, [this](engine::Vec2) { OnTap(); });
  }
  Owner().SetActive(true);
}

// The in-use label wins over "Free", and both win over the number: a used stick with a count of 2
// does not show "x2". The count is stored even when there is no text to show it.
void CyalumeSelectItem::UpdateCount(int32_t count) {
  cyalumeCnt = count;
  if (!text_count) return;
  if (used)
    text_count->SetText("使用中");
  else if (free)
    text_count->SetText("Free");
  else
    text_count->SetText("x" + std::to_string(count));
}

void CyalumeSelectItem::SetActive(bool on) {
  Owner().SetActive(on && cyalumeId != 0);
}

void CyalumeSelectItem::SetSwitches() {
  if (!mainAnimator) return;
  mainAnimator->SetBool("Used", used);
  mainAnimator->SetBool("Active", active);
}

void CyalumeSelectItem::In() {
  tap = false;
  tapTime = 0.0f;
  lerp = 0.0f;
  if (cyalumeId == 0) return;
  if (rootAnimator) rootAnimator->ResetTrigger("out");
  Restart(Owner());
  SetSwitches();
}

void CyalumeSelectItem::Out() {
  tap = false;
  tapTime = 0.0f;
  lerp = 0.0f;
  if (cyalumeId != 0 && rootAnimator) rootAnimator->SetTrigger("out");
}

// A stick already used may be pressed whatever its count, since switching it again costs nothing
// here. An unused one needs free play or a count above 0; otherwise the touch is cancelled and no
// press begins.
void CyalumeSelectItem::OnPressStart() {
  const bool spendable = cyalumeId != 0 && (free || cyalumeCnt > 0);
  if (!used && !spendable) {
    if (touchInput) touchInput->CancelTap();
    return;
  }
  tap = true;
  tapTime = 0.0f;
}

void CyalumeSelectItem::OnTap() {
  // Update clears tap once a press has run long enough to switch the stick, so one touch never
  // both switches and shakes.
  if (!tap) return;
  tap = false;
  if (!active) return;
  ButtonSound();
  if (onShake_) onShake_(index, cyalumeId);
}

void CyalumeSelectItem::Update() {
  const float dt = static_cast<float>(GetEngine().GetClock().DeltaTime());
  if (tap) {
    // tapTime is a fraction of the long press, not seconds: with longTapTime at 0.3, holding for
    // 0.15 s brings it to 0.5, and the switch comes once it passes 1.
    tapTime += dt / longTapTime;
    if (tapTime > 1.0f) {
      if (touchInput) touchInput->CancelTap();
      tapTime = 0.0f;
      tap = false;
      bool on = false;
      if (active) {
        active = false;
        if (mainAnimator) mainAnimator->Play("fx_cyalume_off");
        CancelSound();
      } else {
        // Switching off clears only active, so used stays set and the stick can be lit again even
        // at a count of 0.
        used = true;
        active = true;
        if (mainAnimator) mainAnimator->Play("fx_cyalume_on");
        ButtonSound();
        on = true;
      }
      // The count is unchanged, but used may have just been set, which changes the label.
      UpdateCount(cyalumeCnt);
      if (onSwitch_) onSwitch_(index, cyalumeId, on);
      SetSwitches();
      return;
    }
  } else if (tapTime > 0.0f) {
    // After an early release the press effect runs back at 8 per second, so a half-finished press
    // (0.5) fades in about 0.06 s.
    tapTime = std::max(0.0f, tapTime - 8.0f * dt);
  } else {
    return;
  }
  lerp = std::clamp(tapTime, 0.0f, 1.0f);
  forceUpdateObject = true;
}

void CyalumeSelectItem::LateUpdate() {
  if (!forceUpdateObject) return;
  forceUpdateObject = false;
  const engine::Vec3 a = kNormalScale, b = kPressedScale;
  GetTransform().SetLocalScale(
      {a.x + (b.x - a.x) * lerp, a.y + (b.y - a.y) * lerp, a.z + (b.z - a.z) * lerp});
  if (!dark) return;
  // from is the overlay's alpha at rest and to its alpha at a full press. For a lit stick at lerp
  // 0.5 that is 1 + (0.39 - 1) * 0.5, about 0.7, while an unused one goes from 0 to 0.5.
  float from = 0.0f, to = 1.0f;
  if (active) {
    from = 1.0f;
    to = 100.0f / 255.0f;
  } else if (used) {
    from = 70.0f / 255.0f;
  }
  dark->SetAlpha(from + (to - from) * lerp);
}

// ---------------------------------------------------------------- the palette

void ShutampSelect::Init(DobonScene* matchScene,
                         const std::optional<std::array<int32_t, 5>>& stamps,
                         const std::vector<match::Game::CyalumeInfo>* cyalumes) {
  scene = matchScene;
  disableTimer = 0.0f;
  mode = Mode::SHUTAMP;
  isBusy = false;
  // Every slot starts empty, so a slot left over from an earlier set-up never comes back.
  for (ShutampSelectItem* item : ShutampSelectItems)
    if (item) item->Init(0, nullptr);
  if (stamps) {
    const std::size_t n = std::min(stamps->size(), ShutampSelectItems.size());
    for (std::size_t i = 0; i < n; ++i) {
      ShutampSelectItem* item = ShutampSelectItems[i];
      if (!item) continue;
      item->Init((*stamps)[i], [this](int32_t id) { OnTapShutamp(id); });
      // Shows a filled slot at once, without waiting for its icon; a slot with id 0 stays hidden.
      item->SetActive(true);
    }
  }
  for (std::size_t i = 0; i < CyalumeSelectItems.size(); ++i)
    if (CyalumeSelectItems[i]) CyalumeSelectItems[i]->Init(static_cast<int>(i), nullptr, {}, {});
  if (cyalumes) {
    const std::size_t n = std::min(cyalumes->size(), CyalumeSelectItems.size());
    for (std::size_t i = 0; i < n; ++i) {
      CyalumeSelectItem* item = CyalumeSelectItems[i];
      if (!item) continue;
      item->Init(
          static_cast<int>(i), &(*cyalumes)[i],
          [this](int index, int32_t id, bool on) { OnSwitchCyalume(index, id, on); },
          [this](int index, int32_t id) { OnShakeCyalume(index, id); });
      // The item's own Init has just shown it, but the palette opens on the stamp face, so it is
      // hidden until ToCyalume calls In().
      item->SetActive(false);
    }
  }
  if (helpSyalume1) helpSyalume1->SetActive(app::GameData::Instance().dispCyalumeHelp1);
  if (helpSyalume2) helpSyalume2->SetActive(false);
}

// Matches deck entries to slots by position, so the deck must keep the order it had at Init. Only
// counts are refreshed; ids and the used and active flags stay as the slots hold them.
void ShutampSelect::OnUpdateInfo() {
  const auto& deck = match::Game::Instance().cyalumeDeck;
  const std::size_t n = std::min(deck.size(), CyalumeSelectItems.size());
  for (std::size_t i = 0; i < n; ++i)
    if (CyalumeSelectItems[i]) CyalumeSelectItems[i]->UpdateCount(deck[i].cyalumeCnt);
}

void ShutampSelect::OnButtonMode() {
  if (isBusy) return;
  ButtonSound();
  StartCoroutine(mode == Mode::SHUTAMP ? ToCyalume() : ToShutamp());
}

// mode changes at the start but isBusy holds through both waits, so the button is dead for about
// 0.3 s per flip. The first hint's flag is cleared here, which keeps a later Init from showing
// that hint again.
engine::Routine ShutampSelect::ToCyalume() {
  mode = Mode::CYALUME;
  isBusy = true;
  for (ShutampSelectItem* item : ShutampSelectItems)
    if (item) item->Out();
  co_await engine::WaitForSeconds(0.1);
  for (CyalumeSelectItem* item : CyalumeSelectItems)
    if (item) item->In();
  app::GameData& data = app::GameData::Instance();
  data.dispCyalumeHelp1 = false;
  if (helpSyalume1) helpSyalume1->SetActive(false);
  co_await engine::WaitForSeconds(0.2);
  if (helpSyalume2) {
    helpSyalume2->SetActive(false);
    if (data.dispCyalumeHelp2) {
      const bool online = match::Game::Instance().isOnlineMulti;
      for (CyalumeSelectItem* item : CyalumeSelectItems) {
        // Empty slots get no hint, nor do sticks with no count left in online play. Offline the
        // count is ignored, as it is in OnPressStart.
        if (!item || item->cyalumeId == 0 || (online && item->cyalumeCnt <= 0)) continue;
        engine::Vec3 at = helpSyalume2->GetTransform().Position();
        at.x = item->GetTransform().Position().x;
        helpSyalume2->GetTransform().SetPosition(at);
        helpSyalume2->SetActive(true);
      }
    }
  }
  isBusy = false;
}

// Hides both hints but leaves dispCyalumeHelp2 alone, so the second hint can return on the next
// flip until a stick has been switched.
engine::Routine ShutampSelect::ToShutamp() {
  mode = Mode::SHUTAMP;
  isBusy = true;
  for (CyalumeSelectItem* item : CyalumeSelectItems)
    if (item) item->Out();
  co_await engine::WaitForSeconds(0.1);
  for (ShutampSelectItem* item : ShutampSelectItems)
    if (item) item->In();
  if (helpSyalume1) helpSyalume1->SetActive(false);
  if (helpSyalume2) helpSyalume2->SetActive(false);
  co_await engine::WaitForSeconds(0.2);
  isBusy = false;
}

void ShutampSelect::OnTapShutamp(int32_t id) {
  if (disableTimer > 0.0f || !scene) return;
  ButtonSound();
  // One tap locks all the stamps, not just the tapped one. The timer is set before the scene is
  // told, so a further tap arriving during that call is already refused.
  disableTimer = kStampLockSec;
  for (ShutampSelectItem* item : ShutampSelectItems)
    if (item) item->SetEnable(false);
  scene->OnSelectShutamp(id);
}

void ShutampSelect::OnSwitchCyalume(int index, int32_t /*id*/, bool on) {
  if (helpSyalume2) {
    app::GameData::Instance().dispCyalumeHelp2 = false;
    helpSyalume2->SetActive(false);
  }
  if (scene) scene->OnSwitchCyalume(index, on);
}

void ShutampSelect::OnShakeCyalume(int /*index*/, int32_t /*id*/) {
  if (scene) scene->OnShakeCyalume();
}

// A timer of exactly 0 means no lock. The frame that uses up the rest sets it back to 0 and
// enables the buttons once, after which the first line returns early.
void ShutampSelect::Update() {
  if (disableTimer <= 0.0f) return;
  disableTimer -= static_cast<float>(GetEngine().GetClock().DeltaTime());
  if (disableTimer > 0.0f) return;
  disableTimer = 0.0f;
  for (ShutampSelectItem* item : ShutampSelectItems)
    if (item) item->SetEnable(true);
}

}  // namespace dobon::match_scene
