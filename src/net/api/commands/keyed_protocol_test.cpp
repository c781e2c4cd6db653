/*
 * Checks commands sent by name through Client::SendKeyed: the order and types of their keys, the
 * login check, and the refusal of a request that cannot be built.
 */
#include "net/api/commands/keyed_protocol.h"

#include "net/api/commands/command_test_fixture.h"

namespace dobon::testing {
namespace {

using KeyedCommandTest = CommandTest;

TEST_F(KeyedCommandTest, KeysFollowTheCommonOnesInOrderAndTheLoginCheckHolds) {
  Answer("someCommand", R"({"resultCode":0})");
  ASSERT_TRUE(client_->SendKeyed(
      "someCommand", Client::LoginCheck::kRequired, Record(),
      {{"zeta", 1}, {"alpha", "text"}, {"flag", true}, {"big", std::int64_t{1} << 40}}));
  const auto outcome = Run();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->result, R::SUCCESS);
  // The keys are deliberately unsorted, so sorting them would fail here; 1 << 40 shows that a
  // value beyond 32 bits arrives whole.
  EXPECT_EQ(SentOwnKeys("someCommand"),
            R"({"zeta":1,"alpha":"text","flag":true,"big":1099511627776})");

  LogOut();
  EXPECT_FALSE(client_->SendKeyed("someCommand", Client::LoginCheck::kRequired, Record()));
  EXPECT_TRUE(client_->SendKeyed("someCommand", Client::LoginCheck::kExempt, Record()));
  // A key given twice cannot be built: nothing is queued.
  EXPECT_FALSE(
      client_->SendKeyed("someCommand", Client::LoginCheck::kExempt, Record(), {{"token", 1}}));
  // Only the exempt command was queued; neither refused call left anything behind.
  EXPECT_EQ(client_->QueuedCount(), 1u);
}

}  // namespace
}  // namespace dobon::testing
