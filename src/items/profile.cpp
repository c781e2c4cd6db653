/*
 * Fills the profile popup from the shared user state and keeps it in step while it is open.
 * SetData does the first fill and leaves copies of the name, icon, title and goods ids; Update
 * compares these with the user state on each call and refreshes what differs. Voice and icon
 * answers arrive later through callbacks that hold weak references, so they find nothing once the
 * popup is gone. The popup owes back the voice bundle it took, and ReleaseVoice settles that debt
 * on each way out.
 */
#include "items/profile.h"

#include <algorithm>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "content/icon_manager.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::items {
namespace {

// Fields the template did not assign, or whose text is gone, are skipped.
void SetText(const engine::WeakRef<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// The user data names the deck and the user info holds the list of decks, so both are needed. Null
// when either is missing, or when the lookup finds no deck with that id.
std::shared_ptr<app::userSupportGoodsDeck> CurrentGoodsDeck() {
  app::GameData& data = app::GameData::Instance();
  if (!data._userData || !data._userInfo || !data._userInfo->userSupportGoodsDeckList) {
    return nullptr;
  }
  return data._userInfo->userSupportGoodsDeckList->FindById(data._userData->supportGoodsDeckId);
}

}  // namespace

// Zero and negative places both count as having no place.
std::string Profile::RankingText(std::int32_t place) {
  return place <= 0 ? "ー" : std::to_string(place) + "位";
}

// Takes copies, so sorting leaves the callers' lists in their own order. Length and repeats count
// too: {1, 3, 4} equals {4, 1, 3}, but {1, 3} differs from {1, 3, 0}.
bool Profile::SameGoods(std::vector<std::int32_t> a, std::vector<std::int32_t> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// Without user data nothing is filled, and Update does nothing either. Missing master tables are
// tolerated: the member or the card is then treated as unknown, while the texts are still set.
void Profile::SetData() {
  app::GameData& data = app::GameData::Instance();
  const std::shared_ptr<app::userData> user = data._userData;
  if (!user) return;
  app::MasterData& master = app::MasterData::Instance();

  // The favourite member. One missing from the table gets an empty panel and no voice.
  std::shared_ptr<app::mstIdolMember> member =
      master.mstIdolMemberList ? master.mstIdolMemberList->FindById(user->memberId) : nullptr;
  // An unknown member is treated like a graduated one: no voice is requested and OnTapMember stays
  // silent.
  isGraduate = !member || member->isGraduate;
  if (!isGraduate) {
    if (content::AudioManager* audio = content::AudioManager::Instance()) {
      // The callback's result decides who owns the bundle. True means the profile keeps it and
      // must return it through ReleaseVoice; false leaves nothing to return.
      audio->LoadMemberVoiceOnce(
          user->memberId, kVoiceId, content::MemberVoiceSet::VoiceType::outGame,
          [self = engine::WeakRef<Profile>(this)](engine::AudioClipPtr clip,
                                                  const std::string& bundleName) {
            Profile* profile = self.Get();
            if (!profile) return false;  // closed meanwhile: the bundle goes back at once
            // Gives back a bundle held from before, whose name the next lines would overwrite. It
            // does nothing when none is held.
            profile->ReleaseVoice();
            profile->voice = std::move(clip);
            profile->voiceBundleName = bundleName;
            return true;
          });
    }
  }
  // Falls back to the popup's own object as parent when no place for the panel was assigned.
  if (auto* widget = app::Utility::Instantiate<ui::Common_MemberInfo>(
          kMemberTemplate, goMemberInfo.Get() ? goMemberInfo.Get() : &Owner())) {
    commonMemberInfo = widget;
    // Without a member the panel is cleared and its buttons hidden.
    widget->SetMemberInfoData(
        member, user->intimacy,
        [self = engine::WeakRef<Profile>(this)] {
          if (Profile* p = self.Get()) p->OnTapMember();
        },
        [self = engine::WeakRef<Profile>(this)] {
          if (Profile* p = self.Get()) p->OnTapIncentive();
        });
  }

  // The favourite card, when the table knows it.
  std::shared_ptr<app::mstIdolCard> card =
      user->oshiCard && master.mstIdolCardList
          ? master.mstIdolCardList->FindByCardId(user->oshiCard->cardId)
          : nullptr;
  // Without a known card no widget is created and commonCard stays empty.
  if (card) {
    if (auto* widget = app::Utility::Instantiate<ui::Common_Card>(
            kCardTemplate, cardNode.Get() ? cardNode.Get() : &Owner())) {
      commonCard = widget;
      widget->SetCardData(
          card,
          [self = engine::WeakRef<Profile>(this)](std::shared_ptr<app::mstIdolCard>) {
            if (Profile* p = self.Get()) p->OnTapCard();
          },
          nullptr, nullptr);
    }
  }

  // This copy is what Update compares with, so it has to be set together with the text.
  playerName = user->playerName;
  SetText(txtPlayerName, playerName);
  SetText(txtRank, std::to_string(user->playerRank));
  SetText(txtCoin, std::to_string(user->coin));
  SetText(txtRankingOshimen, RankingText(user->eventPushMemRanking));
  SetIcon(user->iconId);
  SetSyogo(user->syogoId, user->syogoCnt);
  SetGoods();
}

// The id is stored before the request for two reasons: the answer compares itself with it, and
// Update sees no difference on the next frame and does not ask again, even without an icon
// manager. If icon 2 is requested and then 10001, a late answer for 2 finds 10001 stored and is
// ignored.
void Profile::SetIcon(std::int32_t id) {
  iconId = id;
  content::IconManager* icons = content::IconManager::Instance();
  if (!icons) return;
  icons->GetPlayerIcon(id, [self = engine::WeakRef<Profile>(this), id](engine::AssetPtr sprite) {
    Profile* profile = self.Get();
    // A late answer for an icon no longer shown is dropped.
    if (!profile || !sprite || profile->iconId != id) return;
    // The image is activated together with its sprite, so the empty picture from the template is
    // not shown while loading.
    if (engine::Image* image = profile->imgIcon.Get()) {
      image->SetSprite(sprite);
      image->Owner().SetActive(true);
    }
  });
}

// Stores the id before any early return, so Update does not call this again each frame for a title
// that cannot be shown. An id of zero or less leaves the node hidden. The badge is instantiated on
// the first real title and reused for later ones.
void Profile::SetSyogo(std::int32_t id, std::int32_t count) {
  syogoId = id;
  engine::GameObject* node = goNodeSyougou.Get();
  if (node) node->SetActive(false);
  if (id <= 0 || !node) return;
  if (!syougouUI) syougouUI = app::Utility::Instantiate<SyougouUI>(kBadgeTemplate, node);
  if (SyougouUI* badge = syougouUI.Get()) badge->SetData(id, count);
  node->SetActive(true);
}

void Profile::SetGoods() {
  for (const auto& image : imgGoods) {
    if (engine::Image* i = image.Get()) i->Owner().SetActive(false);
  }
  // These ids are what Update compares with. Without a deck the previous ids stay.
  if (auto deck = CurrentGoodsDeck()) goodsIds.assign(deck->goodsIds.begin(), deck->goodsIds.end());
}

// The editors opened from here write to the user state and do not call the profile, so changes are
// found by polling.
void Profile::Update() {
  const std::shared_ptr<app::userData> user = app::GameData::Instance()._userData;
  if (!user) return;
  if (user->iconId != iconId) SetIcon(user->iconId);
  if (user->syogoId != syogoId) SetSyogo(user->syogoId, user->syogoCnt);
  if (user->playerName != playerName) {
    playerName = user->playerName;
    SetText(txtPlayerName, playerName);
  }
  // The comparison ignores order, so a deck that was merely rearranged does not trigger a refresh.
  if (auto deck = CurrentGoodsDeck();
      deck && !SameGoods({deck->goodsIds.begin(), deck->goodsIds.end()}, goodsIds)) {
    SetGoods();
  }
}

void Profile::StopVoice() {
  content::AudioManager* audio = content::AudioManager::Instance();
  // The profile's own clip: it plays outside the home voice set.
  if (audio && voice && audio->IsPlaying(voice)) audio->StopVoice(voice);
}

// A non-empty bundle name means a bundle is still owed. Clearing it makes further calls harmless,
// which matters because OnClose releases and OnDestroy then does so again.
void Profile::ReleaseVoice() {
  if (voiceBundleName.empty()) return;
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    audio->UnloadMemberVoiceOnce(voiceBundleName);
  }
  voiceBundleName.clear();
  voice = nullptr;
}

// Shared path of the buttons that open another popup. The voice stops and the button sounds even
// when there is no host to open anything.
template <class Open>
void Profile::OpenFromHost(Open open) {
  StopVoice();
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) open(*host);
}

