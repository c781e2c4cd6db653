/*
 * Checks ParseCommandLine through a wrapper that lets a case write its arguments as a braced list.
 * One test follows accepted arguments into the fields of CommandLine, along with the defaults an
 * empty list leaves; the other feeds in refused arguments and compares how the error text begins.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dobon::app_main {
namespace {

std::optional<CommandLine> Parse(std::vector<std::string_view> args, std::string* error) {
  return ParseCommandLine(args, error);
}

TEST(CommandLineTest, TakesEveryOption) {
  std::string error;
  // The frame count is 2^64 - 1, the largest one accepted; the refusals below include the number
  // one above it.
  auto c = Parse({"--config", "a.json", "--data-dir", "d", "--frames", "18446744073709551615",
                  "--unthrottled", "--link", "dobon://invite?inviteUserId=1"},
                 &error);
  // Ends the test here on a refusal, before `c` is dereferenced below, and prints the parser's
  // reason.
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->config, "a.json");
  EXPECT_EQ(c->data_dir, "d");
  EXPECT_EQ(c->frames, 18446744073709551615u);
  EXPECT_TRUE(c->unthrottled);
  EXPECT_FALSE(c->help);
  ASSERT_TRUE(Parse({"--help"}, &error));
  EXPECT_TRUE(Parse({"-h"}, &error)->help);
  EXPECT_EQ(Parse({}, &error)->frames, 0u) << "until closed";
  EXPECT_EQ(Parse({}, &error)->scene, "") << "the menu after the splash";
  EXPECT_EQ(Parse({"--scene", "cardchecker"}, &error)->scene, "Checker_Out");
  EXPECT_EQ(Parse({"--scene", "effectchecker"}, &error)->scene, "Checker_In");
}

TEST(CommandLineTest, RefusalsNameTheArgument) {
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frames", "-1"}, "--frames \"-1\" is not a whole number"},
      {{"--frames", "18446744073709551616"}, "--frames \"18446744073709551616\" is not"},
      {{"--frames", "0"}, "--frames \"0\" is not"},
      {{"--frames", "+5"}, "--frames \"+5\" is not"},
      {{"--frames", "5x"}, "--frames \"5x\" is not"},
      {{"--frames", ""}, "--frames \"\" is not"},
      {{"--frames"}, "--frames needs a value"},
      {{"--config", ""}, "--config needs a name, not an empty value"},
      {{"--data-dir", ""}, "--data-dir needs a name, not an empty value"},
      {{"--config"}, "--config needs a value"},
      {{"--link", ""}, "--link \"\" is not a link"},
      {{"--frames", "2", "--fast"}, "unknown argument \"--fast\""},
      {{"--scene", "menu"}, "--scene \"menu\" is not cardchecker or effectchecker"},
      {{"--scene"}, "--scene needs a value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error)) << c.error;
    // Compares only as many characters as the case spells out, so "--frames \"0\" is not" leaves
    // the rest of the message free to change. A message shorter than that still fails.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
}

}  // namespace
}  // namespace dobon::app_main
