/*
 * Runs the checker scene that replays the match's cut-ins and a member's introduction. Choosing a
 * member loads the guide bundle and prepares the cut-ins; a replay then plays a sound, starts a
 * cut-in and sets a guide number. An introduction loads its data, waits until it is ready and
 * passes the data to the view, whose finish callback unloads it. Both run as coroutines that are
 * stopped before a successor starts, and guide loads carry a request number, so late answers and
 * old timers do not disturb a newer choice.
 */
#include "tools/card_checker/checker_dobon_scene.h"

#include <utility>

#include "app/master_data.h"
#include "content/audio_manager.h"
#include "content/bundle_manager.h"
#include "content/ingame_sound.h"
#include "engine/engine.h"
#include "match_scene/introduction_view.h"
#include "tools/card_checker/card_checker.h"
#include "ui/button_sound.h"

namespace dobon::checker {
namespace {

// The tint of a team picture whose team type has no picture.
constexpr engine::Color kTeamUnknown{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// ---- CheckerNavigationView

void CheckerNavigationView::Init(CheckerDobonScene* owner, std::int32_t member) {
  scene = owner;
  memberId = member;
  guideIndex = 0;
  imageId = 0;
  if (engine::Text* caption = text_guide.Get()) caption->SetText("");
  // Cleared before the new load, so SetGuide finds empty names while loading and does not put the
  // former member's picture back.
  guideSprites = {};
  if (member != 0) LoadResorce(member);
}

void CheckerNavigationView::ReleaseBundle() {
  // The flag is set when a load answer is accepted and cleared here, so each accepted bundle is
  // unloaded once and a repeated call does nothing.
  if (holdsBundle && !assetBundleName.empty())
    content::BundleManager::UnloadAssetBundle(assetBundleName);
  holdsBundle = false;
}

void CheckerNavigationView::LoadResorce(std::int32_t member) {
  // The guide bundle of the member shown before goes back now.
  ReleaseBundle();
  // The answer compares its number with request_. If member 1 is request 1 and member 2 is request
  // 2, a late answer to request 1 finds 2 and is dropped.
  const std::uint64_t request = ++request_;
  // Overwritten after ReleaseBundle, which still needs the old name to unload the old bundle.
  assetBundleName = "guidemember" + std::to_string(member);
  // Counted before the call, so an answer given at once still brings the count back to where it
  // was. Dropped answers count down as well.
  ++loadingCount;
  content::BundleManager* loader = content::BundleManager::Instance();
  if (!loader) {
    --loadingCount;
    return;
  }
  engine::WeakRef<CheckerNavigationView> self(this);
  loader->LoadAssetBundle(
      assetBundleName,
      [self, request, member](std::shared_ptr<content::DownloadedAssetBundle> entry) {
        CheckerNavigationView* view = self.Get();
        // The callback returns true exactly on the paths that set holdsBundle, which are the ones
        // ReleaseBundle later pays back.
        if (!view) return false;
        --view->loadingCount;
        if (view->request_ != request || !entry) return false;
        view->holdsBundle = true;
        if (!entry->assetBundle) return true;
        // Fills one slot per type, at most kSlots. For member 2 and types A and B the names are
        // guide_A_2 and guide_B_2; a missing sprite leaves an empty name.
        for (std::size_t i = 0; i < view->types.size() && i < kSlots; ++i) {
          const std::string name = "guide_" + view->types[i] + "_" + std::to_string(member);
          engine::AssetPtr sprite = entry->assetBundle->LoadAsset(name, engine::AssetType::kSprite);
          view->guideSprites[i] = sprite ? sprite->Name() : std::string();
        }
        // SetGuide has usually run before the bundle arrives, so the slot chosen meanwhile is
        // shown now. An empty name hides the image.
        if (engine::Image* image = view->image_guide.Get()) {
          const std::string& shown = view->guideSprites[static_cast<std::size_t>(view->imageId)];
          image->SetSprite(shown);
          image->Owner().SetActive(!shown.empty());
        }
        return true;
      });
}

void CheckerNavigationView::SetGuide(std::int32_t number) {
  const auto kinds = static_cast<std::int32_t>(types.empty() ? 1 : types.size());
  // Wraps any number into 0 to kinds - 1, negative ones too. With two types, 61 gives slot 1, 62
  // gives 0, and -1 gives (-1 + 2) % 2 = 1.
  const std::int32_t slot = ((number % kinds) + kinds) % kinds;
  guideIndex = slot;
  // Keeps imageId inside guideSprites: a type beyond kSlots falls back to picture 0, while the
  // caption still counts the real slot.
  imageId = slot < static_cast<std::int32_t>(kSlots) ? slot : 0;
  ShowSlot();
  if (engine::Text* caption = text_guide.Get())
    caption->SetText("【ガイド画像No " + std::to_string(slot + 1) + "】");
}

void CheckerNavigationView::ShowSlot() {
  const std::string& sprite = guideSprites[static_cast<std::size_t>(imageId)];
  engine::Image* image = image_guide.Get();
  if (!image || sprite.empty()) return;
  image->SetSprite(sprite);
  image->Owner().SetActive(true);
}

void CheckerNavigationView::OnNextGuide() {
  ui::PlayButtonSE();
  SetGuide(guideIndex + 1);
}

void CheckerNavigationView::OnDestroy() {
  ReleaseBundle();
  // Outdates a load still on its way, so its answer is dropped and takes no new hold on a bundle.
  ++request_;
}

// ---- CheckerFxIntroHonnin

void CheckerFxIntroHonnin::Show(const std::string& entrance, const std::string& effect,
                                const std::string& name, std::int32_t teamType,
                                std::function<void()> finish) {
  // Replaces the former callback without running it, so a caller must Hide the view first, as
  // ShowHonnin does, or the former showing's unload is skipped.
  onFinish = std::move(finish);
  // An empty sprite name hides that image, so nothing is left over from another member.
  auto put = [](const engine::WeakRef<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* target = image.Get()) {
      target->SetSprite(sprite);
      target->Owner().SetActive(!sprite.empty());
    }
  };
  put(member, entrance);
  put(member_sh, entrance);
  put(member_ef1, effect);
  put(member_ef2, effect);
  put(member_name, name);
  engine::Image* teamPicture = team.Get();
  engine::Image* emblem = emblem_team.Get();
  // The checker shows an unknown team type in its warning colour rather than hiding it.
  if (!match_scene::ShowTeamPictures(teamPicture, emblem, spr_team, spr_emblem_team, teamType)) {
    for (engine::Image* image : {teamPicture, emblem}) {
      if (!image) continue;
      image->SetColor(kTeamUnknown);
      image->Owner().SetActive(true);
    }
  }
  Owner().SetActive(true);
  // The hide of a showing before must not cut this one short.
  if (hide_) StopCoroutine(hide_);
  hide_ = StartCoroutine(HideLater());
}

engine::Routine CheckerFxIntroHonnin::HideLater() {
  co_await engine::WaitForSeconds(kShowSec);
  // Cleared before Hide, because this routine is ending by itself and must not be stopped later
  // through an old handle.
  hide_ = {};
  Hide();
}

void CheckerFxIntroHonnin::Hide() {
  if (onFinish) {
    // Kept stored: a second Hide runs it again, which gives nothing back twice.
    std::function<void()> finish = onFinish;
    // Calling the local copy keeps the function alive even if it leads to a new Show, which
    // overwrites onFinish.
    finish();
  }
  Owner().SetActive(false);
}

void CheckerFxIntroHonnin::OnStopHonnin() {
  if (hide_) StopCoroutine(hide_);
  hide_ = {};
  Hide();
}

// ---- CheckerDobonScene

std::string CheckerDobonScene::MemberOptionText(const app::mstIdolMember& member) {
  if (member.isGraduate) return "<color=red>(卒業) " + member.memberName + "</color>";
  return member.memberName;
}

void CheckerDobonScene::Start() {
  SetMemberList();
}

void CheckerDobonScene::SetMemberList() {
  if (Member first = FillMembers(d_member.Get(), &MemberOptionText)) SetMember(first);
}

void CheckerDobonScene::SetMember(const Member& member) {
  if (!member) return;
  CheckerNavigationView* navigator = navigationView.Get();
  // Init must come before SetGuide: it resets the slot and clears the caption, which SetGuide then
  // writes anew.
  if (navigator) navigator->Init(this, member->memberId);
  if (match_scene::FxView* cutins = fxView.Get()) cutins->Init(member->memberId);
  if (navigator) navigator->SetGuide(0);
}

void CheckerDobonScene::OnChangeMember(engine::Dropdown& list) {
  if (Member member = ChangedMember(list)) SetMember(member);
}

void CheckerDobonScene::OnListMemberChange(bool isNext) {
  StepMember(d_member.Get(), isNext);
}

void CheckerDobonScene::OnSelectMember() {
  ui::PlayButtonSE();
  if (Member member = MemberAt(memberIndex)) ShowHonnin(member->memberId);
}

void CheckerDobonScene::ShowHonnin(std::int32_t memberId) {
  // The introduction still loading ends first; dropping its data gives its bundle back as
  // soon as the loader answers.
  if (honninRoutine_) StopCoroutine(honninRoutine_);
  honninRoutine_ = {};
  // Shared between honnin_, the waiting routine and later the view's finish callback, so the data
  // lives until the last of them lets go.
  auto data = std::make_shared<match_scene::HonninData>(memberId, kHonninVoice);
  data->LoadResource();
  honnin_ = data;
  // The showing before gives its bundle back through its finish callback.
  if (CheckerFxIntroHonnin* view = fxHonnin.Get()) view->Hide();
  honninRoutine_ = StartCoroutine(waitFxHonnin(kHonninWaitSec, std::move(data)));
}

engine::Routine CheckerDobonScene::waitFxHonnin(double wait,
                                                std::shared_ptr<match_scene::HonninData> data) {
  if (!fxHonnin.Get()) co_return;
  fxHonnin.Get()->Owner().SetActive(false);
  std::function<bool()> ready = [data] { return data->isReady(); };
  co_await engine::WaitUntil(ready);
  // A missing clip does not stop the introduction. With a clip, the voice is set to start after
  // 0.6 s and the view shows after 0.5 s, so the voice follows the pictures by about 0.1 s.
  if (data->voice->clip) {
    if (content::AudioManager* audio = content::AudioManager::Instance())
      audio->PlaySE(data->voice->clip, false, 1.0f, kHonninVoiceDelaySec);
  }
  co_await engine::WaitForSeconds(wait);
  // Asked again after the waits, since the view may have gone meanwhile.
  CheckerFxIntroHonnin* view = fxHonnin.Get();
  honninRoutine_ = {};
  // Lets go just when the field still holds this introduction, so a newer one is not dropped. From
  // here the view's callback keeps the data.
  if (honnin_ == data) honnin_.reset();
  if (!view) co_return;
  const auto& pictures = *data->sprites;
  view->Show(pictures[0], pictures[1], pictures[2], data->teamType,
             [data] { data->UnloadResource(); });
}

void CheckerDobonScene::OnFxDebug(int type) {
  if (type < 0 || type > 7) return;
  // One replay at a time: the one running ends where it stands.
  if (replay_) StopCoroutine(replay_);
  replay_ = StartCoroutine(Replay(type));
}

engine::Routine CheckerDobonScene::Replay(int type) {
  using Sound = content::IngameSound;
  using Fx = match_scene::FxView;
  // One row per effect type, in the order of OnFxDebug's numbers. The lambdas capture nothing, so
  // they convert to plain function pointers and the table can be constexpr.
  struct Kind {
    void (Sound::*sound)();
    float (*cutin)(Fx&);
    std::int32_t guide;
  };
  static constexpr Kind kKinds[8] = {
      {&Sound::PlayFxDraw2, [](Fx& fx) { return fx.ShowCutinDraw2(1); }, 61},
      {&Sound::PlayFxDraw3, [](Fx& fx) { return fx.ShowCutinDraw3(2); }, 62},
      {&Sound::PlayFxWild, [](Fx& fx) { return fx.ShowCutinWild(4); }, 63},
      {&Sound::PlayFxSkip, [](Fx& fx) { return fx.ShowCutinSkip(3); }, 59},
      {&Sound::PlayFxReverse, [](Fx& fx) { return fx.ShowCutinReverse(1); }, 60},
      {&Sound::PlayFxDobon, [](Fx& fx) { return fx.ShowCutinDobon(); }, 68},
      {&Sound::PlayFxDobon, [](Fx& fx) { return fx.ShowCutinDobonReturn(); }, 69},
      {&Sound::PlayBurst, [](Fx& fx) { return fx.ShowCutinBurst(); }, 70},
  };
  // Relies on OnFxDebug having limited type to 0 to 7.
  const Kind& kind = kKinds[type];
  replaying_ = true;
  if (Sound* sound = Sound::Instance()) (sound->*kind.sound)();
  // The cut-in returns how many seconds it lasts, and that is how long the replay counts as
  // running. Without an FxView it stays 0.
  float length = 0.0f;
  if (Fx* cutins = fxView.Get()) length = kind.cutin(*cutins);
  if (CheckerNavigationView* navigator = navigationView.Get()) navigator->SetGuide(kind.guide);
  co_await engine::WaitForSeconds(length);
  // A replay stopped by OnFxDebug does not get here, so the flag stays true until the newer replay
  // ends.
  replaying_ = false;
  replay_ = {};
}

void CheckerDobonScene::OnChangeScene() {
  ui::PlayButtonSE();
  GetEngine().Scenes().Load(kBrowserScene);
}

void CheckerDobonScene::OnClickTitle() {
  ui::PlayButtonSE();
  GetEngine().Scenes().Load(kMenuScene);
}

void CheckerDobonScene::OnDestroy() {
  // Drops data that is still loading. An introduction already shown is held by the view's callback
  // instead.
  honnin_.reset();
}

}  // namespace dobon::checker
