// A single-play match end to end: the app's own start-up, the single-play start from the game
// server, the match scene played by taps on the local hand and the action bar, back to the
// menu scene.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/rijndael_crypt.h"
#include "cards/card_evolution.h"
#include "content/audio_manager.h"
#include "content/ingame_sound.h"
#include "engine/audio_source.h"
#include "engine/builtin_resources.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/random_source.h"
#include "match_scene/choice8_view.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/introduction_view.h"
#include "match_scene/match_player_test_support.h"
#include "match_scene/member_info_view.h"
#include "match_scene/player_deck_view.h"
#include "match_scene/trump_card.h"
#include "match_scene/ui_group.h"
#include "screen_window.h"
#include "shell/main.h"
#include "testing/app/result_screens.h"
#include "testing/app/test_app.h"
#include "testing/bundle_fixture.h"
#include "testing/virtual_display.h"

namespace dobon {
namespace {

using match_scene::DobonScene;
using match_scene::PlayerDeckView;
using testing::TestApp;

// The game server's start record: a seeded deal, the local player in seat 0.
std::string BeginSingleGameAnswer(uint64_t seed) {
  std::vector<int32_t> cards;
  for (int suit = 1; suit <= 4; ++suit)
    for (int n = 1; n <= 13; ++n) cards.push_back(suit * 100 + n);
  match::RandomSource random(seed);
  match::DobonLogic::Shuffle(cards, random);
  auto join = [&](int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i) text += (i > from ? "|" : "") + std::to_string(cards[i]);
    return text;
  };
  std::string seats;
  for (int s = 0; s < 4; ++s) {
    seats += std::string(s ? "," : "") + R"({"playerId":)" + std::to_string(s == 0 ? 0 : 10 + s) +
             R"(,"playerName":"seat)" + std::to_string(s) + R"(","deck":")" +
             join(s * 5, s * 5 + 5) + "\"}";
  }
  return R"({"resultCode":0,"gameTransactionId":77,"timeBonusFlg":false,"guideMemberId":0,)"
         R"("startPlayerIndex":0,"yamaCardIds":")" +
         join(20, 52) + R"(","seatList":[)" + seats + "]}";
}

class MatchEndToEnd : public ::testing::Test {
 protected:
  // Starts the app, logs the player in as the game server would have, and starts a
  // single-play match from the game server's start record.
  void StartMatch(uint64_t dealSeed) {
    DobonScene::NextSeed() = 5;
    ASSERT_TRUE(app.Start());
    player.emplace(app.engine(), app.finger(), TestApp::kFrame);
    ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-1";
    data.userId = 42;
    data.token = "token-1";
    app.AnswerCommand("beginSingleGame", BeginSingleGameAnswer(dealSeed));
    shell::Main::Instance()->StartSingleGame();
    ASSERT_TRUE(app.RunUntilScene("game", 10.0));
    ASSERT_TRUE(
        app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }));
    app.StepSeconds(0.5);  // the curtain opens
  }
  void TearDown() override { DobonScene::NextSeed().reset(); }
  // The start record leaves the player logged out, so the end report cannot be sent: its error
  // shows, and its OK leads to the menu.
  void LeaveThroughTheUnsentReportsError() {
    constexpr const char* kDialog = "Canvas/MenuPopup/DialogNetError";
    ASSERT_TRUE(app.RunUntil([&] {
      engine::GameObject* dialog = app.Find(kDialog);
      return dialog && dialog->ActiveInHierarchy();
    }));
    ASSERT_TRUE(app.Tap(std::string(kDialog) + "/OK"));
    ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  }

  TestApp app;
  std::optional<match_scene::TappingPlayer> player;
};

