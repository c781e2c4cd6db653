#pragma once

// Test support for the match scene: the app's templates and scenes with the run controller,
// a single-play start from a seeded deal, and a finger that plays the local seat by taps on
// its cards and the action bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <memory>

#include "app/game_data.h"
#include "app/master_data.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/toggle.h"
#include "items/title_choice_screens.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/random_source.h"
#include "match/recording_game_hooks.h"
#include "match/single_game_start.h"
#include "match_scene/choice8_view.h"
#include "match_scene/deck_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/field_deck.h"
#include "match_scene/match_player_test_support.h"
#include "match_scene/match_scene_builder.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/trump_card.h"
#include "match_scene/ui_group.h"
#include "shell/main.h"
#include "shell/main_scene_flow.h"
#include "shell/shell_scenes.h"
#include "testing/ui_fixture.h"
#include "ui/menu_bar_templates.h"
#include "ui/ui_templates.h"

namespace dobon::match_scene {

// Card 11 in the card table and title 3 ("Champion") in the title table, with downloads off so
// that the title badge is drawn at once; the tables and the download switch are put back however
// the test ends.
struct ScopedFavouriteTables {
  app::GameData& data = app::GameData::Instance();
  app::MasterData& master = app::MasterData::Instance();
  bool downloads = data.enableDownloadBundle;
  std::shared_ptr<app::mstIdolCardList> cards = master.mstIdolCardList;
  std::shared_ptr<app::mstSyogoList> titles = master.mstSyogoList;

  ScopedFavouriteTables() {
    items::RegisterTitleScreens();
    data.enableDownloadBundle = false;
    master.mstIdolCardList = std::make_shared<app::mstIdolCardList>();
    master.mstIdolCardList->ParseJSON(boost::json::parse(
        R"([{"cardId":11,"memberId":1,"rarityType":1,"maxLevel":99}])"));
    master.mstSyogoList = std::make_shared<app::mstSyogoList>();
    master.mstSyogoList->ParseJSON(boost::json::parse(
        R"([{"syogoId":3,"syogoName":"Champion","syogoType":1,"eventNumber":0,"bgId":99}])"));
  }
  ~ScopedFavouriteTables() {
    data.enableDownloadBundle = downloads;
    master.mstIdolCardList = cards;
    master.mstSyogoList = titles;
  }
  ScopedFavouriteTables(const ScopedFavouriteTables&) = delete;
  ScopedFavouriteTables& operator=(const ScopedFavouriteTables&) = delete;
};

class MatchSceneTest : public testing::UiFixture {
 protected:
  static constexpr double kStep = 1.0 / 30.0;

  MatchSceneTest() {
    ui::RegisterUiTemplates();
    ui::RegisterMenuBarTemplates();
    shell::RegisterShellTemplates();
    shell::RegisterShellScenes(engine);
    shell::MainSceneFlow::Install();
    RegisterMatchScene(engine);
    engine.CreateObject("Main")->AddComponent<shell::Main>();
    DobonScene::NextSeed() = 7;
  }
  ~MatchSceneTest() override {
    DobonScene::NextSeed().reset();
    match::Game::Instance().Clear();
  }

  // The run controller's end of an online match and the listener's close, as the app has them.
  match::ScopedGameHooks gameHooks;

  // A fresh seeded deal of five cards each, the local player at `mySeat`, `first` to start.
  static match::SingleGameStart Deal(uint64_t seed, int mySeat = 0, int first = 0) {
    std::vector<int32_t> cards;
    for (int suit = 1; suit <= 4; ++suit)
      for (int n = 1; n <= 13; ++n) cards.push_back(suit * 100 + n);
    match::RandomSource random(seed);
    match::DobonLogic::Shuffle(cards, random);
    match::SingleGameStart start;
    start.gameTransactionId = 1;
    start.startPlayerIndex = first;
    auto join = [](auto begin, auto end) {
      std::string text;
      for (auto it = begin; it != end; ++it)
        text += (text.empty() ? "" : "|") + std::to_string(*it);
      return text;
    };
    for (int s = 0; s < 4; ++s) {
      match::SingleGameStart::MemberInfo member;
      member.playerId = s == mySeat ? 0 : 100 + s;
      member.playerName = "seat" + std::to_string(s);
      member.deck = join(cards.begin() + s * 5, cards.begin() + s * 5 + 5);
      start.memberInfoList.push_back(member);
    }
    start.yamaCardIds = join(cards.begin() + 20, cards.end());
    return start;
  }

  // Starts the scene on a single-play match and runs until its match loop is live.
  DobonScene* StartSingle(const match::SingleGameStart& start) {
    match::Game& game = match::Game::Instance();
    EXPECT_TRUE(game.InitSinglePlay(start));
    engine.Scenes().Load("game");
    StepFrames(1, kStep);
    DobonScene* scene = DobonScene::Instance();
    EXPECT_NE(scene, nullptr);
    const double end = engine.GetClock().Time() + 10.0;
    while (scene && !scene->isReady && engine.GetClock().Time() < end) StepFrames(1, kStep);
    // The curtain opens with its animation.
    StepFrames(15, kStep);
    return scene;
  }

  PlayerDeckView* MyHand(DobonScene& scene) {
    return static_cast<PlayerDeckView*>(scene.deckView->views[0]);
  }

  TappingPlayer player{engine, finger, kStep};
};

}  // namespace dobon::match_scene
