#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/records/card_records.h"
#include "app/records/member_records.h"
#include "engine/audio_clip.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "platform/video_player.h"
#include "ui/abstract_popup.h"
#include "ui/common_card.h"
#include "ui/popup_openers.h"

namespace dobon::cards {

// The detail popup of a card the player owns: picture, name, level and experience, support
// percentage, how it is obtained and its support period; buttons to set it into or take it
// out of the deck being edited, to flip to the picture before evolution, to see the picture
// full size, to hear the birthday voice, to play the card's movie and to lock it as the home
// page's card.
class CardInformation : public ui::AbstractPopup {
 public:
  using OnFinishDelegate = ui::PopupOpeners::OnCardFinishDelegate;

  static constexpr const char* expFormat =
      "<color=#FFE400>{0}</color> <color=#E6E6E6>/ {1}</color>";
  static constexpr std::int32_t birthDayLoginVoiceId = 13;

  // Scene data.
  engine::WeakRef<engine::GameObject> cardNode;
  std::string cardTemplate = ui::kCommonCardTemplate;
  std::string cardViewTemplate = "CardView";  // copied under the popup host
  engine::WeakRef<engine::Text> txtName;
  engine::WeakRef<engine::Text> txtLevel;
  engine::WeakRef<engine::Text> txtPctg;
  engine::WeakRef<engine::Text> txtExp;
  engine::WeakRef<engine::Text> txtCardGet;
  engine::WeakRef<engine::Text> txtSkillPeriod;
  engine::WeakRef<engine::GameObject> goChange;  // the deck buttons
  engine::WeakRef<engine::Button> btnSet;
  engine::WeakRef<engine::Button> btnRemove;
  engine::WeakRef<engine::GameObject> tfBtnClose;
  engine::WeakRef<engine::Button> btnBefore;
  engine::WeakRef<engine::Button> btnAfter;
  engine::WeakRef<engine::Button> btnVoice;
  engine::WeakRef<engine::Button> btnMovie;
  engine::WeakRef<engine::GameObject> goDark;  // while a movie plays or the full view is open
  engine::WeakRef<engine::Button> btnHomeLock;
  engine::WeakRef<engine::Button> btnHomeUnLock;
  engine::Vec3 vecBtnClose{0.0f, -420.0f, 0.0f};  // the close button beside the deck buttons

  // State.
  engine::WeakRef<ui::Common_Card> common_card;
  std::shared_ptr<app::userIdolCard> userCard;
  std::shared_ptr<app::mstIdolCard> mstCard;
  OnFinishDelegate onFinish;
  bool isFinished = false;  // the full-size view is open

  void Show(std::shared_ptr<app::userIdolCard> card, bool isSetActive, OnFinishDelegate callback,
            bool isLock);

  // Buttons.
  void OnSet();
  void OnRemove();
  void OnClose();
  void OnCardBefore();
  void OnCardAfter();
  void OnCardZoom();
  void OnBirthDayVoice();
  void OnPlayMovie();
  void OnHomeCard(bool unLock);

  void ChangeHomeLockCard(std::int64_t serial, bool unLock);

  // Movie events.
  void ErrorReceived();
  void PlayStart();
  void PlayEnd();

  // The percentage in its shortest form and "％", or "ー" when not above 0.
  static std::string PercentText(float pctg);

 protected:
  void OnDestroy() override;

 private:
  void ShowProfile(const app::mstIdolMember& member);
  void ShowDeckButtons();
  void ShowHomeLock(bool isHome);
  void ReportDeckChange(std::int64_t value, std::string_view message);
  void OnMovieUrl(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  void StopMovie();
  void UnloadVoice();
  std::shared_ptr<app::mstIdolCard> BeforeCard() const;

  std::shared_ptr<app::mstIdolMember> member_;
  std::shared_ptr<platform::VideoPlayer> videoPlayer_;  // only for a card with a movie
  bool moviePlaying_ = false;
  engine::AudioClipPtr clip_;  // the birthday voice
  std::string clipBundle_;
  bool voiceLoading_ = false;
};

// Registers the card screens' templates and installs their openers in the popup host's
// table. Called once at start-up.
void RegisterCardScreens();

}  // namespace dobon::cards
