#pragma once

// Test support shared by the match scene's tests and the app's end-to-end tests: a player who
// plays the local seat by taps on its cards and on the action bar, and the check that the
// table shows what the match state holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "match/game.h"
#include "match_scene/choice8_view.h"
#include "match_scene/deck_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/trump_card.h"
#include "match_scene/ui_group.h"
#include "testing/pointer_injector.h"

namespace dobon::match_scene {

// The table shows what the match state holds: each hand, the card in play, the stock.
inline void ExpectTableMatchesState(DobonScene& scene) {
  const match::Game& game = match::Game::Instance();
  for (int i = 0; i < 4; ++i) {
    std::vector<int32_t> shown = scene.deckView->views[static_cast<std::size_t>(i)]->CardIds();
    const match::Player* seat = game.GetPlayer(game.IndexFromMe(i));
    std::vector<int32_t> held(seat->deck.begin(), seat->deck.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, held) << "screen seat " << i;
  }
  if (game.lastCardId != 0) {
    ASSERT_FALSE(scene.deckView->fieldCards.empty());
    EXPECT_EQ(scene.deckView->fieldCards.back()->cardId, game.lastCardId);
  }
  EXPECT_EQ(static_cast<int>(scene.deckView->stackedCards.size()), game.remainStackCount);
}

// Nothing queued, nothing held, the table at rest: the last event has been played out.
inline bool Idle(DobonScene& scene) {
  return scene.waitingEventList.empty() && !scene.pauseEvent && !scene.deckView->isBusy &&
         scene.phase == 3;
}

inline bool AllInPlay() {
  for (const match::Player& p : match::Game::Instance().players)
    if (p.state != match::Player::STATE::INPLAY) return false;
  return true;
}

class TappingPlayer {
 public:
  TappingPlayer(engine::Engine& engine, testing::PointerInjector& finger, double dt)
      : engine_(engine), finger_(finger), dt_(dt) {}

  // Steps one frame of dt in place of the engine's own step (an app against real servers lets
  // real time pass there, so that the servers' answers keep up with the virtual clock).
  std::function<void(double dt)> step;
  // PlayToEnd stops as soon as this holds.
  std::function<bool()> stopWhen;

  static bool Visible(const engine::Component* control) {
    return control && control->Owner().ActiveInHierarchy();
  }
  static std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::GameObject* p = object.Parent(); p; p = p->Parent())
      path = p->Name() + "/" + path;
    return path;
  }

  // The pass button of the layout the detailed-panels setting selects.
  static engine::Button* PassButton(const UIGroup& bar) {
    return match::Game::Instance().detailProfile ? bar.buttonPassNormal : bar.buttonPassSimple;
  }
  // A tap on a shown control by its place on the screen; a button must also be pressable.
  bool Tap(engine::Component* control) {
    if (!Visible(control)) return false;
    if (auto* button = dynamic_cast<engine::Button*>(control); button && !button->IsInteractable())
      return false;
    const auto at = finger_.CenterOf(PathOf(control->Owner()));
    if (!at) return false;
    finger_.Tap(*at);
    Step();
    return true;
  }
  // A press and a release on the table, in frames of their own.
  void TapTable(engine::Vec2 at) {
    finger_.Press(at);
    Step();
    finger_.Release();
    Step();
  }
  // Where a finger touches the card: near its right edge, on the part its left neighbour
  // (which lies over it) leaves uncovered.
  static engine::Vec2 ScreenOf(DobonScene& scene, const TrumpCard& card) {
    const auto* hand = static_cast<const PlayerDeckView*>(scene.deckView->views[0]);
    const engine::Vec3 p = hand->camera->WorldToScreenPoint(card.GetTransform().Position() +
                                                            engine::Vec3{0.085f, 0.0f, 0.0f});
    return {p.x, p.y};
  }

  // One step of the local player when a choice is open: declares every dobon, names the
  // heart, plays the first playable card by a tap and the play button, else draws, else
  // passes. True when it acted.
  bool PlayLocal(DobonScene& scene) {
    UIGroup& bar = *scene.uiGroup;
    if (scene.isDuringSelectDobon) return Tap(bar.buttonDobon) || Tap(bar.buttonDobonReturn);
    if (scene.isDuringSelectSuite && Visible(scene.choice8View))
      return Tap(scene.choice8View->buttons[1]);
    auto* hand = static_cast<PlayerDeckView*>(scene.deckView->views[0]);
    if (!scene.isDuringSelectHand || !hand->isSelectingDropCard || hand->isBusy()) return false;
    for (TrumpCard* card : hand->deck) {
      if (!card->selectable) continue;
      TapTable(ScreenOf(scene, *card));
      if (card->selected) return Tap(bar.buttonDropCard);
    }
    return Tap(bar.buttonTakeCard) || Tap(PassButton(bar));
  }

  struct Outcome {
    int localActions = 0;
    int checks = 0;
    bool sawEnd = false;
  };
  // Plays on until the match scene is gone (or `seconds` of virtual time have passed, or,
  // with `stopAtEnd`, the match has ended), checking the table against the match state after
  // each event once the screen is idle.
  Outcome PlayToEnd(bool byTaps, double seconds, bool stopAtEnd = false) {
    Outcome out;
    uint64_t checked = 0;
    const double end = engine_.GetClock().Time() + seconds;
    while (engine_.GetClock().Time() < end) {
      DobonScene* scene = DobonScene::Instance();
      if (!scene || (stopWhen && stopWhen())) break;
      if (scene->matchEnded()) {
        out.sawEnd = true;
        if (stopAtEnd) break;
      } else {
        if (Idle(*scene) && AllInPlay() && scene->playedEvents() != checked) {
          checked = scene->playedEvents();
          ++out.checks;
          ExpectTableMatchesState(*scene);
          if (::testing::Test::HasFailure()) return out;
        }
        if (byTaps && PlayLocal(*scene)) {
          ++out.localActions;
          continue;
        }
      }
      Step();
    }
    return out;
  }

 private:
  void Step() {
    if (step)
      step(dt_);
    else
      engine_.Step(dt_);
  }

  engine::Engine& engine_;
  testing::PointerInjector& finger_;
  double dt_;
};

}  // namespace dobon::match_scene
