/*
 * Lets a player name a suit and shows the suit in force. Show stores the callbacks and opens the
 * view, Update counts down, and a button press and a time-up both end in OnSelect, where
 * `finished` lets only the first of them answer. An answer does not close the view; that takes a
 * call to Hide.
 */
#include "match_scene/choice8_view.h"

#include <cstdio>
#include <utility>

#include "app/const_language.h"
#include "content/audio_manager.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "match/dobon_const.h"
#include "match/game.h"

namespace dobon::match_scene {

void Choice8View::Awake() {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int suit = static_cast<int>(i) + 1;
    if (buttons[i]) buttons[i]->onClick.AddListener(this, [this, suit] { OnSelect(suit); });
  }
}

void Choice8View::Show(OnSelectSuit onSelectSuit, DrawSuit drawSuit) {
  onSelectSuit_ = std::move(onSelectSuit);
  drawSuit_ = std::move(drawSuit);
  finished = false;
  if (textDesc) textDesc->SetText(std::string(app::ConstLanguage::Choice8View_Desc));
  const bool timed = match::Game::Instance().enableTimer;
  // With timers off this is 0, which makes Update return at once, so the view waits for a press
  // without limit.
  timeoutTimer = timed ? kTimeoutSec : 0.0f;
  if (objFree) objFree->SetActive(!timed);
  if (objTime) objTime->SetActive(timed);
  Owner().SetActive(true);
}

void Choice8View::Hide() {
  finished = true;
  Owner().SetActive(false);
}

void Choice8View::OnSelect(int id) {
  if (finished) return;
  finished = true;
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
  // The callback is moved out and the member emptied before the call, so a callback that opens the
  // view again keeps the new one it stores.
  OnSelectSuit callback = std::move(onSelectSuit_);
  onSelectSuit_ = nullptr;
  if (callback) callback(match::DobonConst::IsSuit(id) ? id : 0);
}

void Choice8View::Update() {
  if (timeoutTimer <= 0.0f) return;
  timeoutTimer -= static_cast<float>(GetEngine().GetClock().DeltaTime());
  if (timeoutTimer <= 0.0f) {
    timeoutTimer = 0.0f;
    OnSelect(drawSuit_ ? drawSuit_() : 0);
  }
  if (textTime) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(timeoutTimer));
    textTime->SetText(buf);
  }
}

void NextSuitView::Show(int suit) {
  if (iconSuit) {
    const bool known = match::DobonConst::IsSuit(suit);
    // Suits count from 1 and the array from 0: suit 3 reads entry 2, the club.
    iconSuit->SetSprite(known ? spriteSuist[static_cast<std::size_t>(suit - 1)] : std::string());
    iconSuit->Owner().SetActive(known);
  }
  if (txtSuit) {
    const bool known = match::DobonConst::IsSuit(suit);
    txtSuit->SetText(known ? suitNames[static_cast<std::size_t>(suit - 1)] : std::string());
  }
  Owner().SetActive(true);
}

void NextSuitView::Hide() {
  Owner().SetActive(false);
}

}  // namespace dobon::match_scene
