/*
 * Checks that ConstDefine reads its addresses and ad ids from the installed configuration at the
 * time of the call. Both tests start from the shared test configuration, and the second swaps in
 * its own text hosts.
 */
#include "app/const_define.h"

#include <gtest/gtest.h>

#include "app/app_config.h"
#include "testing/test_config.h"

namespace dobon::app {
namespace {

TEST(ConstDefineTest, AddressesComeFromTheConfiguration) {
  testing::UseTestConfig();
  EXPECT_EQ(ConstDefine::DOWNLOAD_TEXT_URL(), "https://localhost:8443/text");
  EXPECT_EQ(ConstDefine::URL_Riyoukiyaku(), "https://localhost:8443/text/np_kiyaku.txt");
  EXPECT_EQ(ConstDefine::MAIL_Support(), "support@example.invalid");
  EXPECT_EQ(ConstDefine::SUPPORT_MAILADDRESS(), "support@example.invalid");
  EXPECT_EQ(ConstDefine::URL_Twitter(), "https://example.invalid/social");
  EXPECT_EQ(ConstDefine::AdId("maioMediaId"), "test-maio-media");
  EXPECT_EQ(ConstDefine::AdId("unknown"), "");
}

TEST(ConstDefineTest, TextHostForms) {
  testing::UseTestConfig();
  // A copy, because Current refers to the very object that Install overwrites.
  AppConfig config = AppConfig::Current();
  struct Case {
    const char* host;
    const char* url;
  } cases[] = {
      {"http://127.0.0.1:9000/", "https://127.0.0.1:9000/np_kiyaku.txt"},  // never in the clear
      {"https://127.0.0.1:9000", "https://127.0.0.1:9000/np_kiyaku.txt"},
      {"text.example.invalid", "https://text.example.invalid/np_kiyaku.txt"},
      {"", ""},
  };
  for (const Case& c : cases) {
    config.textHost = c.host;
    AppConfig::Install(config);
    EXPECT_EQ(ConstDefine::URL_Riyoukiyaku(), c.url) << c.host;
  }
  // The configuration is global to the process, so it is put back for tests that run later.
  testing::UseTestConfig();
}

}  // namespace
}  // namespace dobon::app