void Profile::OnChangePlaterName() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowAccountChangeName(); });
}
void Profile::OnChangeGoods() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowSupportGoods(); });
}
void Profile::OnChangeItem() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowChangeItem(0); });
}
void Profile::OnChangeIcon() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowIconSelect(); });
}
void Profile::OnChangeSyogo() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowSyougouSelect(nullptr); });
}
void Profile::OnChangeStamp() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowSyutampSelect(); });
}
void Profile::OnCyalume() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowCyalumeSelect(); });
}
void Profile::OnRecord() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowRecord(); });
}
void Profile::OnRecordHistory() {
  OpenFromHost([](ui::MenuPopup& host) { host.ShowRecordHistory(nullptr); });
}

// The voice must be stopped before the release: ReleaseVoice clears the clip, and StopVoice would
// then have nothing to stop.
void Profile::OnClose() {
  StopVoice();
  ReleaseVoice();
  ui::PlayButtonSE();
  Close();
}

void Profile::OnDestroy() {
  // Closed with the rest of the stack, or with its scene: the bundle still goes back.
  ReleaseVoice();
}

void Profile::OnTapMember() {
  // The clip may still be loading or may have failed to load; a tap is then ignored.
  if (isGraduate || !voice) return;
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    audio->PlayVoice(voice, false, 1.0f, 0.0);
  }
}

void Profile::OnTapIncentive() {
  StopVoice();
}

void Profile::OnTapCard() {
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->StopMemberVoice();
  ui::PlayButtonSE();
  // The user state is read again at the tap, so the card opened is the current favourite, even if
  // it changed after SetData drew the widget.
  const std::shared_ptr<app::userData> user = app::GameData::Instance()._userData;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host && user && user->oshiCard)
    host->ShowCardInformation(user->oshiCard, false, nullptr, true);
}

}  // namespace dobon::items