TEST_F(MatchEndToEnd, ASinglePlayMatchPlayedByTapsGoesFromTheStartRecordToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(StartMatch(3));
  // The seats are introduced, the deal comes, the roulette picks the first seat and the turn
  // marker stands on its panel.
  DobonScene* scene = DobonScene::Instance();
  ASSERT_TRUE(app.RunUntil([scene] {
    match_scene::IntroductionView* intro = scene->instanceIntroduction.Get();
    return intro && intro->isBusy;
  }));
  EXPECT_EQ(scene->memberInfoView->members[2]->text_name->GetText(), "seat2");
  ASSERT_TRUE(app.RunUntil([scene] {
    return scene->popup_node->GetComponentInChildren<match_scene::GameStartView>() != nullptr;
  }));
  EXPECT_FALSE(scene->instanceIntroduction);
  match_scene::MovableFxTurn* marker = scene->memberInfoView->movableFxTurn;
  ASSERT_TRUE(app.RunUntil([marker] { return marker->Owner().ActiveSelf(); }));
  EXPECT_EQ(marker->moveTo, 0);
  const auto out = player->PlayToEnd(true, 1800);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.localActions, 0);
  EXPECT_GT(out.checks, 10);
  ASSERT_NO_FATAL_FAILURE(LeaveThroughTheUnsentReportsError());
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
}

TEST_F(MatchEndToEnd, WithAutoPlaySwitchedOnTheMatchPlaysItselfToTheEnd) {
  ASSERT_NO_FATAL_FAILURE(StartMatch(8));
  DobonScene* scene = DobonScene::Instance();
  ASSERT_TRUE(player->Tap(scene->uiGroup->toggleNavi));
  ASSERT_TRUE(player->Tap(scene->uiGroup->toggleAutoPlay));
  const auto out = player->PlayToEnd(false, 1800);
  EXPECT_TRUE(out.sawEnd);
  EXPECT_GT(out.checks, 10);
  ASSERT_NO_FATAL_FAILURE(LeaveThroughTheUnsentReportsError());
}

// The pass button of one layout at a time: the simple one, until the detailed panels are
// switched on; the one shown ends the choice.
TEST_F(MatchEndToEnd, OnePassButtonShowsTheOneOfTheLayoutInUse) {
  ASSERT_NO_FATAL_FAILURE(StartMatch(3));
  DobonScene* scene = DobonScene::Instance();
  auto* hand = static_cast<PlayerDeckView*>(scene->deckView->views[0]);
  player->stopWhen = [scene, hand] {
    return scene->isDuringSelectHand && hand->isSelectingDropCard && !hand->isBusy() &&
           match::Game::Instance().lastCardId != 0;
  };
  player->PlayToEnd(true, 600);
  ASSERT_TRUE(player->stopWhen()) << "no turn of the local seat with a card on the field";
  match_scene::UIGroup& bar = *scene->uiGroup;
  using match_scene::TappingPlayer;
  EXPECT_TRUE(TappingPlayer::Visible(bar.buttonPassSimple));
  EXPECT_FALSE(TappingPlayer::Visible(bar.buttonPassNormal));

  ASSERT_TRUE(player->Tap(bar.toggleNavi));  // the other switches show with the guide off
  ASSERT_TRUE(player->Tap(bar.toggleProfile));
  app.StepFrames(1);
  EXPECT_TRUE(match::Game::Instance().detailProfile);
  EXPECT_TRUE(TappingPlayer::Visible(bar.buttonPassNormal));
  EXPECT_FALSE(TappingPlayer::Visible(bar.buttonPassSimple));
  ASSERT_TRUE(player->Tap(bar.buttonPassNormal));
  EXPECT_FALSE(hand->isSelectingDropCard);
}

