/*
 * Checks the button's mode, visible parts and countdown text for given player records and times.
 * The fixture builds the button's parts by hand, and the tests pass both time points to UpdateAds,
 * so no real clock is involved.
 */
#include "items/btn_adv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/game_data.h"
#include "testing/ui_fixture.h"

namespace dobon::items {
namespace {

// Starts with the button offered and a fresh player record; each test changes only what it needs.
class BtnAdvTest : public testing::UiFixture {
 protected:
  BtnAdvTest() {
    engine::GameObject* root = MakeUi("btn_adv", nullptr, {120.0f, 120.0f});
    button = root->AddComponent<btn_adv>();
    button->frame_active = MakeUi("frame_active", root, {120.0f, 120.0f});
    button->frame_wait = MakeUi("frame_wait", root, {120.0f, 120.0f});
    button->fukidashi = MakeUi("fukidashi", root, {120.0f, 60.0f});
    button->text_time =
        MakeUi("text_time", button->fukidashi.Get(), {120.0f, 60.0f})->AddComponent<engine::Text>();
    button->obj_efx = MakeUi("obj_efx", root, {120.0f, 120.0f});
    app::GameData& data = app::GameData::Instance();
    data._userData = std::make_shared<app::userData>();
    data.needDispButton = true;
  }
  // GameData is shared by the whole process, so the flag is put back for later tests.
  ~BtnAdvTest() override { app::GameData::Instance().needDispButton = false; }

  // Which parts show, in the order active, wait, bubble, effect.
  std::string Look() const {
    // Reads each part's own active flag, so "0110" means that the waiting frame and the bubble
    // show.
    std::string look;
    for (const auto* part :
         {&button->frame_active, &button->frame_wait, &button->fukidashi, &button->obj_efx}) {
      look += part->Get()->ActiveSelf() ? '1' : '0';
    }
    return look;
  }

  btn_adv* button = nullptr;
};

TEST_F(BtnAdvTest, LookFollowsHeartsAndTheWaitingTimeLeft) {
  using namespace std::chrono_literals;
  const auto refreshed = engine::Clock::WallClock::time_point{} + 1000s;
  struct Case {
    int heart;
    int remainSecW;
    std::chrono::milliseconds since;
    btn_adv::MODE mode;
    const char* look;
    const char* time;  // nullptr: not checked
  };
  // Five hearts are full, and full hearts win over a waiting time, as in the row with 7 hearts and
  // 300 s. The limit lies at one second: 64.5 s elapsed counts as 64 and leaves 1, still waiting,
  // while 65 s leaves 0 and enables the button.
  const Case cases[] = {
      {4, 0, 0ms, btn_adv::ENABLE, "1001", nullptr},
      {5, 0, 0ms, btn_adv::DISABLE, "0100", nullptr},
      {7, 300, 0ms, btn_adv::DISABLE, "0100", nullptr},
      {4, 65, 0ms, btn_adv::WAIT, "0110", "01:05"},
      {4, 65, 10900ms, btn_adv::WAIT, "0110", "00:55"},  // whole seconds only
      {4, 3725, 0ms, btn_adv::WAIT, "0110", "62:05"},
      {4, 65, 64500ms, btn_adv::WAIT, "0110", "00:01"},
      {4, 65, 65000ms, btn_adv::ENABLE, "1001", nullptr},
      {0, 65, 200000ms, btn_adv::ENABLE, "1001", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heart) + " " + std::to_string(c.remainSecW) + " " +
                 std::to_string(c.since.count()));
    app::GameData::Instance()._userData->heart = c.heart;
    app::GameData::Instance()._userData->remainSecW = c.remainSecW;
    button->UpdateAds(refreshed + c.since, refreshed);
    EXPECT_TRUE(button->Owner().ActiveSelf());
    EXPECT_EQ(button->mode, c.mode);
    EXPECT_EQ(Look(), c.look);
    // Other modes leave the countdown text untouched, so it may still hold an earlier row's value.
    if (c.time) {
      EXPECT_EQ(button->text_time.Get()->GetText(), c.time);
    }
  }
}

TEST_F(BtnAdvTest, HiddenUnlessOfferedAndNegativeWaitShowsZero) {
  app::GameData::Instance().needDispButton = false;
  button->UpdateAds({}, {});
  EXPECT_FALSE(button->Owner().ActiveSelf());
  button->SetWaitTime(-5);
  EXPECT_EQ(button->waitSecond, 0);
  EXPECT_EQ(button->text_time.Get()->GetText(), "00:00");
}

}  // namespace
}  // namespace dobon::items
