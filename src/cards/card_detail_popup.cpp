/*
 * Fills the detail popup of an owned card and runs its buttons. Show resolves the card to its
 * master record and then to the member, and fills in the picture, texts and buttons only when the
 * member is found. Handlers report to the owner through onFinish or ask the server through
 * api::Client, whose answers come back through weak references because the popup may be gone by
 * then. isFinished blocks set, remove, close and a second zoom while the full-size view is open.
 * moviePlaying_ and clipBundle_ tell the teardown what still has to be stopped or released.
 */
#include "cards/card_detail_popup.h"

#include <charconv>
#include <utility>

#include "app/const_define.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "cards/card_detail_templates.h"
#include "cards/card_view.h"
#include "content/audio_manager.h"
#include "engine/bind_weak.h"
#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"
#include "platform/platform.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::cards {
namespace {

// A reference whose object is gone is skipped, so callers can switch scene elements without
// checking them first.
void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(const engine::WeakRef<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->Owner().SetActive(shown);
}

// A missing button counts as hidden. OnCardZoom uses this to learn which picture is on display.
bool IsShown(const engine::WeakRef<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b != nullptr && b->Owner().ActiveSelf();
}

void SetUsable(const engine::WeakRef<engine::Button>& button, bool usable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(usable);
}

void SetTextOf(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Continue after the inserted text, so a replacement that contains the searched text is not
    // replaced again.
    at += to.size();
  }
  return text;
}

// Gives null when the master list is absent, so callers check the result before using it.
std::shared_ptr<app::mstIdolCard> MasterCard(std::int32_t cardId) {
  const auto& cards = app::MasterData::Instance().mstIdolCardList;
  return cards ? cards->FindByCardId(cardId) : nullptr;
}

void ShowIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(1.0f);
}

void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

void RestoreMusic() {
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    audio->PlayBGM("BGM_01", app::GameData::Instance().enableBgmIntro);
  }
}

void ShowApiError(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->ShowAPIErrorDialog(result, protocol, {});
  }
}

}  // namespace

std::string CardInformation::PercentText(float pctg) {
  // The negated comparison also catches NaN, which a test for pctg <= 0 would let through.
  if (!(pctg > 0)) return "ー";
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, pctg);
  if (error != std::errc()) return "ー";
  // to_chars writes no terminating zero, so the text is built from the range it filled: 12.5 gives
  // "12.5" and then the sign.
  return std::string(buffer, end) + "％";
}

// Each lookup depends on the one before it, so a non-null member_ means that userCard and mstCard
// are set too. The code after the early return uses them unchecked.
void CardInformation::Show(std::shared_ptr<app::userIdolCard> card, bool isSetActive,
                           OnFinishDelegate callback, bool isLock) {
  onFinish = std::move(callback);
  userCard = std::move(card);
  mstCard = userCard ? MasterCard(userCard->cardId) : nullptr;
  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  member_ = mstCard && members ? members->FindById(mstCard->memberId) : nullptr;

  // Without the member there is nothing to show but the close button.
  SetShown(btnBefore, false);
  SetShown(btnAfter, false);
  SetShown(btnVoice, false);
  SetShown(btnMovie, false);
  SetShown(goChange, false);
  SetShown(btnHomeLock, false);
  SetShown(btnHomeUnLock, false);
  SetShown(goDark, false);
  if (!member_) return;

  ShowProfile(*member_);
  SetShown(btnVoice, mstCard->isBirthdayCard);
  if (mstCard->hasMovie) {
    // Fetched only for a card with a movie. Without a player the button stays hidden and
    // OnPlayMovie does nothing.
    videoPlayer_ = platform::Platform::Get().videoPlayer;
    SetShown(btnMovie, videoPlayer_ != nullptr);
  }
  // Both conditions must hold: rarityType 2 with beforeEvolveCardId 101 shows the button,
  // rarityType 1 does not.
  SetShown(btnBefore, mstCard->rarityType % 2 == 0 && mstCard->beforeEvolveCardId > 0);

  // The close button moves only when the deck buttons appear beside it.
  if (isSetActive && !member_->isGraduate) {
    SetShown(goChange, true);
    if (engine::GameObject* close = tfBtnClose.Get()) {
      close->GetTransform().SetLocalPosition(vecBtnClose);
    }
  }
  if (isLock && !member_->isGraduate) {
    const auto& user = app::GameData::Instance()._userData;
    const auto& home = user ? user->oshiIdolCardHome : nullptr;
    ShowHomeLock(home && home->cardId == userCard->cardId);
  }
  ShowDeckButtons();
}