// The match's effects are the app's own sounds: one that ships with the app is started on the
// audio clock when the match scene calls for it; one that does not ship stays silent.
TEST_F(MatchEndToEnd, TheMatchSceneStartsTheEffectClipsThatShipWithTheApp) {
  struct Forget {
    ~Forget() { engine::BuiltinResources::Clear(); }
  } forget;
  ASSERT_TRUE(engine::BuiltinResources::Register("sound/se_dealcard", engine::AssetType::kAudio,
                                                 testing::SilentWav(0.25)));
  ASSERT_TRUE(engine::BuiltinResources::Register("sound/se_stop", engine::AssetType::kAudio,
                                                 testing::SilentWav(0.25)));
  ASSERT_NO_FATAL_FAILURE(StartMatch(3));
  content::IngameSound* sound = content::IngameSound::Instance();
  ASSERT_NE(sound, nullptr);
  const engine::AudioClipPtr deal = sound->se_dealcard.clip;
  ASSERT_NE(deal, nullptr);
  EXPECT_EQ(deal->Name(), "se_dealcard");
  EXPECT_EQ(sound->se_dropcard.clip, nullptr);

  // The deal to the local seat starts the clip on a source of the audio player's pool.
  content::AudioManager* audio = content::AudioManager::Instance();
  const engine::AudioSource* source = nullptr;
  ASSERT_TRUE(app.RunUntil([&] {
    for (const auto& ref : audio->seSources()) {
      const engine::AudioSource* s = ref.Get();
      if (s && s->Clip() == deal && s->IsSounding()) source = s;
    }
    return source != nullptr;
  }));
  EXPECT_FLOAT_EQ(source->Volume(), audio->SEVolume());
  // It plays out on the audio clock and ends by itself once the deal is over.
  ASSERT_TRUE(app.RunUntil([&] { return !sound->se_dealcard.IsPlaying(); }, 5.0));
  // The start roulette's stop sound is heard when its arrow stops.
  DobonScene* scene = DobonScene::Instance();
  match_scene::GameStartView* roulette = nullptr;
  ASSERT_TRUE(app.RunUntil([&] {
    roulette = scene->popup_node->GetComponentInChildren<match_scene::GameStartView>();
    return roulette != nullptr;
  }));
  ASSERT_NE(roulette->se_stop.clip, nullptr);
  EXPECT_EQ(roulette->se_stop.clip->Name(), "se_stop");
  const engine::AudioClipPtr stop = roulette->se_stop.clip;
  ASSERT_TRUE(app.RunUntil([&] { return audio->IsPlaying(stop); }));
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
}

// ---------------------------------------------------------------- the result chain

// A result record as the game server answers the end report: seats in order 0 to 3 unless
// `fields` says otherwise; `fields` adds or replaces keys.
std::string ResultAnswer(const std::string& fields) {
  std::string json = R"({"resultCode":0,"resultType":0)";
  if (fields.find("\"resultIndex1\"") == std::string::npos) {
    json += R"(,"resultIndex1":0,"resultIndex2":1,"resultIndex3":2,"resultIndex4":3)";
    json += R"(,"score1":900,"score2":300,"score3":200,"score4":100,"gameIconFlg1st":1)";
  }
  if (!fields.empty()) json += "," + fields;
  return json + "}";
}

// Plays the match to its end and then taps every result screen's button as it appears,
// until the menu scene is loaded.
class ResultChain : public MatchEndToEnd {
 protected:
  // A match from a fixed deal with the keep-alive answered, so the end report can go out.
  void StartLoggedIn() {
    ASSERT_NO_FATAL_FAILURE(StartMatch(3));
    // The start record carries no token, so the client's copy is renewed as a login would.
    app::GameData::Instance().token = "token-1";
    app.AnswerCommand("timeProc", R"({"resultCode":0,"resultType":0})");
  }
  testing::ResultChainRun PlayAndTapThrough() {
    if (!DobonScene::Instance() || !DobonScene::Instance()->matchEnded()) {
      const auto out = player->PlayToEnd(true, 1800, true);
      EXPECT_TRUE(out.sawEnd);
    }
    return testing::TapThroughResults(app);
  }
};

struct RecordCase {
  const char* name;
  const char* record;
  bool screens;     // the result screens are shown
  const char* bar;  // the rank bar's text when next appears; empty: not checked
  bool rankUp = false;
  bool evolution = false;
  std::vector<int32_t> deckSteps = {};
};

