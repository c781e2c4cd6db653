/*
 * Checks that the desktop login fails and the desktop logout succeeds, both a frame after the
 * request. The tests count or hold the answers in local variables, look at them before a frame has
 * run, then step the engine and look again.
 */
#include "platform/line_login.h"

#include <gtest/gtest.h>

#include <optional>

#include "testing/engine_fixture.h"

namespace dobon::platform {
namespace {

class DesktopLineLoginTest : public testing::EngineFixture {
 protected:
  DesktopLineLogin line_;
};

TEST_F(DesktopLineLoginTest, LoginFailsOnTheNextFrameWithoutAToken) {
  EXPECT_EQ(LineLogin::DefaultScopes(), (std::vector<std::string>{"profile", "openid"}));
  std::optional<LineLogin::LoginAnswer> answer;
  int answers = 0;
  line_.Login(LineLogin::DefaultScopes(), [&](const LineLogin::LoginAnswer& a) {
    ++answers;
    answer = a;
  });
  // Still zero right after the call: an answer given inside Login would be caught here.
  EXPECT_EQ(answers, 0);
  // One frame delivers the answer; the second would raise the count to 2 if it were delivered
  // again.
  StepFrames(2);
  ASSERT_EQ(answers, 1);
  EXPECT_FALSE(answer->succeeded);
  EXPECT_TRUE(answer->accessToken.empty());
  EXPECT_FALSE(answer->errorMessage.empty());
}

TEST_F(DesktopLineLoginTest, LogoutSucceedsOnTheNextFrame) {
  std::optional<LineLogin::LogoutAnswer> answer;
  line_.Logout([&](const LineLogin::LogoutAnswer& a) { answer = a; });
  EXPECT_FALSE(answer.has_value());
  StepFrames(1);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->succeeded);
  // Calls without a callback are harmless.
  line_.Login(LineLogin::DefaultScopes(), nullptr);
  // Both calls return before anything is queued, so the next frame has no empty function to call.
  line_.Logout(nullptr);
  StepFrames(1);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace dobon::platform
