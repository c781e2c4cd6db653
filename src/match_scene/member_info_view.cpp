/*
 * Drives the four player panels of the card table and the marker that shows whose turn it is.
 * Calls arrive at the view with a match seat, which Panel turns into a screen slot before the
 * panel found there does the work; a missing panel turns the call into nothing. Init has to come
 * first: it binds each panel to its player, requests the stamp pictures and hands the panels to
 * the marker. After that the panels and the marker refresh themselves every frame from the shared
 * match::Game state, so a change of the detail switch needs no call here.
 */
#include "match_scene/member_info_view.h"

#include <algorithm>

#include "app/master_data.h"
#include "app/records/card_records.h"
#include "app/utility.h"
#include "content/icon_manager.h"
#include "content/ingame_assets.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/weak_ref.h"
#include "items/title_badge.h"
#include "match/dobon_const.h"
#include "match/game.h"
#include "match/player.h"
#include "ui/common_card_base.h"

namespace dobon::match_scene {
namespace {

void SetShown(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// Without a sprite the image object is hidden and keeps its former picture, so a face that is not
// available yet leaves no blank square.
void ShowSprite(engine::Image* image, const engine::AssetPtr& sprite) {
  if (!image) return;
  if (sprite) image->SetSprite(sprite);
  image->Owner().SetActive(sprite != nullptr);
}

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

engine::Vec3 Add(engine::Vec3 a, engine::Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}

}  // namespace

// ---------------------------------------------------------------- stamp balloon

void Shutamp::Awake() {
  Owner().SetActive(false);
}

// A null sprite leaves the balloon exactly as it was, whether shown or hidden.
void Shutamp::Show(const engine::AssetPtr& sprite) {
  if (!sprite || !shutampIcon) return;
  shutampIcon->SetSprite(sprite);
  Owner().SetActive(false);
  Owner().SetActive(true);
}

void Shutamp::Hide() {
  Owner().SetActive(false);
}

// ---------------------------------------------------------------- glow stick

void FxCyalume::Init() {
  // An animator assigned by the scene builder wins; the lookup on the own object is only the
  // fallback.
  if (!animator) animator = GetComponent<engine::Animator>();
  cyalumeId = 0;
  UpdateObjects();
  SetActive(false);
}

void FxCyalume::SetType(int32_t id) {
  cyalumeId = id;
  UpdateObjects();
  // An id without a colour of ours stays hidden: the server's ids are never trusted as indexes.
  SetActive(HasColor());
}

// The accepted ids are 501 to 510. Id 510 gives colour index 9, the last one, while 511 and the
// resting id 0 are both refused.
bool FxCyalume::HasColor() const {
  return cyalumeId >= kFirstId && cyalumeId < kFirstId + kColorCount;
}

void FxCyalume::UpdateObjects() {
  // May be negative here (id 0 gives -501), so it must not be used as an index before the HasColor
  // check below has passed.
  const int color = cyalumeId - kFirstId;
  if (!HasColor()) {
    // No colour of ours: hidden (an id the tables do not know is never used as an index).
    SetActive(false);
    return;
  }
  const engine::Color& c = colors[static_cast<std::size_t>(color)];
  for (engine::Image* image : Objects) {
    if (!image) continue;
    // Only the tint changes; each image keeps its own alpha, so soft layers of the stick stay
    // soft.
    image->SetColor({c.r, c.g, c.b, image->GetColor().a});
  }
  SetActive(true);
}

void FxCyalume::SetActive(bool on) {
  Owner().SetActive(on);
}

// The counter goes up even when the stick has no animator, but not for a stick without a colour.
void FxCyalume::Shake() {
  if (!HasColor()) return;
  ++shakes;
  if (animator) animator->SetTrigger("cyalume");
}

// ---------------------------------------------------------------- panel

void MemberInfoViewItem::Init(const match::Player* seat) {
  // Held without ownership and read again in Update and UpdateRemain, so the player must stay
  // alive until the next Init.
  player = seat;
  if (text_name) {
    text_name->SetText(seat ? seat->playerName : std::string());
    engine::Color color = color_name_normal;
    if (seat && seat->UserType() == match::Player::USERTYPE::HONNIN) color = color_name_honnin;
    if (seat && seat->UserType() == match::Player::USERTYPE::GEININ) color = color_name_geinin;
    text_name->SetColor(color);
  }
  if (icon_face && seat) {
    engine::AssetPtr face;
    if (auto* assets = content::IngameAssets::Instance())
      face = assets->GetIconFace(seat->iconId, seat->iconLv);
    ShowSprite(icon_face, face);
  }
  // The favourite card, when the player has one that the card table knows (no tap action).
  std::shared_ptr<app::mstIdolCard> card;
  // A card id that is unknown to the table, or a table that is not loaded, leaves card null, and
  // the whole card node is then hidden below.
  if (seat && seat->oshiCardId != 0 && instance_card)
    if (auto list = app::MasterData::Instance().mstIdolCardList)
      card = list->FindByCardId(seat->oshiCardId);
  if (card) instance_card->SetCardData(card, {}, {}, {});
  SetShown(node_card, card != nullptr);
  const bool titled = seat && seat->syogoId != 0;
  // The badge is made once and reused by later calls. A player without a title only hides it.
  if (titled && !instance_syogo && node_syogo)
    instance_syogo = app::Utility::Instantiate<items::SyougouBase>(kSyogoTemplate, node_syogo);
  if (instance_syogo && titled) instance_syogo->SetData(seat->syogoId, seat->syogoCnt);
  if (instance_syogo) instance_syogo->SetActive(titled);
  SetShown(node_syogo, titled);
  // The node is switched on while the balloon inside it is hidden, so that a later Show on the
  // balloon alone is enough to make it visible.
  SetShown(node_shutamp, true);
  if (instance_shutamp) instance_shutamp->Hide();
  shutampTimer = 0.0f;
  SetShown(node_cyalume, true);
  for (FxCyalume* stick : fx_cyalumes)
    if (stick) stick->Init();
  // Virtual call: for another seat's panel this also hides the special-card and dobon effects.
  ClearFx();
}

void MemberInfoViewItem::ClearFx() {
  SetShown(instance_fx_pageone, false);
  SetShown(instance_fx_burst, false);
  SetShown(instance_fx_agari, false);
  SetShown(instance_fx_pass, false);
}

void MemberInfoViewItem::Restart(engine::GameObject* fx) {
  if (!fx) return;
  fx->SetActive(false);
  fx->SetActive(true);
}

void MemberInfoViewItem::ShowPass() {
  Restart(instance_fx_pass);
}

void MemberInfoViewItem::ShowBurst() {
  Restart(instance_fx_burst);
}

void MemberInfoViewItem::ShowAgari() {
  Restart(instance_fx_agari);
}

// A new stamp during the display time of an earlier one replaces it and starts the full two
// seconds again.
void MemberInfoViewItem::ShowShutamp(const engine::AssetPtr& sprite) {
  if (!instance_shutamp) return;
  instance_shutamp->Show(sprite);
  shutampTimer = kShutampSec;
}

void MemberInfoViewItem::HideShutamp() {
  if (instance_shutamp) instance_shutamp->Hide();
}

// Reads the hand size at the moment of the call, so it has to be called after each change of a
// hand. ClearFx hides this marker too, and it stays hidden until the next call here.
void MemberInfoViewItem::UpdateRemain() {
  SetShown(instance_fx_pageone, player && player->deck.size() == 1);
}

// Fans out one stick for each id and hides the rest. With ids 501, 503 and 510, n is 3, so row 2
// of the angle table turns the first three sticks to -18, -36 and -54 degrees and the others are
// hidden. An empty list hides them all. An unknown id still takes its place in the fan, as an
// invisible stick.
void MemberInfoViewItem::ShakeCyalume(const std::vector<int32_t>& ids) {
  // The fan has five rows: a longer list shows its first five.
  const std::size_t n = std::min<std::size_t>(ids.size(), kMaxCyalumes);
  for (std::size_t k = 0; k < fx_cyalumes.size(); ++k) {
    FxCyalume* stick = fx_cyalumes[k];
    if (!stick) continue;
    if (k < n) {
      // The angle goes to the stick's parent, not to the stick itself. Since k < n <= 5 here, both
      // table indexes are in range, and n - 1 cannot wrap below zero.
      if (engine::GameObject* parent = stick->Owner().Parent())
        parent->GetTransform().SetLocalEulerAngles({0, 0, fx_cyalume_angle_table[n - 1][k]});
      stick->SetType(ids[k]);
      stick->Shake();
    } else {
      stick->SetType(0);
    }
  }
}

void MemberInfoViewItem::Update() {
  const float dt = static_cast<float>(Owner().GetEngine().GetClock().DeltaTime());
  // The face is asked for again each frame, so a picture that becomes available after Init appears
  // without any further call. With icon id 0, whatever Init set is left alone.
  if (player && player->iconId != 0 && icon_face) {
    engine::AssetPtr face;
    if (auto* assets = content::IngameAssets::Instance())
      face = assets->GetIconFace(player->iconId, player->iconLv);
    ShowSprite(icon_face, face);
  }
  if (shutampTimer > 0.0f) {
    shutampTimer -= dt;
    if (shutampTimer < 0.0f) {
      shutampTimer = 0.0f;
      HideShutamp();
    }
  }
  // Hook for the derived panels, run last in the frame.
  OnUpdate(dt);
}

void MemberInfoViewItem_Other::ClearFx() {
  MemberInfoViewItem::ClearFx();
  for (auto& kind : fx_special)
    for (engine::GameObject* fx : kind) SetShown(fx, false);
  SetShown(fx_dobon, false);
  SetShown(fx_dobon_return, false);
}

void MemberInfoViewItem_Other::ShowSpecial(Kind kind, int suit) {
  // Suits 1 spade, 2 heart, 3 club, 4 diamond; another suit shows nothing.
  if (!match::DobonConst::IsSuit(suit)) return;
  // The suit check above keeps suit - 1 within 0 to 3. A heart draw-two, for example, uses
  // fx_special[DRAW2][1].
  Restart(fx_special[kind][static_cast<std::size_t>(suit - 1)]);
}

void MemberInfoViewItem_Player::Init(const match::Player* seat) {
  MemberInfoViewItem::Init(seat);
  if (ef_dobon_dark) {
    ef_dobon_dark->SetAlpha(0.0f);
    // The overlay object stays active the whole time; whether it is seen depends on its alpha
    // alone, which starts at zero.
    ef_dobon_dark->Owner().SetActive(true);
  }
  isActiveDark = false;
}

void MemberInfoViewItem_Player::OnUpdate(float dt) {
  // Read every frame, so the two backgrounds swap in the frame after the switch changes, and
  // exactly one of them is on.
  const bool detail = match::Game::Instance().detailProfile;
  SetShown(bg_normal, detail);
  SetShown(bg_simple, !detail);
  if (!ef_dobon_dark) return;
  float alpha = ef_dobon_dark->GetColor().a;
  alpha =
      isActiveDark ? std::min(1.0f, alpha + kDarkPerSec * dt) : std::max(0.0f, alpha - kDarkPerSec);
  ef_dobon_dark->SetAlpha(alpha);
}

// ---------------------------------------------------------------- turn marker

void MovableFxTurn::Init(const std::array<MemberInfoViewItem*, 4>& panels) {
  members = panels;
  curPosition = GetTransform().LocalPosition();
  curScale = GetTransform().LocalScale();
}

void MovableFxTurn::SetActive(bool on) {
  Owner().SetActive(on);
}

// Chooses the target panel, by screen slot. An immediate move is carried out before the call
// returns; a glide only sets the state here, and Update then advances it.
void MovableFxTurn::MoveTo(int index, bool immediate) {
  if (index < 0 || index >= static_cast<int>(members.size()) || !members[index]) return;
  // Repeating the current target must not restart a glide under way. An immediate move to the same
  // slot still goes through and plays the entry animation again.
  if (!immediate && index == moveTo) return;
  moveTo = index;
  curPosition = GetTransform().LocalPosition();
  curScale = GetTransform().LocalScale();
  if (immediate) {
    moving = false;
    doAnime = true;
    lerp = 1.0f;
    Step(0.0f);
  } else {
    moving = true;
    doAnime = false;
    lerp = 0.0f;
  }
}

void MovableFxTurn::SetTo(int index) {
  MoveTo(index, true);
  doAnime = false;
}

void MovableFxTurn::Update() {
  Step(static_cast<float>(Owner().GetEngine().GetClock().DeltaTime()));
}

// Advances a glide or, when none is running, pins the marker to its panel. The target is worked
// out afresh each time, so the marker follows a panel that moves or changes its layout.
void MovableFxTurn::Step(float dt) {
  MemberInfoViewItem* panel =
      moveTo >= 0 && moveTo < static_cast<int>(members.size()) ? members[moveTo] : nullptr;
  if (!panel) {
    SetShown(fx_normal, false);
    SetShown(fx_simple, false);
    return;
  }
  // The simple look needs a panel that allows it, a simple background to sit on, and the detail
  // switch off.
  const bool simple =
      panel->enableSimpleMode && panel->bg_simple && !match::Game::Instance().detailProfile;
  engine::GameObject* bg = panel->Background(simple);
  const engine::Vec3 base = bg ? bg->GetTransform().Position() : engine::Vec3{};
  const engine::Vec3 target = Add(base, simple ? offset_simple : offset_normal);
  const engine::Vec3 targetScale = simple ? scale_simple : scale_normal;
  if (moving && lerp < 1.0f) {
    // Eases out by covering a share of the remaining way. At 30 frames a second that share is one
    // third, so lerp runs 0.33, 0.56, 0.70 and passes 0.99 on the twelfth step. The cut-off is
    // needed because the curve never quite reaches 1, and it also catches the overshoot of a frame
    // longer than a tenth of a second.
    lerp += (1.0f - lerp) * dt * 10.0f;
    if (lerp > 0.99f) {
      lerp = 1.0f;
      moving = false;
    }
    GetTransform().SetPosition(Lerp(curPosition, target, lerp));
    GetTransform().SetLocalScale(Lerp(curScale, targetScale, lerp));
    // During a glide the normal look is shown even towards a simple panel, shrinking to
    // scale_simple on the way.
    simple_ = false;
    SetShown(fx_normal, true);
    SetShown(fx_simple, false);
    // The step that completes the glide does not return here, so the final position and look are
    // set in the same frame.
    if (moving) return;
  }
  lerp = 1.0f;
  moving = false;
  GetTransform().SetPosition(target);
  curPosition = target;
  // The simple look has its own object and is shown at full size; scale_simple only serves the
  // shrinking normal look during a glide.
  GetTransform().SetLocalScale(simple ? engine::Vec3{1, 1, 1} : targetScale);
  simple_ = simple;
  SetShown(fx_normal, !simple);
  SetShown(fx_simple, simple);
  // Set by an immediate move only, so a glide ends without the entry animation. Clearing it first
  // makes the trigger fire once.
  if (doAnime) {
    doAnime = false;
    if (engine::Animator* look = simple ? anim_simple : anim_normal) look->SetTrigger("in");
  }
}

// ---------------------------------------------------------------- the four panels

void MemberInfoView::Init(const std::vector<int32_t>& shutampIds) {
  shutampList.clear();
  for (int32_t id : shutampIds) {
    if (id == 0) continue;
    shutampList.push_back({id, nullptr, false});
  }
  // Requested after the list stands, so an answer at once finds its entry.
  if (auto* icons = content::IconManager::Instance()) {
    // The answer may come after the view is gone; the weak reference then makes it do nothing.
    engine::WeakRef<MemberInfoView> self(this);
    // Walks a copy, so the loop does not depend on the member list while answers write to it.
    for (const ShutampEntry& entry : std::vector<ShutampEntry>(shutampList)) {
      const int32_t id = entry.shutampId;
      icons->GetShutampIcon(id, [self, id](engine::AssetPtr sprite) {
        MemberInfoView* view = self.Get();
        if (!view) return;
        for (ShutampEntry& e : view->shutampList) {
          // No early exit after a match: an id listed twice gets its picture in both entries.
          if (e.shutampId != id) continue;
          e.sprite = sprite;
          e.ready = sprite != nullptr;
        }
      });
    }
  }
  match::Game& game = match::Game::Instance();
  // Here i counts screen slots starting from the local player, not match seats, which is why slot
  // 0 is the local panel.
  for (int i = 0; i < 4; ++i)
    if (MemberInfoViewItem* panel = members[static_cast<std::size_t>(i)])
      panel->Init(game.PlayerFromMe(i));
  if (movableFxTurn) {
    movableFxTurn->Init(members);
    movableFxTurn->SetActive(false);
  }
}

// The seat check must come before the conversion, since its result is used directly as an array
// index.
MemberInfoViewItem* MemberInfoView::Panel(int32_t who) const {
  if (!match::DobonConst::IsSeat(who)) return nullptr;
  return members[static_cast<std::size_t>(match::Game::Instance().SeatIndex(who))];
}

// Places the marker on the current player's panel but leaves it hidden; RefreshTeban or SetTeban
// brings it into view.
void MemberInfoView::Refresh() {
  const match::Game& game = match::Game::Instance();
  if (!movableFxTurn || !match::DobonConst::IsSeat(game.currentPlayerIndex)) return;
  movableFxTurn->Init(members);
  movableFxTurn->MoveTo(game.SeatIndex(game.currentPlayerIndex), true);
  movableFxTurn->SetActive(false);
}

void MemberInfoView::RefreshTeban(int32_t who, bool immediate) {
  if (!movableFxTurn || !match::DobonConst::IsSeat(who)) return;
  movableFxTurn->SetActive(true);
  movableFxTurn->MoveTo(match::Game::Instance().SeatIndex(who), immediate);
}

void MemberInfoView::SetTeban(int32_t who) {
  if (!movableFxTurn || !match::DobonConst::IsSeat(who)) return;
  movableFxTurn->SetActive(true);
  movableFxTurn->SetTo(match::Game::Instance().SeatIndex(who));
}

void MemberInfoView::ClearFx() {
  for (MemberInfoViewItem* panel : members)
    if (panel) panel->ClearFx();
  if (movableFxTurn) movableFxTurn->SetActive(false);
}

// Relies on a parameter named who in the calling function. A seat without a panel is skipped
// silently, and an effect that a panel type does not override does nothing.
#define DOBON_PANEL_CALL(call) \
  if (MemberInfoViewItem* panel = Panel(who)) panel->call

void MemberInfoView::ShowPass(int32_t who) {
  DOBON_PANEL_CALL(ShowPass());
}
void MemberInfoView::ShowBurst(int32_t who) {
  DOBON_PANEL_CALL(ShowBurst());
}
void MemberInfoView::ShowAgari(int32_t who) {
  DOBON_PANEL_CALL(ShowAgari());
}
void MemberInfoView::ShowFxDraw2(int32_t who, int suit) {
  DOBON_PANEL_CALL(ShowFxDraw2(suit));
}
void MemberInfoView::ShowFxDraw3(int32_t who, int suit) {
  DOBON_PANEL_CALL(ShowFxDraw3(suit));
}
void MemberInfoView::ShowFxWild(int32_t who, int suit) {
  DOBON_PANEL_CALL(ShowFxWild(suit));
}
void MemberInfoView::ShowFxSkip(int32_t who, int suit) {
  DOBON_PANEL_CALL(ShowFxSkip(suit));
}
void MemberInfoView::ShowFxReverse(int32_t who, int suit) {
  DOBON_PANEL_CALL(ShowFxReverse(suit));
}
void MemberInfoView::ShowFxDobon(int32_t who) {
  DOBON_PANEL_CALL(ShowFxDobon());
}
void MemberInfoView::ShowFxDobonReturn(int32_t who) {
  DOBON_PANEL_CALL(ShowFxDobonReturn());
}
void MemberInfoView::ShakeCyalume(int32_t who, const std::vector<int32_t>& ids) {
  DOBON_PANEL_CALL(ShakeCyalume(ids));
}

#undef DOBON_PANEL_CALL

// Takes no seat: the darkening belongs to the local player's panel, which is slot 0.
void MemberInfoView::ShowfxDark(bool on) {
  if (members[0]) members[0]->ShowFxDark(on);
}

void MemberInfoView::ShowShutamp(int32_t who, int32_t shutampId) {
  MemberInfoViewItem* panel = Panel(who);
  if (!panel) return;
  for (const ShutampEntry& entry : shutampList) {
    if (entry.shutampId != shutampId) continue;
    // A stamp whose picture has not arrived is dropped, not shown later.
    if (entry.ready) panel->ShowShutamp(entry.sprite);
    return;
  }
}

void MemberInfoView::UpdateRemainingDeck() {
  for (MemberInfoViewItem* panel : members)
    if (panel) panel->UpdateRemain();
}

}  // namespace dobon::match_scene