class ResultRecords : public ResultChain, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ResultRecords, ReachTheMenuWithNothingLeftWaiting) {
  const RecordCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartLoggedIn());
  app.AnswerCommand("endSingleGame", ResultAnswer(c.record));
  const testing::ResultChainRun run = PlayAndTapThrough();
  EXPECT_TRUE(run.reachedMenu);
  EXPECT_EQ(run.first, c.screens);
  EXPECT_EQ(run.second, c.screens);
  EXPECT_FALSE(run.grandPrix);
  if (*c.bar) {
    ASSERT_EQ(run.barTexts.size(), 1u);
    EXPECT_EQ(run.barTexts[0], c.bar);
  }
  EXPECT_EQ(run.rankUpShown, c.rankUp);
  EXPECT_EQ(run.evolution, c.evolution);
  if (!c.deckSteps.empty()) {
    EXPECT_EQ(run.deckSteps, c.deckSteps);
  }
  EXPECT_EQ(app.ErrorsContaining("match scene"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResultRecords,
    ::testing::Values(
        RecordCase{"NoResultFields", R"("resultIndex1":0)", false, ""},
        RecordCase{"ASeatNamedTwice",
                   R"("resultIndex1":0,"resultIndex2":0,"resultIndex3":2,"resultIndex4":3)", false,
                   ""},
        RecordCase{"RankBarMaximumZero",
                   R"("playerRankList":[{"playerRank":3,"exp":0,"maxExp":0}])", true, "0 / 0"},
        RecordCase{"RankUp",
                   R"("getPlayerRankExp":150,"playerRankList":[{"playerRank":1,"exp":50,)"
                   R"("maxExp":100},{"playerRank":1,"exp":100,"maxExp":100},)"
                   R"({"playerRank":2,"exp":100,"maxExp":150}])",
                   true, "100 / 150", true},
        RecordCase{
            "EvolutionOfACardMissingFromTheTables",
            R"("getCardExp":10,"getTotalCardExp":10,"cardLevelUpInfoList":[{"cardId":999001,)"
            R"("isNew":false,"cardLevelUpList":[{"level":1,"exp":0,"maxExp":10,)"
            R"("suicidePctg":100}],"evolveCardInfo":{"cardId":999002,"level":1,"exp":0,)"
            R"("maxExp":10,"isNew":true,"suicidePctg":100}}])",
            true, "", false, true},
        // Bonus time 2, ticket 3, honnin 1, rank 1.5 and campaign 1.0 on a base of 100.
        RecordCase{"CardExperienceBonusSteps",
                   R"("getCardExp":100,"getTotalCardExp":950,"timeBonusFactor":2,)"
                   R"("cardTicketFactor":3,"honninBonusFactor":1,"playerRankBonusFactor":1500,)"
                   R"("cardExpUpCampaignFactor":10000,"cardLevelUpInfoList":[{"cardId":5,)"
                   R"("isNew":false,"cardLevelUpList":[{"level":1,"exp":0,"maxExp":10,)"
                   R"("suicidePctg":100}]}])",
                   true,
                   "",
                   false,
                   false,
                   {100, 200, 600, 900, 950}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST_F(ResultChain, AGrandPrixMatchEndsOnItsScreenAfterTheClassUp) {
  ASSERT_NO_FATAL_FAILURE(StartLoggedIn());
  // Ranking 15 to 12, a streak of 2, and class B filling its gauge on to class A.
  app.AnswerCommand(
      "endSingleGame",
      ResultAnswer(R"("basicEventType":9,"basicEventName":"GP","basicBeforeRanking":15,)"
                   R"("basicAfterRanking":12,"totalGpTokkou":12.34,"gpItemRemainMinutes":45,)"
                   R"("gpRensyoCnt":2,"gpClassUpList":[{"classType":3,"breforeExp":40,)"
                   R"("afterExp":100,"maxExp":100,"rewardList":[{"rewardType":20,"rewardId":0,)"
                   R"("rewardCnt":500}]},{"classType":2,"breforeExp":0,"afterExp":0,)"
                   R"("maxExp":0,"rewardList":[]}])"));
  const testing::ResultChainRun run = PlayAndTapThrough();
  EXPECT_TRUE(run.reachedMenu);
  EXPECT_TRUE(run.second);
  EXPECT_TRUE(run.nextPicture) << "the second screen's OK leads on to the grand prix";
  ASSERT_TRUE(run.grandPrix);
  EXPECT_EQ(run.grandPrixTexts, (std::vector<std::string>{"12 位", "残り 45分", "12.3"}));
  EXPECT_EQ(run.classUps, 1);
}

TEST_F(ResultChain, AReportThatTimesOutIsResentWithTheRetryFlagAndOneResultIsShown) {
  ASSERT_NO_FATAL_FAILURE(StartLoggedIn());
  const std::string page = app.CommandUrl("endSingleGame");
  app.web->Script(page, testing::FakeWebBackend::Never());
  const auto out = player->PlayToEnd(true, 1800, true);
  ASSERT_TRUE(out.sawEnd);
  auto reports = [&] {
    std::vector<std::string> bodies;
    for (const auto& sent : app.web->sent()) {
      if (sent.spec.url.rfind(page, 0) != 0) continue;
      auto text = app::RijndaelCrypt(app.environment.config.passPhraseServer,
                                     app.environment.config.cipherIv)
                      .Decrypt(sent.spec.body);
      bodies.push_back(text.value_or(""));
    }
    return bodies;
  };
  ASSERT_TRUE(app.RunUntil([&] { return reports().size() == 1; }, 30.0));
  // The first attempt gets no answer; the resend does.
  app.AnswerCommand("endSingleGame", ResultAnswer(""));
  const testing::ResultChainRun run = PlayAndTapThrough();
  EXPECT_TRUE(run.reachedMenu);
  EXPECT_TRUE(run.first);
  EXPECT_EQ(run.barTexts.size(), 1u) << "one first result screen";
  const auto bodies = reports();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_NE(bodies[0].find(R"("isRetry":false)"), std::string::npos);
  EXPECT_NE(bodies[1].find(R"("isRetry":true)"), std::string::npos);
}

// A report the game server refuses, or one that cannot be sent: the host's dialog for it, no
// result screen, and its button leads back to the menu scene.
struct ReportFailureCase {
  const char* name;
  const char* answer;  // none: the player is logged out before the end, so nothing is sent
  const char* dialog;  // the popup shown
  const char* message;
  const char* button;
  friend void PrintTo(const ReportFailureCase& c, std::ostream* out) { *out << c.name; }
};

class EndReportFailures : public ResultChain,
                          public ::testing::WithParamInterface<ReportFailureCase> {};

TEST_P(EndReportFailures, ShowTheirDialogAndNoResult) {
  const ReportFailureCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartLoggedIn());
  app::GameData& data = app::GameData::Instance();
  if (c.answer) {
    app.AnswerCommand("endSingleGame", c.answer);
  } else {
    data.token.clear();
  }
  ASSERT_TRUE(player->PlayToEnd(true, 1800, true).sawEnd);
  const std::string dialog = std::string("Canvas/MenuPopup/") + c.dialog;
  bool sawResult = false;
  ASSERT_TRUE(app.RunUntil(
      [&] {
        sawResult = sawResult || app.Find("Canvas")->GetComponentInChildren<match_scene::Result1>();
        engine::GameObject* shown = app.Find(dialog);
        return shown && shown->ActiveInHierarchy();
      },
      30.0));
  EXPECT_EQ(app.Get<engine::Text>(dialog + "/Message")->GetText(), c.message);
  EXPECT_EQ(app.Find("Canvas/MenuPopup/DialogNetError") != nullptr,
            std::string(c.dialog) == "DialogNetError")
      << "one dialog";
  if (!c.answer) {
    EXPECT_EQ(data.gameTransactionId, 0) << "the lost report's id is cleared";
  }
  ASSERT_TRUE(app.Tap(dialog + "/" + c.button));
  ASSERT_TRUE(app.RunUntilScene("menu", 20.0));
  EXPECT_FALSE(sawResult);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndReportFailures,
    ::testing::Values(ReportFailureCase{"Maintenance", R"({"resultType":1,"resultCode":5})",
                                        "DialogMaintenance", "ただいまメンテナンス中です", "Close"},
                      ReportFailureCase{"RefusedWithItsText",
                                        R"({"resultType":1,"resultCode":20,"nextSceneType":1,)"
                                        R"("dialogMsg":"この対戦は記録できません"})",
                                        "DialogNetError", "この対戦は記録できません", "OK"},
                      ReportFailureCase{"NotSentWhileLoggedOut", nullptr, "DialogNetError",
                                        app::ConstLanguage::netError.data(), "OK"}),
    [](const auto& info) { return std::string(info.param.name); });

// SDL's window coordinates run down from the upper-left corner; the screen's up from the
// lower-left.
void PushMouse(render::Window& window, Uint32 type, engine::Vec2 at) {
  SDL_Event e{};
  e.type = type;
  const int x = static_cast<int>(at.x), y = engine::Screen::Height() - static_cast<int>(at.y);
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(window.Handle());
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = SDL_GetWindowID(window.Handle());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

TEST_F(MatchEndToEnd, InAWindowTheHandShowsItsFacesAndADragUpwardsPlaysACard) {
  std::string error;
  ASSERT_TRUE(testing::StartVirtualDisplay(&error)) << error;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_NO_FATAL_FAILURE(StartMatch(3));
  auto presentation = app_main::OpenScreenWindow(app.engine(), &error);
  ASSERT_NE(presentation, nullptr) << error;
  render::Window& window = presentation->GetWindow();

  DobonScene* scene = DobonScene::Instance();
  auto* hand = static_cast<PlayerDeckView*>(scene->deckView->views[0]);
  auto mayPlay = [&] {
    if (!hand->isSelectingDropCard || hand->isBusy()) return false;
    for (match_scene::TrumpCard* c : hand->deck)
      if (c->selectable) return true;
    return false;
  };
  ASSERT_TRUE(app.RunUntil(mayPlay, 30.0));
  auto screenOf = [&](const match_scene::TrumpCard& card) {
    return match_scene::TappingPlayer::ScreenOf(*scene, card);
  };

  window.Draw(app.engine());
  const engine::WebImage shot = window.ReadPixels();
  window.Show();
  EXPECT_TRUE(render::SavePng(shot, testing::ScreenshotPath("match_in_window")));
  // Each card of the hand shows face paper about its slot and no back.
  auto count = [&](engine::Vec2 at, int half, auto test) {
    int n = 0;
    for (int dy = -half; dy <= half; ++dy) {
      for (int dx = -half; dx <= half; ++dx) {
        const std::size_t i =
            (static_cast<std::size_t>(shot.height - 1 - static_cast<int>(at.y) - dy) *
                 static_cast<std::size_t>(shot.width) +
             static_cast<std::size_t>(at.x + dx)) *
            4;
        n += test(shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]);
      }
    }
    return n;
  };
  for (match_scene::TrumpCard* card : hand->deck) {
    const engine::Vec2 at = screenOf(*card);
    EXPECT_GT(count(at, 20, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 50)
        << card->cardId << " shows its face";
    EXPECT_EQ(count(at, 4, [](int r, int, int b) { return b > 100 && r < 100; }), 0)
        << card->cardId << " shows no back";
  }

  match_scene::TrumpCard* card = nullptr;
  for (match_scene::TrumpCard* c : hand->deck)
    if (c->selectable && !card) card = c;
  ASSERT_NE(card, nullptr);
  // Pressed, the card under the finger is chosen; dragged well up, it is played.
  const engine::Vec2 at = screenOf(*card);
  PushMouse(window, SDL_MOUSEBUTTONDOWN, at);
  app.StepFrames(1);
  match_scene::TrumpCard* chosen = nullptr;
  for (match_scene::TrumpCard* c : hand->deck)
    if (c->selected) chosen = c;
  ASSERT_NE(chosen, nullptr);
  const int32_t played = chosen->cardId;
  PushMouse(window, SDL_MOUSEMOTION, {at.x, at.y + 30});
  app.StepFrames(1);
  PushMouse(window, SDL_MOUSEMOTION, {at.x, at.y + 260});
  app.StepFrames(1);
  PushMouse(window, SDL_MOUSEBUTTONUP, {at.x, at.y + 260});
  ASSERT_TRUE(app.RunUntil(
      [&] {
        return !scene->deckView->fieldCards.empty() &&
               scene->deckView->fieldCards.back()->cardId == played;
      },
      5.0));
  presentation.reset();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace dobon
