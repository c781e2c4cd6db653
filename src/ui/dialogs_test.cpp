/*
 * Drives the dialogs through the popup host and checks what the player sees and where each button
 * leads. A typical test opens a dialog, taps a button by its object path and compares texts,
 * sounds, recorded scene loads and opened pages. Those records last for the whole test, so loops
 * that compare them case by case clear them first. The error dialog's tests add hand-made server
 * answers to the same fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/game_data.h"
#include "app/utility.h"
#include "content/asset_update_presenter.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "net/api/api_error_presenter.h"
#include "net/api/protocol.h"
#include "ui/api_error_dialog_presenter.h"
#include "ui/dialog_ban.h"
#include "ui/dialog_down_load_comf.h"
#include "ui/dialog_maintenance.h"
#include "ui/dialog_net_error.h"
#include "ui/popup_test_fixture.h"

namespace dobon::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds to the popup fixture a way to swap the social page address, and a log in which callbacks
// leave a mark, so a test can tell that they ran and how often.
class DialogsTest : public PopupTest {
 protected:
  void UseSocialPage(std::string page) {
    // Works on a copy of the current configuration, so only the social page differs after Install.
    app::AppConfig config = app::AppConfig::Current();
    config.socialPage = std::move(page);
    app::AppConfig::Install(config);
  }
  std::vector<std::string> log;
};

// The callback itself looks for the dialog's object, so it fails if it runs before the object is
// gone. A second run would show up as a second "ok" in the log.
TEST_F(DialogsTest, MessageDialogShowsItsBodyAndReportsOnceClosed) {
  host->ShowDialogOK("タイトル", "本文", [&] {
    EXPECT_EQ(engine.Find("Canvas/MenuPopup/DialogOK"), nullptr) << "closed before the callback";
    log.push_back("ok");
  });
  engine.Step(kFrame);
  EXPECT_EQ(TextAt("Canvas/MenuPopup/DialogOK/Body"), "本文");
  // Searches the texts of the whole dialog, so a title placed outside the body would be found too.
  for (auto* text :
       engine.Find("Canvas/MenuPopup/DialogOK")->GetComponentsInChildren<engine::Text>())
    EXPECT_EQ(text->GetText().find("タイトル"), std::string::npos) << "the title is not shown";
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_THAT(log, ElementsAre("ok"));
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
}

// Stacks the two question dialogs and answers both with the same button, once with OK and once
// with Cancel.
TEST_F(DialogsTest, QuestionDialogsAnswerWithTheirSound) {
  struct Case {
    std::string button;
    bool answer;
    engine::AudioClipPtr sound;
  };
  for (const Case& c : {Case{"OK", true, buttonSound}, Case{"Cancel", false, cancelSound}}) {
    SCOPED_TRACE(c.button);
    // Silences the previous case, so the sound check below can pass only on a sound started in
    // this one.
    audio->StopSE();
    std::vector<bool> answers;
    host->ShowDialogOKCancel("", "よろしいですか", [&](bool ok) { answers.push_back(ok); });
    // Opened second and therefore tapped first; the question beneath must still be there for the
    // second tap.
    host->ShowDialogDownLoadComf(12345678, [&](bool ok) { answers.push_back(ok); });
    engine.Step(kFrame);
    EXPECT_EQ(TextAt("Canvas/MenuPopup/DialogDownLoadComf/Body"), "(12.4MB)");
    Tap("Canvas/MenuPopup/DialogDownLoadComf/" + c.button);
    EXPECT_EQ(TextAt("Canvas/MenuPopup/DialogOKCancel/Body"), "よろしいですか");
    Tap("Canvas/MenuPopup/DialogOKCancel/" + c.button);
    EXPECT_THAT(answers, ElementsAre(c.answer, c.answer));
    EXPECT_TRUE(audio->IsPlaying(c.sound));
    EXPECT_THAT(host->Stack(), IsEmpty());
  }
}

// Takes the presenter from Current() and asks through it, which covers the way from the asset
// update to the dialogs as well as the answers.
TEST_F(DialogsTest, AssetUpdateAsksAndReportsThroughTheCurrentHost) {
  const std::shared_ptr<content::AssetUpdatePresenter> presenter =
      content::AssetUpdatePresenter::Current();
  ASSERT_TRUE(presenter);
  std::vector<bool> answers;
  EXPECT_TRUE(presenter->ShowDownLoadComf(12345678, [&](bool ok) { answers.push_back(ok); }));
  engine.Step(kFrame);
  EXPECT_EQ(TextAt("Canvas/MenuPopup/DialogDownLoadComf/Body"), "(12.4MB)");
  Tap("Canvas/MenuPopup/DialogDownLoadComf/Cancel");
  EXPECT_THAT(answers, ElementsAre(false));

  EXPECT_TRUE(presenter->ShowDialogOK("ダウンロード", "失敗", [&] { log.push_back("ok"); }));
  engine.Step(kFrame);
  EXPECT_EQ(TextAt("Canvas/MenuPopup/DialogOK/Body"), "失敗");
  Tap("Canvas/MenuPopup/DialogOK/OK");
  EXPECT_THAT(log, ElementsAre("ok"));

  presenter->ShowIndicator(0.0f);
  EXPECT_TRUE(indicator->show);
  presenter->HideIndicator();
  EXPECT_FALSE(indicator->show);

  // Without a host nothing opens, and the update hears so.
  engine::Destroy(&host->Owner());
  // Gives the destruction a frame to take effect before the presenter looks for a host.
  engine.Step(kFrame);
  EXPECT_FALSE(presenter->ShowDialogOK("", "", [] {}));
  EXPECT_FALSE(presenter->ShowDownLoadComf(1, [](bool) {}));
}

// Pins the rounding: a megabyte is 1000000 bytes and any remainder lifts the tenth. So 1000000
// stays at 1.0, one byte more gives 1.1, 12345678 (12.345678 MB) gives 12.4, and a negative size
// reads as zero.
TEST_F(DialogsTest, DownloadSizeIsRoundedUpToTheNextTenthOfAMegabyte) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "(0.0MB)"},         {1, "(0.1MB)"},
      {1000000, "(1.0MB)"},   {1000001, "(1.1MB)"},
      {12345678, "(12.4MB)"}, {1048576, "(1.1MB)"},
      {-5, "(0.0MB)"},        {2500000000, "(2500.0MB)"}};
  for (const auto& [size, text] : cases) {
    EXPECT_EQ(DialogDownLoadComf::CapacityText(size), text) << size;
  }
}

TEST_F(DialogsTest, MaintenanceNoticeReportsBeforeItGoesThenLeadsToTheTitle) {
  for (const char* button : {"Close", "Twitter"}) {
    SCOPED_TRACE(button);
    flow->loads.clear();
    platform.browser->opened.clear();
    DialogMaintenance* dialog = host->AddMaintenanceDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Show([&, dialog] {
      EXPECT_TRUE(dialog->IsAlive()) << "the callback runs before the notice goes";
      EXPECT_THAT(flow->loads, IsEmpty());
      log.push_back("finish");
    });
    // Taken before the tap and empty after it, which shows that the notice itself is gone.
    engine::WeakRef<DialogMaintenance> alive(dialog);
    Tap(std::string("Canvas/MenuPopup/DialogMaintenance/") + button);
    EXPECT_FALSE(alive);
    EXPECT_THAT(flow->loads, ElementsAre(SceneFlow::kTitle));
  }
  EXPECT_THAT(log, ElementsAre("finish", "finish"));
  // The list is cleared at the start of each pass, so this one entry comes from the Twitter pass,
  // the last of the loop.
  EXPECT_THAT(platform.browser->opened, ElementsAre(app::AppConfig::Current().socialPage));

  // Without a social page the button only leads to the title; the host's own notice has no
  // callback.
  UseSocialPage("");
  platform.browser->opened.clear();
  host->ShowMaintenanceDialog();
  Tap("Canvas/MenuPopup/DialogMaintenance/Twitter");
  EXPECT_THAT(platform.browser->opened, IsEmpty());
  // One load is left from the loop's last pass, as loads was not cleared again, and this tap adds
  // the second.
  EXPECT_EQ(flow->loads.size(), 2u);
}

// Support opens a mail whose body is put together from account, device and locale data, so these
// are fixed first to make the text predictable. LC_ALL set to ja_JP.UTF-8 must appear there as
// ja_JP. The variable belongs to the whole process, so it is put back at the end.
TEST_F(DialogsTest, BanNoticeLeadsToTheTitleOrWritesToSupport) {
  app::GameData& data = app::GameData::Instance();
  data.encryptUserId = "pub-7";
  data.osVer = "TestOS 1.2";
  platform.deviceIds->device_model = "Pixel 7";
  const char* savedLocale = std::getenv("LC_ALL");
  // Copied because a later setenv may overwrite the storage that getenv pointed to.
  const std::string saved = savedLocale ? savedLocale : "";
  ::setenv("LC_ALL", "ja_JP.UTF-8", 1);

  host->ShowBanErrorDialog("利用停止中です");
  EXPECT_EQ(TextAt("Canvas/MenuPopup/DialogBan/Message"), "利用停止中です");
  Tap("Canvas/MenuPopup/DialogBan/Support");
  EXPECT_THAT(flow->loads, IsEmpty()) << "the player stays on the title page";
  const std::string body =
      "※以下は削除しないで下さい \n\n"
      "UserId：pub-7\n"
      "お問い合わせ種別：アカウント状況に関して\n"
      "アプリバージョン   ：1.0.0\n"
      "Device   : Pixel 7\n"
      "OS       : TestOS 1.2\n"
      "Language : ja_JP\n" +
      std::string(80, '-') +
      "\n\n"
      "＜お問い合わせ内容＞\n"
      "設定されているプレイヤー名：\n"
      "登録メールアドレス：\n"
      "最終プレイ日時：\n"
      "質問内容：\n";
  EXPECT_EQ(DialogBan::SupportMailBody(), body);
  // Subject and body are each escaped, while the separators between them stay literal.
  EXPECT_THAT(platform.browser->opened,
              ElementsAre("mailto:support@example.invalid?subject=" +
                          app::Utility::EscapeUriData(
                              "NOVAPARADE Velvet Harbor【アカウント状況に関して】") +
                          "&body=" + app::Utility::EscapeUriData(body)));

  host->ShowBanErrorDialog("");
  Tap("Canvas/MenuPopup/DialogBan/OK");
  // The Support tap left loads empty, so a single title entry can only come from OK.
  EXPECT_THAT(flow->loads, ElementsAre(SceneFlow::kTitle));
  // The pointer serves only as a flag here, telling a variable that was unset from one that was
  // empty.
  if (savedLocale) {
    ::setenv("LC_ALL", saved.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

// Builds server answers by hand, so the error dialog can be tested without sending a command.
class NetErrorTest : public DialogsTest {
 protected:
  // The numbers stand in the order type, code, next scene: Answer("m", 1, 40, 3) is type 1, code
  // 40, next scene 3.
  static std::shared_ptr<api::Protocol> Answer(std::string dialogMsg, int resultType,
                                               int resultCode, int nextSceneType,
                                               std::string storeUrl = {}) {
    auto protocol = std::make_shared<api::Protocol>("testCommand");
    protocol->dialogMsg = std::move(dialogMsg);
    protocol->resultType = resultType;
    protocol->resultCode = resultCode;
    protocol->nextSceneType = nextSceneType;
    protocol->storeUrl = std::move(storeUrl);
    return protocol;
  }
  static constexpr const char* kDialog = "Canvas/MenuPopup/DialogNetError";
};

// Each row pairs an outcome and an answer with the text and destination they must give. The rows
// whose message is "unused" show that the answer counts only for API_FIALED: they ask for next
// scene 1, which would stay, yet the title is expected.
TEST_F(NetErrorTest, TheMessageAndTheWayOnFollowTheOutcomeAndTheAnswer) {
  using R = api::RESULTTYPE;
  // The test's own names for the destinations, kept apart from the numbers in the answers and in
  // the dialog's enum.
  enum class Next { kStay, kTitle, kHome, kStore };
  struct Case {
    std::string name;
    R result;
    std::shared_ptr<api::Protocol> protocol;
    std::string message;
    Next next;
  };
  const std::string netError = "通信中にエラーが発生しました";
  const std::string store = "https://store.example.invalid/app";
  const std::vector<Case> cases = {
      {"stay", R::API_FIALED, Answer("残念", 1, 10, 1), "残念", Next::kStay},
      {"code shown", R::API_FIALED, Answer("", 2, 20, 1), netError + "\n\nresultCode=20",
       Next::kStay},
      {"store", R::API_FIALED, Answer("更新してください", 1, 30, 2, store), "更新してください",
       Next::kStore},
      {"title", R::API_FIALED, Answer("m", 1, 40, 3), "m", Next::kTitle},
      {"home", R::API_FIALED, Answer("m", 1, 50, 4), "m", Next::kHome},
      {"unknown 0", R::API_FIALED, Answer("m", 1, 60, 0), "m", Next::kTitle},
      {"unknown 7", R::API_FIALED, Answer("m", 1, 60, 7), "m", Next::kTitle},
      {"time-out", R::WWW_TIMEOUT, Answer("unused", 2, 1, 1),
       "タイムアウトエラー。\n通信環境が不安定です。", Next::kTitle},
      {"transport", R::WWW_FAILED, Answer("unused", 2, 1, 1), netError, Next::kTitle},
      {"redirect", R::REDIRECT, Answer("unused", 2, 4, 1), netError, Next::kTitle},
      {"no command", R::API_FIALED, nullptr, netError, Next::kTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flow->loads.clear();
    platform.browser->opened.clear();
    audio->StopSE();
    // Left beneath the error dialog so that the stack size tells the ways out apart: 1 when only
    // the error dialog closed, 0 when going home closed everything.
    host->ShowDialogOK("", "the screen underneath");
    std::vector<int> finished;
    host->ShowAPIErrorDialog(c.result, c.protocol, [&](int result) {
      EXPECT_THAT(flow->loads, IsEmpty()) << "the callback runs first";
      EXPECT_THAT(platform.browser->opened, IsEmpty());
      finished.push_back(result);
    });
    engine.Step(kFrame);
    EXPECT_EQ(TextAt(std::string(kDialog) + "/Message"), c.message);
    EXPECT_TRUE(Shown(std::string(kDialog) + "/OK"));
    EXPECT_FALSE(Shown(std::string(kDialog) + "/Retry"));
    EXPECT_FALSE(Shown(std::string(kDialog) + "/Cancel"));
    EXPECT_TRUE(audio->IsPlaying(errorSound));

    Tap(std::string(kDialog) + "/OK");
    EXPECT_THAT(finished, ElementsAre(DialogNetError::RESULT_NORMAL));
    EXPECT_EQ(host->Stack().size(), c.next == Next::kHome ? 0u : 1u);
    EXPECT_EQ(flow->loads, c.next == Next::kTitle  ? std::vector<int>{SceneFlow::kTitle}
                           : c.next == Next::kHome ? std::vector<int>{SceneFlow::kHome}
                                                   : std::vector<int>{});
    EXPECT_EQ(platform.browser->opened, c.next == Next::kStore ? std::vector<std::string>{store}
                                                               : std::vector<std::string>{});
    // Removes the dialog left underneath, so the next row starts with an empty stack.
    host->CloseAll();
  }
}

// Neither dialog is tapped, so the account changes must come from showing the error alone. Code
// 102 stores the new terms version and asks for the terms, and code 302 clears the account.
TEST_F(NetErrorTest, AccountEffectsOfTheAnswerApplyBeforeTheDialogShows) {
  app::GameData& data = app::GameData::Instance();
  // Start values that differ from the expected ones, so the checks cannot pass on leftover state.
  data.newContractVerId = 0;
  data.needDispKiyaku = false;
  auto terms = Answer("規約が更新されました", 2, 102, 3);
  terms->newContractVerId = 9;
  host->ShowAPIErrorDialog(api::RESULTTYPE::API_FIALED, terms, nullptr);
  EXPECT_EQ(data.newContractVerId, 9);
  EXPECT_TRUE(data.needDispKiyaku);

  data.userId = 7;
  data.token = "token";
  host->ShowAPIErrorDialog(api::RESULTTYPE::API_FIALED, Answer("消えました", 2, 302, 3), nullptr);
  EXPECT_EQ(data.userId, 0) << "the account was forgotten";
  EXPECT_TRUE(data.token.empty());
  // The text found is still the first error's, so the second error did not overwrite it.
  EXPECT_EQ(TextAt(std::string(kDialog) + "/Message"), "規約が更新されました\n\nresultCode=102");
}

// Next scene 2 asks for the store, here with an empty address and with schemes other than the
// web's. OK must open nothing, and it must not fall back to the title either.
TEST_F(NetErrorTest, OnlyWebAddressesAreOpenedAsTheStore) {
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x"}) {
    host->ShowAPIErrorDialog(api::RESULTTYPE::API_FIALED, Answer("", 1, 1, 2, url), nullptr);
    Tap(std::string(kDialog) + "/OK");
  }
  EXPECT_THAT(platform.browser->opened, IsEmpty());
  EXPECT_THAT(flow->loads, IsEmpty());
}

// This answer brings up the maintenance notice in place of the error dialog. The caller's callback
// is dropped, so finished stays false even after the notice is closed.
TEST_F(NetErrorTest, MaintenanceAnswersOpenTheMaintenanceNoticeWithoutTheCallback) {
  bool finished = false;
  host->ShowAPIErrorDialog(api::RESULTTYPE::API_FIALED, Answer("", 2, 5, 3),
                           [&](int) { finished = true; });
  EXPECT_EQ(engine.Find(kDialog), nullptr);
  Tap("Canvas/MenuPopup/DialogMaintenance/Close");
  EXPECT_FALSE(finished);
  EXPECT_THAT(flow->loads, ElementsAre(SceneFlow::kTitle));
}

// The first error is asked for as topmost and so sits under toplayer, not under MenuPopup where
// the other tests look. The last one comes when no host is left, and must pass without an error
// being recorded.
TEST_F(NetErrorTest, TheClientsErrorsReachTheHostOfTheCurrentScene) {
  auto presenter = api::ApiErrorPresenter::Current();
  ASSERT_TRUE(std::dynamic_pointer_cast<ApiErrorDialogPresenter>(presenter));
  presenter->ShowAPIErrorDialog(api::RESULTTYPE::WWW_TIMEOUT, nullptr, nullptr, true);
  EXPECT_NE(engine.Find("Canvas/toplayer/DialogNetError"), nullptr) << "topmost";

  engine::Destroy(&host->Owner());
  engine.Step(kFrame);
  presenter->ShowAPIErrorDialog(
      api::RESULTTYPE::WWW_FAILED, nullptr, [](int) {}, false);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace dobon::ui
