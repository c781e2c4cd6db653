/*
 * Drives the terms popup through its host on a fake web backend: a test scripts the reply, opens
 * the popup, steps frames and taps buttons by scene path. Open collects the answers in a list, so
 * a test can check their value, their number and that none came too early. Both modes are covered,
 * as are failed and broken-off downloads and a popup opened from the answer.
 */
#include "home/terms_riyoukiyaku.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/const_define.h"
#include "engine/preferences.h"
#include "home/terms_support_news_test_fixture.h"

namespace dobon::home {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kPopup = "Canvas/MenuPopup/Riyoukiyaku";

class RiyoukiyakuTest : public ServiceScreenTest {
 protected:
  void Open(bool consent) {
    host->ShowRiyoukiyaku(consent, [this](bool agreed) {
      EXPECT_NE(engine.Find(kPopup), nullptr) << "the answer comes before the popup closes";
      answers.push_back(agreed);
    });
  }
  void TextServed(testing::FakeWebBackend::Answer answer) {
    backend->Script(app::ConstDefine::URL_Riyoukiyaku(), std::move(answer));
  }
  std::vector<bool> answers;
};

TEST_F(RiyoukiyakuTest, ConsentStoresTheNewVersionAndRefusalLeavesItAlone) {
  struct Case {
    std::string name;
    int newContractVerId;
    const char* button;
    int contractVerId;  // afterwards
    bool agreed;
  };
  // The player starts at version 3. Agreeing to 5 stores 5, agreeing with 0 on offer keeps 3, and
  // refusing 5 keeps 3 and leaves needDispKiyaku set.
  const std::vector<Case> cases = {
      {"agree to a new version", 5, "btnConsent", 5, true},
      {"agree without a new version", 0, "btnConsent", 3, true},
      {"refuse", 5, "btnDissent", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers.clear();
    app::GameData& data = app::GameData::Instance();
    data.contractVerId = 3;
    data.newContractVerId = c.newContractVerId;
    data.needDispKiyaku = true;
    TextServed(testing::FakeWebBackend::Ok("第1条 本規約は\n第2条 利用者は"));

    Open(true);
    // No frame has been stepped yet: opening alone has to raise the indicator and choose the sheet
    // and buttons.
    EXPECT_TRUE(indicator->show) << "the buttons are blocked while the text loads";
    EXPECT_TRUE(Shown(std::string(kPopup) + "/btnConsent"));
    EXPECT_TRUE(Shown(std::string(kPopup) + "/btnDissent"));
    EXPECT_FALSE(Shown(std::string(kPopup) + "/btnClose"));
    EXPECT_FALSE(Shown(std::string(kPopup) + "/sheetMenu"));
    StepFrames(3);
    EXPECT_FALSE(indicator->show);
    // The ordinary space in each line becomes U+00A0, while the line feed between the lines is
    // kept.
    EXPECT_EQ(TextAt(std::string(kPopup) + "/sheetConsent/Scroll/text"),
              "第1条\u00A0本規約は\n第2条\u00A0利用者は");

    Tap(std::string(kPopup) + "/" + c.button);
    EXPECT_THAT(answers, ElementsAre(c.agreed));
    EXPECT_EQ(data.contractVerId, c.contractVerId);
    EXPECT_EQ(data.needDispKiyaku, !c.agreed);
    if (c.agreed) {
      EXPECT_EQ(engine::Preferences::Instance().GetInt("contractVerId"), c.contractVerId);
    }
  }
}

TEST_F(RiyoukiyakuTest, ReadingModeHasOnlyTheCloseButtonWhichAnswersTrue) {
  TextServed(testing::FakeWebBackend::Ok("text"));
  Open(false);
  StepFrames(3);
  EXPECT_FALSE(Shown(std::string(kPopup) + "/btnConsent"));
  EXPECT_FALSE(Shown(std::string(kPopup) + "/btnDissent"));
  EXPECT_FALSE(Shown(std::string(kPopup) + "/sheetConsent"));
  EXPECT_EQ(TextAt(std::string(kPopup) + "/sheetMenu/Scroll/text"), "text");
  Tap(std::string(kPopup) + "/btnClose");
  EXPECT_THAT(answers, ElementsAre(true));
  EXPECT_TRUE(audio->IsPlaying(buttonSound));

  // The menu passes no callback.
  host->ShowRiyoukiyaku(false, nullptr);
  StepFrames(3);
  Tap(std::string(kPopup) + "/btnClose");
  // Finish has to close the popup even when there is no callback to call.
  EXPECT_EQ(engine.Find(kPopup), nullptr);
}

TEST_F(RiyoukiyakuTest, APopupTheAnswerOpensStaysOnTopWhenTheTermsClose) {
  TextServed(testing::FakeWebBackend::Ok("text"));
  host->ShowRiyoukiyaku(true, [this](bool) { host->ShowDialogOK("", "next"); });
  StepFrames(3);
  Tap(std::string(kPopup) + "/btnConsent");
  StepFrames(1);
  EXPECT_EQ(engine.Find(kPopup), nullptr);
  // The dialog is pushed while the terms are still open. Once they close, it must be the one popup
  // left and still be active.
  ASSERT_EQ(host->Stack().size(), 1u);
  EXPECT_TRUE(host->Stack().back()->Owner().ActiveInHierarchy());
}

TEST_F(RiyoukiyakuTest, AFailedDownloadIsARefusalOnceTheDialogIsDismissed) {
  // One reply is a network error, the other arrives with status 404 and a body. Both must take the
  // same path, and the body "missing" must not be shown as the terms.
  for (auto answer : {testing::FakeWebBackend::Fail(engine::WebError::kNetwork),
                      testing::FakeWebBackend::Status(404, "missing")}) {
    answers.clear();
    TextServed(answer);
    Open(true);
    StepFrames(3);
    EXPECT_FALSE(indicator->show);
    EXPECT_EQ(TextAt("Canvas/MenuPopup/DialogOK/Body"), app::ConstDefine::TXT_NetworkError);
    EXPECT_EQ(TextAt(std::string(kPopup) + "/sheetConsent/Scroll/text"), "");
    EXPECT_THAT(answers, IsEmpty());
    Tap("Canvas/MenuPopup/DialogOK/OK");
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(host->Stack().empty());
  }
}

TEST_F(RiyoukiyakuTest, ACoveredPopupFetchesTheTextAgainWhenShown) {
  TextServed(testing::FakeWebBackend::Ok("text", 3));
  Open(false);
  // The dialog covers the popup before the reply is in, so OnDisable drops the first request.
  // Dismissing the dialog sends another, which makes the two counted at the end.
  host->ShowDialogOK("", "above");
  StepFrames(2);
  EXPECT_FALSE(indicator->show) << "the dialog above can be used";
  Tap("Canvas/MenuPopup/DialogOK/OK");
  StepFrames(6);
  EXPECT_EQ(TextAt(std::string(kPopup) + "/sheetMenu/Scroll/text"), "text");
  EXPECT_EQ(SentTo("np_kiyaku").size(), 2u);
}

TEST_F(RiyoukiyakuTest, ClosingWhileTheTextLoadsReleasesTheIndicator) {
  TextServed(testing::FakeWebBackend::Never());
  Open(true);
  ASSERT_TRUE(indicator->show);
  // CloseAll does not go through Finish, so no answer is given, yet OnDisable still has to hide
  // the indicator and drop the request.
  host->CloseAll();
  StepFrames(2);
  EXPECT_FALSE(indicator->show);
  EXPECT_THAT(answers, IsEmpty());
  ASSERT_THAT(SentTo("np_kiyaku"), ElementsAre(app::ConstDefine::URL_Riyoukiyaku()));
  EXPECT_TRUE(backend->sent()[0].cancelled) << "the download is given up";
}

}  // namespace
}  // namespace dobon::home