// Keeps the new picture in common_card, which the before and after buttons use to swap the image.
// If no picture can be made, the texts are still filled.
void CardInformation::ShowProfile(const app::mstIdolMember&) {
  if (engine::GameObject* node = cardNode.Get()) {
    if (auto* picture = app::Utility::Instantiate<ui::Common_Card>(cardTemplate, node)) {
      common_card = picture;
      picture->SetCardData(mstCard, {}, {}, {});
    }
  }
  SetTextOf(txtName, mstCard->cardName);
  SetTextOf(txtLevel, std::to_string(userCard->level));
  const auto& curves = app::MasterData::Instance().mstIdolCardLevelUpList;
  // The limit of the current level on the card's curve, or 0 when the curves are not loaded. With
  // 12 gained and a limit of 90 the text reads 12 / 90.
  const std::int32_t maxExp =
      curves ? curves->FindByMaxExp(mstCard->levelUpType, userCard->level) : 0;
  std::string exp = Replace(expFormat, "{0}", std::to_string(userCard->exp));
  SetTextOf(txtExp, Replace(std::move(exp), "{1}", std::to_string(maxExp)));
  SetTextOf(txtPctg, PercentText(userCard->suicidePctg));
  SetTextOf(txtCardGet, Replace(mstCard->takingWay, "\n", ""));
  SetTextOf(txtSkillPeriod, mstCard->sucidePeriod);
}

// Offers set or remove, depending on whether the card's serial is in the edited deck. With no deck
// being edited, both buttons are left as they are.
void CardInformation::ShowDeckButtons() {
  const auto& working = app::GameData::Instance().changedCardDeck;
  if (!working || !working->decks || working->decks->size() == 0) return;
  const auto deck = working->decks->AtDeckId(working->deckId);
  if (!deck || !deck->userIdolCardList) {
    // A selected deck outside the list cannot take the card.
    SetShown(btnSet, false);
    SetShown(btnRemove, false);
    return;
  }
  int filled = 0;
  bool inDeck = false;
  for (const auto& slot : *deck->userIdolCardList) {
    // Empty slots must not count, since the number of filled ones decides whether a card may be
    // taken out.
    if (!slot || slot->cardSerialNo == 0) continue;
    ++filled;
    if (slot->cardSerialNo == userCard->cardSerialNo) inDeck = true;
  }
  SetShown(btnSet, !inDeck);
  SetShown(btnRemove, inDeck);
  if (inDeck) {
    // The last card and the favourite cannot be taken out. With cards 11 and 12 and favourite 12,
    // card 11 is removable; alone, or as the favourite, it gets a visible but disabled button.
    SetUsable(btnRemove, filled >= 2 && deck->oshiCardSerialNo != userCard->cardSerialNo);
  } else {
    SetUsable(btnSet, true);
  }
}

void CardInformation::ShowHomeLock(bool isHome) {
  SetShown(btnHomeLock, !isHome);
  SetShown(btnHomeUnLock, isHome);
}

void CardInformation::OnSet() {
  if (isFinished || !userCard) return;
  ui::PlayButtonSE();
  ReportDeckChange(userCard->cardSerialNo, app::ConstLanguage::deckSet);
}

// The owner tells the reports apart by value: 0 for a removal, the card's serial for a set, -1 for
// a close.
void CardInformation::OnRemove() {
  if (isFinished || !userCard) return;
  ui::PlayButtonSE();
  ReportDeckChange(0, app::ConstLanguage::deckRemove);
}

// Tells the owner first and then confirms with a dialog whose OK closes the popup. Without a
// callback the popup just closes.
void CardInformation::ReportDeckChange(std::int64_t value, std::string_view message) {
  if (!onFinish) {
    Close();
    return;
  }
  // Called through a copy because the owner may close the popup inside the call, and OnDestroy
  // empties onFinish.
  OnFinishDelegate callback = onFinish;
  callback(value);
  if (!IsAlive()) return;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  host->ShowDialogOK("", std::string(message), engine::BindWeak(this, &CardInformation::Close));
}

void CardInformation::OnClose() {
  if (isFinished) return;
  ui::PlayButtonSE();
  // Done before the callback, which may end the popup. A second call from OnDestroy finds
  // clipBundle_ empty and does nothing.
  UnloadVoice();
  if (onFinish) {
    OnFinishDelegate callback = onFinish;
    callback(-1);  // the owner closes us
    return;
  }
  Close();
}

