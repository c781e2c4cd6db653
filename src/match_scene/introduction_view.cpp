/*
 * Prepares and plays the two scenes before the deal: the introduction of the seats and the start
 * roulette. IntroductionView::Init fills the plates and requests an entrance bundle for each cast
 * member; isReady reports when those requests are answered, and Show then runs the DoShow
 * coroutine, which reveals the plates, plays the entrances online and counts up every seat's
 * support power. GameStartView has its own Init and then a Show coroutine that spins an arrow,
 * brakes it and waits for the leaving animation. Both scenes fill their plates through
 * FillSeatPlate and read the shared match::Game state, so the players must be set before either
 * Init.
 */
#include "match_scene/introduction_view.h"

#include <algorithm>
#include <cmath>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/records/card_records.h"
#include "app/records/member_records.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "content/bundle_records.h"
#include "content/icon_manager.h"
#include "content/ingame_assets.h"
#include "content/ingame_sound.h"
#include "content/member_voice_set.h"
#include "engine/animator.h"
#include "engine/asset_bundle.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/weak_ref.h"
#include "items/title_badge.h"
#include "match/game.h"
#include "match/player.h"
#include "match_scene/navigation_view.h"
#include "ui/common_card_base.h"
#include "ui/image_number.h"
#include "ui/image_number_fx.h"
#include "ui/reward_manager.h"

