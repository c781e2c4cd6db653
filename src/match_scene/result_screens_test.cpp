// The windows of the result screens on their own.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>

#include "app/master_data.h"
#include "content/sound_clip.h"
#include "engine/builtin_resources.h"
#include "engine/button.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "items/title_badge.h"
#include "items/title_choice_screens.h"
#include "match/game_result.h"
#include "match_scene/match_scene_test_fixture.h"
#include "match_scene/result1.h"
#include "match_scene/result2.h"
#include "match_scene/result_gp.h"
#include "match_scene/result_templates.h"
#include "net/api/client.h"
#include "testing/bundle_fixture.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/common_card_base.h"
#include "ui/dialog_net_error.h"
#include "ui/popup_test_fixture.h"

namespace dobon::match_scene {
namespace {

using ResultScreensTest = MatchSceneTest;

TEST_F(ResultScreensTest, TheDetailWindowShowsEachFactorOrADashWhenItGivesNothing) {
  auto* detail = engine::TemplateRegistry::Instantiate<Result2_Detail>(Result2_Detail::kTemplate);
  ASSERT_NE(detail, nullptr);
  // The arguments cover each kind of factor: 1 and 0 among the whole ones, 1.0 among the
  // fractional ones, and 2 and 1.5 as factors that do change the result.
  detail->Show(12345, 1, 2, 0, 1.5f, 1.0f);
  EXPECT_EQ(detail->kihon.value->GetText(), "12,345");
  EXPECT_EQ(detail->ikusei_ticket.value->GetText(), "- 倍");
  EXPECT_EQ(detail->bonus_honnin.value->GetText(), "2 倍");
  EXPECT_EQ(detail->bonus_time.value->GetText(), "- 倍");
  EXPECT_EQ(detail->bonus_rank.value->GetText(), "1.5 倍");
  EXPECT_EQ(detail->bonus_campaign.value->GetText(), "- 倍");
  // Both values are exact in binary, so rounding plays no part: "1.250" loses one zero, "2.000"
  // loses its zeros and then the point.
  EXPECT_EQ(Result2_Detail::Factor(1.25f), "1.25");
  EXPECT_EQ(Result2_Detail::Factor(2.0f), "2");
  // The minus sign must not count as a digit when groups are formed, and 999 is the largest value
  // without a comma.
  EXPECT_EQ(Result2_Detail::Grouped(-1000), "-1,000");
  EXPECT_EQ(Result2_Detail::Grouped(999), "999");
}

// The first result screen on its own: four seats in the match state, a record in seat order,
// and a logged-in client on a scripted game server.
class FirstResultTest : public ui::PopupTest {
 protected:
  // A member, so the tables are in place before the constructor body runs and outlast the
  // destructor body.
  ScopedFavouriteTables tables;  // card 11 and title 3 in the tables
  // Templates are registered first because the screen is instantiated at the end. The backend,
  // server and record are declared further down, but their initialisers have already run when this
  // body starts.
  FirstResultTest() {
    RegisterResultTemplates();
    items::RegisterTitleScreens();
    app::GameData& data = app::GameData::Instance();
    // GameData is a singleton that outlives the fixture; the destructor turns this flag back on
    // and clears the token for the tests that follow.
    data.enableDownloadBundle = false;
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
    // Installed before the client component exists, so the client's requests meet the fake backend
    // and not a real one.
    engine::WebBackend::Install(backend);
    engine.CreateObject("Client")->AddComponent<api::Client>();

    match::Game& game = match::Game::Instance();
    game.Clear();
    // Seat 0 is the local player, which is why its friend state below is 0 and its row offers no
    // friend button.
    game.myPlayerIndex = 0;
    for (int seat = 0; seat < 4; ++seat) {
      match::Player& player = game.players[static_cast<std::size_t>(seat)];
      player.index = seat;
      player.userId = "user-" + std::to_string(seat);
      player.playerName = "seat" + std::to_string(seat);
      player.score = 40 - 10 * seat;  // rows in seat order
    }
    // Only seat 1 gets a favourite card and a title, so a test can compare a decorated row with a
    // plain one.
    game.players[1].oshiCardId = 11;
    game.players[1].syogoId = 3;
    game.players[1].syogoCnt = 8;
    // Position k holds the seat that finished in place k; here places and seats coincide, and a
    // test that needs them to differ overwrites both lists.
    record->resultIndex = {0, 1, 2, 3};
    record->friendState = {0, Result1_member::kFriendEnabled, Result1_member::kFriendDisabled,
                           Result1_member::kFriendApplied};
    screen = app::Utility::Instantiate<Result1>(Result1::kTemplate, canvas_object);
  }
  ~FirstResultTest() override {
    // The global backend is uninstalled while the fake one is still alive, since members are
    // destroyed only after this body.
    engine::WebBackend::Install(nullptr);
    app::GameData& data = app::GameData::Instance();
    data.token.clear();
    data.enableDownloadBundle = true;
    match::Game::Instance().Clear();
  }

