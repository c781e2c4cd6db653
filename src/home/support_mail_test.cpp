/*
 * Checks the support form at two levels. Some tests call the static body builder directly and
 * compare its wording; the others open the popup, tap its parts and look at the address handed to
 * the fake browser. The fixture comes from ServiceScreenTest, with a fixed device model added so
 * that the device lines can be predicted.
 */
#include "home/support_mail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/const_define.h"
#include "app/utility.h"
#include "home/terms_support_news_test_fixture.h"

namespace dobon::home {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The popup's path in the scene; finding nothing there is how the tests tell that it has closed.
constexpr const char* kPopup = "Canvas/MenuPopup/Support";

class SupportTest : public ServiceScreenTest {
 protected:
  SupportTest() { platform.deviceIds->device_model = "Pixel 7"; }
};

TEST_F(SupportTest, TheBodyEndsWithTheFormOfTheInquiryType) {
  struct Case {
    int type;
    std::string typeText;
    std::string ending;
  };
  const std::string contents = "＜お問い合わせ内容＞\n";
  // Types 1 and 2 end with their own forms, 0 and 3 with the bare heading. 9 lies outside the
  // known types and takes the unknown label, also without a form.
  const std::vector<Case> cases = {
      {0, "ご意見・ご要望", contents},
      {1, "ゲーム進行に関する不具合・お問い合わせ",
       contents + "発生日時：    年 月  日 時  分\n発生内容：\n"},
      {2, "課金に関する不具合・お問い合わせ",
       contents + "購入日時：    年 月  日 時  分\n購入商品：\n購入金額：\n領収書情報：\n"
                  "調査に必要となりますのでご記入下さい\n"},
      {3, "その他のお問い合わせ", contents},
      {9, "不明", contents},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string body = Support::MailBody(c.type, false);
    EXPECT_THAT(body, HasSubstr("\nお問い合わせ種別：" + c.typeText + "\n"));
    // Matching from the dashed line to the very end means that a form line added to the wrong type
    // fails, not just a missing one.
    EXPECT_THAT(body, EndsWith(std::string(80, '-') + "\n\n" + c.ending));
  }
}

TEST_F(SupportTest, TheBodyCarriesThePublicIdAndDeviceButNoCredentials) {
  const std::string body = Support::MailBody(0, true);
  EXPECT_THAT(body, ::testing::StartsWith("※以下は削除しないで下さい \n\nUserId：pub-7\n"));
  // Passing true writes that no reply is needed, false that one is; the device lines follow
  // directly after.
  EXPECT_THAT(body, HasSubstr("\n返信：不要\nアプリバージョン   ：1.0.0\nDevice   : Pixel 7\n"));
  EXPECT_THAT(Support::MailBody(0, false), HasSubstr("\n返信：必要\n"));
  // The comparison uses the values held in the game data, not literals, so it follows whatever
  // credentials the fixture sets.
  const app::GameData& data = app::GameData::Instance();
  EXPECT_THAT(body, Not(HasSubstr(data.token)));
  EXPECT_THAT(body, Not(HasSubstr(data.deviceKey)));
}

TEST_F(SupportTest, SendingClosesAndOpensTheMailWithTheChosenTypeAndReply) {
  host->ShowSupport();
  Tap(std::string(kPopup) + "/types/type2");
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  // This turns the toggle on, which is why the expected body below is MailBody(2, true).
  Tap(std::string(kPopup) + "/toggleReply");
  Tap(std::string(kPopup) + "/btnSend");
  EXPECT_EQ(engine.Find(kPopup), nullptr);
  ASSERT_EQ(platform.browser->opened.size(), 1u);
  // The expected body comes from MailBody itself, so this checks the handover and the escaping;
  // the wording is covered by the tests above.
  EXPECT_EQ(platform.browser->opened[0],
            "mailto:" + app::ConstDefine::MAIL_Support() + "?subject=" +
                app::Utility::EscapeUriData("NOVAPARADE Velvet Harbor【お問い合わせ】") +
                "&body=" + app::Utility::EscapeUriData(Support::MailBody(2, true)));
}

TEST_F(SupportTest, SelectingTheCurrentTypeAgainIsSilentAndCloseSendsNothing) {
  host->ShowSupport();
  auto* support = engine.Find(kPopup)->GetComponent<Support>();
  // Type 0 is the form's initial choice, so tapping it changes nothing and must stay silent.
  Tap(std::string(kPopup) + "/types/type0");
  support->OnInquiryTypeSelect(0);  // the choice itself ignores the current type too
  EXPECT_FALSE(audio->IsPlaying(buttonSound));
  EXPECT_EQ(support->InquiryType, 0);
  // A real change does play the sound, which shows that the silence before was not a sound that
  // never works.
  Tap(std::string(kPopup) + "/types/type3");
  EXPECT_EQ(support->InquiryType, 3);
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  Tap(std::string(kPopup) + "/btnClose");
  EXPECT_EQ(engine.Find(kPopup), nullptr);
  EXPECT_THAT(platform.browser->opened, IsEmpty());
}

}  // namespace
}  // namespace dobon::home