namespace dobon::match_scene {
namespace {

// A null object is skipped, so a plate that lacks the node still gets the rest of its contents.
void SetShown(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

engine::Color NameColor(const match::Player* seat, const SeatNameColors& colors) {
  if (!seat) return colors.normal;
  switch (seat->UserType()) {
    case match::Player::USERTYPE::HONNIN:
      return colors.honnin;
    case match::Player::USERTYPE::GEININ:
      return colors.geinin;
    default:
      return colors.normal;
  }
}

float DeltaTime(const engine::Component& c) {
  return static_cast<float>(c.Owner().GetEngine().GetClock().DeltaTime());
}

// The fraction is cut off, not rounded: 999.9 is shown as 999.
void ShowNumber(ui::ImageNumber* number, bool on, float value) {
  if (!number) return;
  number->set_value(static_cast<int64_t>(value));
  number->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- cast entrance

HonninData::HonninData(int32_t member, int32_t voice) : memberId(member), voiceNo(voice) {
  // teamType stays 0 when the table or the record is missing. ShowTeamPictures refuses 0, so the
  // entrance of an unknown member stays hidden.
  if (auto list = app::MasterData::Instance().mstIdolMemberList) {
    if (auto record = list->FindById(member)) teamType = record->teamType;
  }
}

void HonninData::LoadResource() {
  *loadingCnt = 0;
  // With downloads off the count stays 0 and bundleName stays empty: the data is ready at once,
  // has no pictures or voice, and UnloadResource has no bundle to give back.
  if (!app::GameData::Instance().enableDownloadBundle) return;
  content::BundleManager* loader = content::BundleManager::Instance();
  if (!loader) return;
  *loadingCnt = 1;
  bundleName = "fxhonnin" + std::to_string(memberId);
  // The callback gets weak references to the shared fields and copies of the plain ones, never
  // `this`, because the data can be destroyed before the loader answers. The return value tells
  // the loader whether this data keeps the bundle.
  std::weak_ptr<int32_t> count = loadingCnt;
  std::weak_ptr<std::array<std::string, 3>> pictures = sprites;
  std::weak_ptr<content::SoundClip> line = voice;
  std::weak_ptr<bool> held = holdsBundle;
  const int32_t member = memberId;
  const int32_t voiceId = voiceNo;
  const std::string id = std::to_string(memberId);
  loader->LoadAssetBundle(bundleName, [count, pictures, line, held, member, voiceId,
                                       id](std::shared_ptr<content::DownloadedAssetBundle> b) {
    auto cnt = count.lock();
    auto out = pictures.lock();
    auto clip = line.lock();
    auto holds = held.lock();
    // The data is gone or was unloaded meanwhile: the bundle goes back at once.
    if (!cnt || !out || !clip || !holds) return false;
    *cnt = 0;
    // The count is cleared before this check, so a failed download also makes the data ready and
    // cannot hold up isReady.
    if (!b) return false;
    *holds = true;
    // The bundle counts as held from here even without contents, so UnloadResource still gives it
    // back.
    if (!b->assetBundle) return true;
    const char* names[] = {"fx_honnin_member_", "fx_honnin_member_ef_", "fx_honnin_tx_"};
    for (std::size_t i = 0; i < 3; ++i) {
      // A picture missing from the bundle leaves its name as it was, empty on a first load, and
      // FxIntroHonnin::Show hides an image whose name is empty.
      if (auto sprite = b->assetBundle->LoadAsset(names[i] + id, engine::AssetType::kSprite))
        (*out)[i] = sprite->Name();
    }
    clip->clip =
        content::MemberVoiceSet::LoadVoiceFromAssetBundle(b->assetBundle.get(), member, voiceId);
    return true;
  });
}

// Can be called repeatedly: DoShow calls it after the introduction and the destructor calls it
// again. The second call finds no clip and an empty bundleName and does nothing.
void HonninData::UnloadResource() {
  if (voice->clip) {
    // The voice is stopped before the clip and its bundle are let go, since the line may still be
    // playing.
    if (content::AudioManager* audio = content::AudioManager::Instance())
      audio->StopVoice(voice->clip);
    voice->clip.reset();
  }
  if (bundleName.empty()) return;
  // Only a bundle that came is given back. A load still in flight is cut loose, so that its
  // answer hands the bundle back to the loader instead of keeping it.
  if (*loadingCnt > 0) loadingCnt = std::make_shared<int32_t>(0);
  if (*holdsBundle) content::BundleManager::UnloadAssetBundle(bundleName);
  holdsBundle = std::make_shared<bool>(false);
  bundleName.clear();
}

std::vector<std::string> TeamSpriteNames(std::string_view stem) {
  // This count also limits ShowTeamPictures, which refuses a team type beyond the end of the lists
  // made here.
  constexpr int kTeamTypes = 5;
  std::vector<std::string> names;
  for (int type = 1; type <= kTeamTypes; ++type)
    names.push_back(std::string(stem) + std::to_string(type));
  return names;
}

bool ShowTeamPictures(engine::Image* team, engine::Image* emblem,
                      const std::vector<std::string>& teamSprites,
                      const std::vector<std::string>& emblemSprites, int32_t teamType) {
  if (teamType < 1 || static_cast<std::size_t>(teamType) > teamSprites.size() ||
      static_cast<std::size_t>(teamType) > emblemSprites.size()) {
    return false;
  }
  // Types count from 1 and list entries from 0: type 3 takes entry 2.
  const auto at = static_cast<std::size_t>(teamType - 1);
  for (auto [image, sprite] : {std::pair{team, &teamSprites[at]}, {emblem, &emblemSprites[at]}}) {
    if (!image) continue;
    image->SetSprite(*sprite);
    image->Owner().SetActive(true);
  }
  return true;
}

void FxIntroHonnin::Show(const HonninData& data) {
  auto put = [](engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    image->Owner().SetActive(!sprite.empty());
  };
  const auto& s = *data.sprites;
  put(member, s[0]);
  put(member_sh, s[0]);
  put(member_ef1, s[1]);
  put(member_ef2, s[1]);
  put(member_name, s[2]);
  // The team is checked before the voice is started, so a refused team type ends here with the
  // effect hidden and no sound.
  if (!ShowTeamPictures(team, emblem_team, spr_team, spr_emblem_team, data.teamType)) {
    Owner().SetActive(false);
    return;
  }
  const content::SoundClip& line = *data.voice;
  if (content::AudioManager* audio = content::AudioManager::Instance(); audio && line.clip)
    audio->PlayVoice(line.clip, line.loop, line.volume, kVoiceDelaySec);
  Owner().SetActive(true);
}

// ---------------------------------------------------------------- one seat's plate

void FillSeatPlate(const match::Player* seat, engine::Text* name, const SeatNameColors& colors,
                   ui::Common_Card_Base* card, engine::GameObject* titleNode,
                   items::SyougouBase*& title) {
  if (name) {
    name->SetText(seat ? seat->playerName : std::string());
    name->SetColor(NameColor(seat, colors));
  }
  std::shared_ptr<app::mstIdolCard> known;
  // The card is looked up only when there is a widget to show it. A card id of 0 or one missing
  // from the table leaves `known` null, which hides the widget below.
  if (seat && seat->oshiCardId != 0 && card)
    if (auto list = app::MasterData::Instance().mstIdolCardList)
      known = list->FindByCardId(seat->oshiCardId);
  if (card) {
    if (known) card->SetCardData(known, {}, {}, {});
    card->Owner().SetActive(known != nullptr);
  }
  const bool titled = seat && seat->syogoId != 0;
  // `title` refers to the caller's field, so a badge made here is found again when the same plate
  // is filled for another player, and no second one is created. A player without a title only
  // hides it.
  if (titled && !title && titleNode)
    title = app::Utility::Instantiate<items::SyougouBase>(IntroductionViewItem::kSyougouTemplate,
                                                          titleNode);
  if (title && titled) title->SetData(seat->syogoId, seat->syogoCnt);
  if (title) title->SetActive(titled);
  SetShown(titleNode, titled);
}

void IntroductionViewItem::Init(const match::Player* seat) {
  player = seat;
  FillSeatPlate(seat, text_name, nameColors, instanceCard, nodeSyougou, instanceSyougou);
  // A negative support power counts as 0, so the count-up that starts at 0 never has to run
  // backwards.
  tgtIssuiRyoku = seat ? std::max(0.0f, seat->issuiRyoku) : 0.0f;
  curIssuiRyoku = 0.0f;
  ShowNumber(number_ichioshi_silver, false, 0);
  ShowNumber(number_ichioshi_gold, false, 0);
  if (number_ichioshi_flash) number_ichioshi_flash->SetActive(false);
  SetShown(icon_crown, false);
  SetShown(nodeGoods, false);
  for (std::size_t k = 0; k < iconGoods.size(); ++k) {
    engine::Image* icon = iconGoods[k];
    if (!icon) continue;
    icon->Owner().SetActive(false);
    // Slots beyond the player's list and slots with id 0 stay hidden. The surrounding node appears
    // once at least one slot is filled.
    if (!seat || k >= seat->supportGoodsList.size() || seat->supportGoodsList[k] == 0) continue;
    if (auto* rewards = ui::RewardManager::Instance()) {
      rewards->SetReward(ui::RewardType::reward_supportgoods, 1, seat->supportGoodsList[k], icon,
                         {}, nullptr);
      icon->Owner().SetActive(true);
      SetShown(nodeGoods, true);
    }
  }
  Hide();
}

void IntroductionViewItem::Show() {
  if (icon_face && player) {
    engine::AssetPtr face;
    if (auto* assets = content::IngameAssets::Instance())
      face = assets->GetIconFace(player->iconId, player->iconLv);
    // Without art for this icon and level the image is hidden, so it cannot show a sprite set
    // earlier.
    if (face) icon_face->SetSprite(face);
    icon_face->Owner().SetActive(face != nullptr);
  }
  Owner().SetActive(true);
}

// Must come before AddSp, which ignores a seat whose isBusy is not set.
void IntroductionViewItem::ShowIssuiRyoku(float start) {
  curIssuiRyoku = start;
  ShowNumber(number_ichioshi_silver, true, start);
  isBusy = true;
}

void IntroductionViewItem::AddSp(float amount) {
  if (!isBusy) return;
  curIssuiRyoku += amount;
  // The value is clamped to the target, so the final number is exact whatever the step was.
  // Clearing isBusy makes this block run once per count-up: a target of 1600 ends with the flash
  // and the crown, one of 1200 with the flash alone.
  if (curIssuiRyoku >= tgtIssuiRyoku) {
    curIssuiRyoku = tgtIssuiRyoku;
    isBusy = false;
    se_issuiryoku.Play();
    if (number_ichioshi_flash) {
      number_ichioshi_flash->set_value(static_cast<int64_t>(curIssuiRyoku));
      number_ichioshi_flash->SetActive(true);
      number_ichioshi_flash->Play();
    }
    if (curIssuiRyoku >= SP_CROWN_VAL) {
      SetShown(icon_crown, true);
      se_crown.Play();
    }
  }
  ShowTier();
}

void IntroductionViewItem::ShowTier() {
  // Silver and gold are never shown together. The unrounded value decides, so 999.9 is still
  // silver and 1000 is gold.
  const bool gold = curIssuiRyoku >= SP_GOLD_VAL;
  ShowNumber(number_ichioshi_silver, !gold, curIssuiRyoku);
  ShowNumber(number_ichioshi_gold, gold, curIssuiRyoku);
}

void IntroductionViewItem::Out() {
  if (animator) animator->SetTrigger("out");
}

void IntroductionViewItem::Hide() {
  Owner().SetActive(false);
}

// ---------------------------------------------------------------- the introduction

void IntroductionView::Init() {
  match::Game& game = match::Game::Instance();
  maxSp = 0.0f;
  isMultiplay = game.isOnlineMulti;
  for (int i = 0; i < 4; ++i) {
    const match::Player* seat = game.PlayerFromMe(i);
    auto& data = honninData[static_cast<std::size_t>(i)];
    // The old data is destroyed first, which gives back its bundle before a new one is requested
    // for this seat.
    data.reset();
    if (seat && seat->UserType() == match::Player::USERTYPE::HONNIN) {
      // The seat's userType serves as the member id, for the table lookup as well as for the
      // bundle name.
      data = std::make_unique<HonninData>(seat->userType, kEntranceVoice);
      data->LoadResource();
    }
    // The largest power sets the pace of CountUp. It starts from 0, so empty seats and negative
    // values do not affect it.
    if (seat) maxSp = std::max(maxSp, seat->issuiRyoku);
    if (IntroductionViewItem* item = members[static_cast<std::size_t>(i)]) item->Init(seat);
  }
  Owner().SetActive(false);
}

bool IntroductionView::isReady() const {
  for (const auto& data : honninData)
    if (data && !data->isReady()) return false;
  for (const IntroductionViewItem* item : members)
    if (item && !item->isReady()) return false;
  return true;
}

void IntroductionView::Show(std::function<void()> onFinish) {
  // In this state nothing is shown and the callback runs inside this call, before Show returns.
  // Callers must be ready for that.
  if (match::Game::Instance().isOchimodori) {
    isBusy = false;
    if (onFinish) onFinish();
    return;
  }
  onFinish_ = std::move(onFinish);
  isBusy = true;
  Owner().SetActive(true);
  StartCoroutine(DoShow());
}

engine::Routine IntroductionView::DoShow() {
  match::Game& game = match::Game::Instance();
  if (isMultiplay) {
    for (int s = 0; s < 4; ++s) {
      // The plates appear in the order of `s`, while members and honninData are indexed by the
      // position Init used with PlayerFromMe; SeatIndex supplies that index.
      const auto v = static_cast<std::size_t>(game.SeatIndex(s));
      if (members[v]) members[v]->Show();
      co_await engine::WaitForSeconds(0.5);
      if (honninData[v] && engine::TemplateRegistry::Has(honninTemplate)) {
        engine::GameObject* parent = Owner().Parent();
        if (auto* fx =
                engine::TemplateRegistry::Instantiate<FxIntroHonnin>(honninTemplate, parent)) {
          fx->Show(*honninData[v]);
          // The effect hangs under the view's parent and may be destroyed by others during the
          // wait, so it is looked up again through the weak reference before it is destroyed.
          engine::WeakRef<FxIntroHonnin> entrance(fx);
          co_await engine::WaitForSeconds(4.0);
          if (FxIntroHonnin* live = entrance.Get()) GetEngine().Destroy(&live->Owner());
        }
      }
    }
    co_await engine::WaitForSeconds(0.3);
  } else {
    for (IntroductionViewItem* item : members)
      if (item) item->Show();
    co_await engine::WaitForSeconds(1.0);
  }
  if (NavigationView* navi = NavigationView::Instance()) navi->SetGuide(52, 0, false);
  co_await CountUp();
  for (IntroductionViewItem* item : members)
    if (item) item->Out();
  co_await engine::WaitForSeconds(0.6);
  isBusy = false;
  for (auto& data : honninData)
    if (data) data->UnloadResource();
  // The callback is moved to a local first, so it can call Show again and store a new onFinish_
  // without overwriting the function that is running. By now isBusy is clear and the entrance
  // resources are released.
  if (auto done = std::move(onFinish_)) done();
}

engine::Routine IntroductionView::CountUp() {
  // When nobody has support power no numbers appear, and only the closing pause remains.
  if (maxSp > 0.0f) {
    for (IntroductionViewItem* item : members)
      if (item) item->ShowIssuiRyoku(0.0f);
    for (;;) {
      co_await engine::NextFrame();
      bool counting = false;
      // Every seat counts at the same rate, and the strongest takes about one second. With maxSp
      // 1600 and frames of 0.25 s the step is 400: a seat with 800 finishes on the second frame,
      // the one with 1600 on the fourth.
      const float step = maxSp * DeltaTime(*this);
      for (IntroductionViewItem* item : members) {
        if (!item || !item->isBusy) continue;
        item->AddSp(step);
        // isBusy is read again after AddSp, so the loop ends in the same frame in which the last
        // seat reaches its target.
        counting = counting || item->isBusy;
      }
      if (!counting) break;
    }
  }
  co_await engine::WaitForSeconds(1.0);
}

// ---------------------------------------------------------------- the start roulette

void GameStartViewMember::Init(const match::Player* seat) {
  FillSeatPlate(seat, text_name, nameColors, instance_card, node_syogo, instance_syogo);
  if (!icon_face) return;
  icon_face->Owner().SetActive(false);
  content::IconManager* icons = content::IconManager::Instance();
  if (!seat || !icons) return;
  // The icon may arrive after the plate is gone, so the callback holds the image weakly. If no
  // sprite comes, the face stays hidden.
  icons->GetPlayerIcon(seat->iconId,
                       [face = engine::WeakRef<engine::Image>(icon_face)](engine::AssetPtr sprite) {
                         engine::Image* image = face.Get();
                         if (!image || !sprite) return;
                         image->SetSprite(sprite);
                         image->Owner().SetActive(true);
                       });
}

void GameStartView::Init() {
  match::Game& game = match::Game::Instance();
  for (int i = 0; i < 4; ++i) {
    if (GameStartViewMember* member = members[static_cast<std::size_t>(i)])
      member->Init(game.PlayerFromMe(i));
  }
  if (!animator) animator = GetComponent<engine::Animator>();
  // 45 degrees is the middle of the first quarter: the arrow is unrotated and plate 0 is lit.
  arrow_angle = 45.0f;
  UpdateObjects();
}

void GameStartView::UpdateObjects() {
  if (arrow) arrow->GetTransform().SetLocalEulerAngles({0, 0, -(arrow_angle - 45.0f)});
  // Each plate covers 90 degrees, so 225 lights plate 2. The remainder is needed because the angle
  // can be exactly 360, which would otherwise give index 4.
  const int lit = static_cast<int>(std::floor(arrow_angle / 90.0f)) % 4;
  for (int i = 0; i < 4; ++i) SetShown(plate[static_cast<std::size_t>(i)], lit == i);
}

engine::Routine GameStartView::Show(int32_t randomDegrees) {
  constexpr float kTopSpeed = 1440.0f;
  constexpr float kMinSpeed = 120.0f;
  constexpr float kStopSpeed = 144.0f;
  match::Game& game = match::Game::Instance();
  co_await engine::WaitForSeconds(0.3);
  const int first = game.SeatIndex(game.currentPlayerIndex);
  targetAngle = static_cast<float>((randomDegrees + first * 90 + 180) % 360);
  content::IngameSound* sound = content::IngameSound::Instance();
  if (sound) sound->PlayCountUp(0.2);
  float elapsed = 0.0f, speed = 0.0f, deceleration = 0.0f;
  bool braking = false;
  auto advance = [this](float dt, float v) {
    arrow_angle += dt * v;
    // One subtraction is enough while a frame turns the arrow by 360 degrees or less, which at top
    // speed means frames of up to 0.25 s.
    if (arrow_angle > 360.0f) arrow_angle -= 360.0f;
    UpdateObjects();
  };
  for (;;) {
    co_await engine::NextFrame();
    const float dt = DeltaTime(*this);
    if (!braking) {
      elapsed += dt;
      speed = std::min(speed + dt * kTopSpeed, kTopSpeed);
      advance(dt, speed);
      // CalcDef gives the forward distance to the target, above 0 and up to 360: from 350 to 30 it
      // is 40.
      const float distance = CalcDef(targetAngle, arrow_angle);
      if (elapsed > 2.0f && distance < 120.0f) {
        braking = true;
        // From v² = 2as: the speed would reach zero after the remaining distance plus one full
        // turn. At 1440 with 100 degrees left this is 2073600 / -920, about -2254 per second.
        // Braking starts only after two seconds, when the one-second run-up to top speed is over.
        deceleration = speed * speed / (-2.0f * (distance + 360.0f));
      }
      continue;
    }
    // The minimum speed keeps the arrow moving until it crosses the target, even if the braking
    // falls short. It must stay below kStopSpeed, or the loop could never end.
    speed = std::max(speed + dt * deceleration, kMinSpeed);
    // Once past the target, CalcDef jumps to nearly a full turn: target 100 and angle 101 give
    // 359. That is how the check below recognises the crossing.
    advance(dt, speed);
    // Slow enough and just past the target: the arrow stops on it.
    if (speed < kStopSpeed && CalcDef(targetAngle, arrow_angle) > 180.0f) break;
  }
  arrow_angle = targetAngle;
  UpdateObjects();
  if (sound) sound->StopCountUp();
  se_stop.Play();
  co_await engine::WaitForSeconds(1.0);
  // Without an animator no leaving animation is triggered, so there is nothing to wait for.
  if (!animator) co_return;
  animator->SetTrigger("Out");
  // Cleared so that a value left from an earlier run cannot end the wait at once. From here only
  // OnEndEvent lets the coroutine finish.
  finish = false;
  std::function<bool()> leaving = [this] { return !finish; };
  co_await engine::WaitWhile(leaving);
}

}  // namespace dobon::match_scene