  // Asks about the whole hierarchy, so a part under an inactive parent counts as hidden. Null also
  // counts as hidden, so a false result does not prove that the part exists.
  static bool Shown(const engine::Component* part) {
    return part && part->Owner().ActiveInHierarchy();
  }
  static bool Shown(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
  }
  // Shows the record and runs until the rows have slid in.
  void ShowRows() {
    // A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_NE(screen, nullptr);
    screen->Show(record, [this] { ++finishes; });
    // 120 frames of 1/30 second are 4 seconds of stepped time.
    StepFrames(120, 1.0 / 30.0);
  }
  void TapApply() {
    // Goes through the touch input by object path, so the button must really be visible and
    // reachable, unlike a direct call of the handler.
    ASSERT_TRUE(finger.Tap("Canvas/Result1/Member1/FriendEnable"));
    engine.Step(kFrame);
  }

  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  // Must stay below backend: members are initialised in declaration order, and the server takes
  // the backend in its initialiser.
  testing::ScriptedGameServer server{backend};
  std::shared_ptr<match::GameResult> record = std::make_shared<match::GameResult>();
  Result1* screen = nullptr;
  int finishes = 0;
};

TEST_F(FirstResultTest, RowsShowTheFavouriteCardTheTitleBadgeAndTheFriendButtonOfTheirSeat) {
  ShowRows();
  Result1_member* titled = screen->members[1];
  ASSERT_NE(titled->instance_card, nullptr);
  EXPECT_TRUE(Shown(titled->instance_card));
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(titled->instance_card->mst(), nullptr);
  EXPECT_EQ(titled->instance_card->mst()->cardId, 11);
  // The row holds the badge through a more general type; the cast gives null if another kind of
  // component was created.
  auto* badge = dynamic_cast<items::SyougouUI*>(titled->instance_syogo);
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(Shown(badge));
  ASSERT_NE(badge->mst, nullptr);
  EXPECT_EQ(badge->mst->syogoId, 3);
  EXPECT_EQ(badge->achieveCnt, 8);
  EXPECT_EQ(badge->txtSyougou.Get()->GetText(), "Champion");

  Result1_member* plain = screen->members[0];
  // This check accepts a card object that exists but is hidden, while the badge on the next line
  // must not have been created at all.
  EXPECT_FALSE(Shown(plain->instance_card)) << "no favourite card in the tables";
  EXPECT_EQ(plain->instance_syogo, nullptr) << "no title, no badge";
  EXPECT_FALSE(Shown(plain->node_syogo));

  struct Row {
    bool enable, disable, proc;
  };
  // At most one of the three buttons shows per row, and none for the local player's row.
  const Row rows[] = {
      {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(screen->members[i]->btn_friend_enable), rows[i].enable);
    EXPECT_EQ(Shown(screen->members[i]->btn_friend_disable), rows[i].disable);
    EXPECT_EQ(Shown(screen->members[i]->btn_friend_proc), rows[i].proc);
  }
}

// A record in finishing order that is not seat order: each row's button is the state of the
// entry that names its seat, and its application goes to that seat's player.
TEST_F(FirstResultTest, RowsTakeTheFriendStateOfTheirFinishingPositionsEntry) {
  // Entry k of friendState belongs to the seat in resultIndex[k]: row 0 is seat 2 and can apply,
  // row 1 is seat 0, the player, row 2 is seat 3 and disabled, row 3 is seat 1 and already
  // applied.
  record->resultIndex = {2, 0, 3, 1};
  record->friendState = {Result1_member::kFriendEnabled, 0, Result1_member::kFriendDisabled,
                         Result1_member::kFriendApplied};
  match::Game& game = match::Game::Instance();
  for (int k = 0; k < 4; ++k) {
    // The fixture's scores follow seat order, so they are rewritten to agree with the new places:
    // seat 2 gets 40, seat 0 gets 30, seat 3 gets 20 and seat 1 gets 10.
    game.players[static_cast<std::size_t>(record->resultIndex[k])].score = 40 - 10 * k;
  }
  server.Answer("applyFriend", R"({"resultType":0,"resultCode":0})", 3);
  ShowRows();
  struct Row {
    bool enable, disable, proc;
  };
  const Row rows[] = {
      {true, false, false}, {false, false, false}, {false, true, false}, {false, false, true}};
  for (std::size_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Shown(screen->members[row]->btn_friend_enable), rows[row].enable);
    EXPECT_EQ(Shown(screen->members[row]->btn_friend_disable), rows[row].disable);
    EXPECT_EQ(Shown(screen->members[row]->btn_friend_proc), rows[row].proc);
  }
  ASSERT_TRUE(finger.Tap("Canvas/Result1/Member0/FriendEnable"));
  engine.Step(kFrame);
  ASSERT_EQ(server.Count("applyFriend"), 1u);
  // The top row must address seat 2. Using the row number as the seat would send "user-0", a
  // mix-up that stays invisible when places and seats coincide.
  EXPECT_EQ(server.LastRequest("applyFriend").at("targetUserId").as_string(), "user-2");
}

TEST_F(FirstResultTest, TheFriendButtonSendsTheApplicationAndStaysDisabledAfterASuccess) {
  server.Answer("applyFriend", R"({"resultType":0,"resultCode":0})", 3);
  ShowRows();
  Result1_member* row = screen->members[1];
  TapApply();
  EXPECT_EQ(server.Count("applyFriend"), 1u);
  EXPECT_EQ(server.LastRequest("applyFriend").at("targetUserId").as_string(), "user-1");
  // Checked after a single frame, while the reply is still outstanding: the flag and the indicator
  // are on, and the button has already been swapped.
  EXPECT_TRUE(row->isDuringApplyFriend);
  EXPECT_TRUE(indicator->show);
  EXPECT_FALSE(Shown(row->btn_friend_enable));
  EXPECT_TRUE(Shown(row->btn_friend_disable));
  // Calls the handler directly because the enabled button is hidden by now and could not be
  // tapped; the request count below must stay at 1.
  row->OnButtonFriend();  // a second press while it is being sent
  StepFrames(30);
  EXPECT_EQ(server.Count("applyFriend"), 1u);
  EXPECT_FALSE(row->isDuringApplyFriend);
  EXPECT_FALSE(indicator->show);
  EXPECT_TRUE(host->Stack().empty());
  EXPECT_FALSE(Shown(row->btn_friend_enable));
  EXPECT_TRUE(Shown(row->btn_friend_disable));
  // Applying for a friend must not end the result screen.
  EXPECT_EQ(finishes, 0);
}

TEST_F(FirstResultTest, AFailedApplicationShowsTheErrorAndRestoresTheButtonWhenItCloses) {
  server.Answer("applyFriend", R"({"resultType":2,"resultCode":20,"nextSceneType":1})");
  ShowRows();
  Result1_member* row = screen->members[1];
  TapApply();
  StepFrames(30);
  // The reply alone ends the sending state; the button is a separate matter and comes back only
  // with the closing of the dialog.
  EXPECT_FALSE(row->isDuringApplyFriend);
  EXPECT_FALSE(indicator->show);
  auto stack = host->Stack();
  // Fatal, since stack[0] is read next.
  ASSERT_EQ(stack.size(), 1u);
  auto* dialog = dynamic_cast<ui::DialogNetError*>(stack[0]);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Shown(row->btn_friend_disable)) << "until the dialog closes";
  dialog->buttonOK.Get()->onClick.Invoke();
  StepFrames(30);
  EXPECT_TRUE(Shown(row->btn_friend_enable));
  EXPECT_FALSE(Shown(row->btn_friend_disable));
}

