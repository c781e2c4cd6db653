#pragma once

// Test support for the screens after a match: taps every result screen's button, and the
// windows they open, as each appears, until the app is back on the menu scene.

#include <cstdint>
#include <string>
#include <vector>

#include "cards/card_evolution.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "match_scene/result1.h"
#include "match_scene/result2.h"
#include "match_scene/result_gp.h"
#include "testing/app/test_app.h"

namespace dobon::testing {

// What the result chain showed on its way to the menu.
struct ResultChainRun {
  bool first = false, second = false, grandPrix = false, evolution = false;
  bool rankUpShown = false;
  bool reachedMenu = false;
  std::vector<std::string> barTexts;  // the first screen's rank bar, as drawn at each tap
  std::vector<int32_t> deckSteps;     // the card experience after each bonus step
  // The grand-prix screen when its OK appeared: ranking, remaining item time, power, class-ups.
  std::vector<std::string> grandPrixTexts;
  int32_t classUps = 0;
  bool nextPicture = false;  // the second screen's OK showed "next"
};

inline ResultChainRun TapThroughResults(TestApp& app, double seconds = 120.0) {
  ResultChainRun run;
  auto shown = [](const engine::Component* part) {
    return part && part->Owner().ActiveInHierarchy();
  };
  run.reachedMenu = app.RunUntil(
      [&] {
        if (app.ActiveScene() == "menu") return true;
        engine::GameObject* canvas = app.Find("Canvas");
        if (!canvas) return false;
        if (auto* screen = canvas->GetComponentInChildren<match_scene::Result1>()) {
          run.first = true;
          run.rankUpShown =
              run.rankUpShown || (screen->fx_rankup && screen->fx_rankup->ActiveInHierarchy());
          if (shown(screen->btn_next)) {
            run.barTexts.push_back(screen->text_exp_bar->GetText());
            app.Tap(screen->btn_next->Owner());
          }
        } else if (auto* evolution = canvas->GetComponentInChildren<cards::CardEvolution>()) {
          run.evolution = true;
          if (evolution->changed) app.TapIn(evolution->Owner(), "ButtonOk");
        } else if (auto* reward = canvas->GetComponentInChildren<match_scene::ResultItemGet>()) {
          app.TapIn(reward->Owner(), "ButtonOk");
        } else if (auto* screen = canvas->GetComponentInChildren<match_scene::Result2>()) {
          run.second = true;
          if (shown(screen->btn_ok)) {
            if (auto* deck = screen->element_carddeck.Get()) run.deckSteps = deck->shownSteps;
            auto* picture = screen->btn_ok->Owner().GetComponent<engine::Image>();
            run.nextPicture = picture && picture->Sprite() == screen->sprite_btn_next;
            app.Tap(screen->btn_ok->Owner());
          }
        } else if (auto* screen = canvas->GetComponentInChildren<match_scene::Result_gp>()) {
          run.grandPrix = true;
          if (shown(screen->buttonOk)) {
            run.grandPrixTexts = {screen->text_ranking->GetText(),
                                  screen->text_remaining->GetText(),
                                  screen->textTotalGpTokkou->GetText()};
            run.classUps = screen->classUps;
            app.Tap(screen->buttonOk->Owner());
          }
        }
        return false;
      },
      seconds);
  return run;
}

}  // namespace dobon::testing
