/*
 * Runs the store against a browser that records what it is asked to open, so a refusal shows in
 * the result and in the record.
 */
#include "platform/app_store.h"

#include <gtest/gtest.h>

#include "testing/recording_platform.h"

namespace dobon::platform {
namespace {

TEST(DesktopAppStoreTest, OpensTheStoreWebPageOfAValidAppIdOnly) {
  auto browser = std::make_shared<testing::RecordingBrowser>();
  DesktopAppStore store(browser);
  EXPECT_TRUE(store.OpenStorePage("com.example.dobon_game2"));
  EXPECT_EQ(browser->opened,
            std::vector<std::string>{
                "https://play.google.com/store/apps/details?id=com.example.dobon_game2"});

  // Misplaced dots, a name starting with a digit, and characters such as '&' or '#' that would
  // change the address's meaning.
  const char* refused[] = {"",      "com.",      ".com",      "com..example", "com.1example",
                           "com/x", "com.x&y=z", "com.x#top", "com x",        "com.exämple"};
  for (const char* id : refused) {
    EXPECT_FALSE(store.OpenStorePage(id)) << id;
  }
  // Still only the valid id's address: no refused one got as far as the browser.
  EXPECT_EQ(browser->opened.size(), 1u);
  EXPECT_TRUE(DesktopAppStore::IsAppId("a"));
  EXPECT_TRUE(DesktopAppStore::IsAppId("jp.co.Example.Game_1"));
}

}  // namespace
}  // namespace dobon::platform