// The result screens' own sounds are the app's sounds of those names: one that ships starts
// when its screen calls for it, and the others stay silent.
TEST_F(FirstResultTest, TheScreensSoundsAreTheAppsOwnSoundsOfTheirNames) {
  // Registered resources are global, so a local destructor clears them even when a fatal assertion
  // leaves the test early.
  struct Forget {
    ~Forget() { engine::BuiltinResources::Clear(); }
  } forget;
  ASSERT_TRUE(engine::BuiltinResources::Register("sound/se_kansei", engine::AssetType::kAudio,
                                                 testing::SilentWav(0.5)));
  // A new screen is made instead of using the fixture's, which was built in the constructor before
  // the sound was registered.
  auto* first = app::Utility::Instantiate<Result1>(Result1::kTemplate, canvas_object);
  auto* second = engine::TemplateRegistry::Instantiate<Result2>(Result2::kTemplate);
  auto* reward = engine::TemplateRegistry::Instantiate<ResultItemGet>(ResultItemGet::kTemplate);
  auto* grandPrix = engine::TemplateRegistry::Instantiate<Result_gp>(Result_gp::kTemplate);
  ASSERT_TRUE(first && second && reward && grandPrix);
  ASSERT_NE(first->se_kansei.clip, nullptr);
  EXPECT_EQ(first->se_kansei.clip->Name(), "se_kansei");
  // No sound was registered under these names, so each clip stays null while the screen itself is
  // still created.
  for (const content::SoundClip* silent :
       {&first->se_panel, &second->se_panel_in, &reward->se_get, &grandPrix->se_classup})
    EXPECT_EQ(silent->clip, nullptr);

  first->Show(record, [] {});
  // Show alone must not start the sound; it has to begin within the next 30 frames, one second of
  // stepped time.
  ASSERT_FALSE(audio->IsPlaying(first->se_kansei.clip));
  StepFrames(30, 1.0 / 30.0);
  EXPECT_TRUE(audio->IsPlaying(first->se_kansei.clip));
}

}  // namespace
}  // namespace dobon::match_scene