std::shared_ptr<app::mstIdolCard> CardInformation::BeforeCard() const {
  return mstCard ? MasterCard(mstCard->beforeEvolveCardId) : nullptr;
}

// Only the picture and the two buttons change; mstCard keeps the owned form, so OnCardAfter can
// return to it.
void CardInformation::OnCardBefore() {
  ui::PlayButtonSE();
  const auto before = BeforeCard();
  if (!before) return;
  SetShown(btnBefore, false);
  SetShown(btnAfter, true);
  if (ui::Common_Card* picture = common_card.Get())
    picture->ChangeCardImage(before->cardId, before);
}

void CardInformation::OnCardAfter() {
  ui::PlayButtonSE();
  if (!mstCard) return;
  SetShown(btnBefore, true);
  SetShown(btnAfter, false);
  if (ui::Common_Card* picture = common_card.Get()) {
    picture->ChangeCardImage(mstCard->cardId, mstCard);
  }
}

void CardInformation::OnCardZoom() {
  if (isFinished) return;
  // Set before the view is created and cleared again if none opens; left set, it would keep
  // OnClose from working.
  isFinished = true;
  ui::PlayButtonSE();
  const auto card = IsShown(btnAfter) ? BeforeCard() : mstCard;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  CardView* view =
      card && host != nullptr ? host->AddChild<CardView>(nullptr, cardViewTemplate) : nullptr;
  if (view == nullptr) {
    isFinished = false;
    return;
  }
  engine::WeakRef<CardInformation> self(this);
  // The first callback runs when the view closes and frees the popup's buttons; the second darkens
  // the page once the view has loaded.
  view->SetCardData(
      card,
      [self] {
        if (CardInformation* popup = self.Get()) {
          SetShown(popup->goDark, false);
          popup->isFinished = false;
        }
      },
      [self] {
        if (CardInformation* popup = self.Get()) SetShown(popup->goDark, true);
      });
}

void CardInformation::OnBirthDayVoice() {
  if (!mstCard || !mstCard->isBirthdayCard) return;
  content::AudioManager* audio = content::AudioManager::Instance();
  if (audio == nullptr) return;
  if (clip_) {
    audio->PlayVoice(clip_, false, 1.0f, 0.0);
    return;
  }
  // Presses during a load are ignored, so a single load runs at a time.
  if (voiceLoading_) return;
  voiceLoading_ = true;
  audio->LoadMemberVoiceOnce(mstCard->memberId, birthDayLoginVoiceId,
                             content::MemberVoiceSet::VoiceType::outGame,
                             [self = engine::WeakRef<CardInformation>(this)](
                                 engine::AudioClipPtr clip, const std::string& bundle) {
                               CardInformation* popup = self.Get();
                               if (popup == nullptr) return false;
                               popup->voiceLoading_ = false;
                               popup->clip_ = std::move(clip);
                               popup->clipBundle_ = bundle;
                               // A load that brings no clip plays nothing and leaves clip_ null,
                               // so the next press tries again.
                               if (popup->clip_) {
                                 if (content::AudioManager* a = content::AudioManager::Instance()) {
                                   a->PlayVoice(popup->clip_, false, 1.0f, 0.0);
                                 }
                               }
                               return true;
                             });
}

void CardInformation::UnloadVoice() {
  if (clipBundle_.empty()) return;
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    // Stop the voice before releasing the bundle it came from.
    if (clip_) audio->StopVoice(clip_);
    audio->UnloadMemberVoiceOnce(clipBundle_);
  }
  clip_ = nullptr;
  clipBundle_.clear();
}

void CardInformation::OnHomeCard(bool unLock) {
  if (!userCard || !member_) return;
  ui::PlayButtonSE();
  // Serial 0 clears the lock; locking sends the card's own serial.
  const std::int64_t serial = unLock ? 0 : userCard->cardSerialNo;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  host->ShowDialogOKCancel(
      "", unLock ? "ロック設定を解除しますか？" : "ホーム画面にロック設定しますか？",
      [self = engine::WeakRef<CardInformation>(this), serial, unLock](bool ok) {
        if (CardInformation* popup = self.Get(); popup != nullptr && ok) {
          popup->ChangeHomeLockCard(serial, unLock);
        }
      });
}

// The buttons change only after a successful answer, so a failed request leaves them showing the
// old state.
void CardInformation::ChangeHomeLockCard(std::int64_t serial, bool unLock) {
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return;
  const bool queued = client->ChangeHomeLockCard(
      serial, [self = engine::WeakRef<CardInformation>(this), unLock](
                  api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
        HideIndicator();
        if (result != api::RESULTTYPE::SUCCESS) {
          ShowApiError(result, protocol);
          return;
        }
        // The answer has refreshed the user state; the voices follow the new home card even
        // when the popup has gone meanwhile.
        app::GameData& data = app::GameData::Instance();
        if (const auto& user = data._userData) {
          auto home = user->oshiIdolCardHome;
          // When the home card is absent or its id is not positive, the voices come from oshiCard
          // instead.
          if (!home || home->cardId <= 0) home = user->oshiCard;
          content::AudioManager* audio = content::AudioManager::Instance();
          if (home && audio != nullptr) audio->LoadMemberVoice(home->memberId);
        }
        // The flag is inverted: after an unlock the card is no longer the home card, so the lock
        // button returns.
        if (CardInformation* popup = self.Get()) popup->ShowHomeLock(!unLock);
        data.Save();
      });
  if (queued) ShowIndicator();
}

void CardInformation::OnPlayMovie() {
  ui::PlayButtonSE();
  if (!videoPlayer_ || !userCard || moviePlaying_) return;
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return;
  // The movie's address is not kept, so each playback asks for it again.
  const bool queued = client->GetIdolMovieUrl(
      userCard->cardSerialNo,
      [self = engine::WeakRef<CardInformation>(this)](
          api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
        if (CardInformation* popup = self.Get()) {
          popup->OnMovieUrl(result, protocol);
        } else {
          HideIndicator();
        }
      });
  if (queued) ShowIndicator();
}

void CardInformation::OnMovieUrl(api::RESULTTYPE result,
                                 const std::shared_ptr<api::Protocol>& protocol) {
  const auto* answer = dynamic_cast<const api::getIdolMovieUrl*>(protocol.get());
  if (result != api::RESULTTYPE::SUCCESS || answer == nullptr) {
    HideIndicator();
    ShowApiError(result, protocol);
    return;
  }
  // The indicator stays until the picture shows.
  moviePlaying_ = true;
  // The player's events hold the popup weakly, so one that arrives after its end does nothing.
  engine::WeakRef<CardInformation> self(this);
  platform::VideoPlayer::Events events;
  events.onStarted = [self] {
    if (CardInformation* popup = self.Get()) popup->PlayStart();
  };
  events.onEnded = [self] {
    if (CardInformation* popup = self.Get()) popup->PlayEnd();
  };
  events.onError = [self](const std::string&) {
    if (CardInformation* popup = self.Get()) popup->ErrorReceived();
  };
  videoPlayer_->Play(answer->movieUrl, std::move(events));
}

// Silences voice and music so they do not sound over the movie; StopMovie starts the music again.
void CardInformation::PlayStart() {
  HideIndicator();
  content::AudioManager* audio = content::AudioManager::Instance();
  if (audio != nullptr) {
    if (clip_) audio->StopVoice(clip_);
    audio->StopBGM();
  }
  SetShown(goDark, true);
}

void CardInformation::PlayEnd() {
  SetShown(goDark, false);
  StopMovie();
}

void CardInformation::ErrorReceived() {
  // An error can come before PlayStart has hidden the indicator.
  HideIndicator();
  SetShown(goDark, false);
  StopMovie();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->ShowDialogOK("", std::string(app::ConstDefine::TXT_NetworkError));
  }
}

void CardInformation::StopMovie() {
  if (!moviePlaying_) return;
  // Cleared before the calls below, so an event from Stop that leads back here returns at once and
  // the music restarts only once.
  moviePlaying_ = false;
  RestoreMusic();
  if (videoPlayer_) videoPlayer_->Stop();
}

void CardInformation::OnDestroy() {
  onFinish = nullptr;
  // A movie cut short by the popup's end still gives the music back.
  StopMovie();
  UnloadVoice();
}

void RegisterCardScreens() {
  RegisterCardDetailTemplates();
  // The argument types follow the parameters of Show in order: card, isSetActive, callback,
  // isLock.
  ui::PopupOpeners::Get().CardInformation =
      ui::PopupOpener<std::shared_ptr<app::userIdolCard>, bool, CardInformation::OnFinishDelegate,
                      bool>::Of<CardInformation>(&CardInformation::Show);
}

}  // namespace dobon::cards
