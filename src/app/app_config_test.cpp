/*
 * Checks what AppConfig accepts and the reason it gives for each refusal. Most cases start from
 * one good configuration and change a single key through With, so a refusal can be traced to that
 * key. The file tests write into a temporary folder and go through LoadFile; none of the tests
 * installs a configuration.
 */
#include "app/app_config.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/temp_data_folder.h"

namespace dobon::app {
namespace {

namespace json = boost::json;

// Holds the five required keys, an ad id and an empty optional caFile. textHost and the share
// hosts are left out so that their defaults can be checked.
const char* const kGood = R"({"gameServerHost":"localhost:8443/dobon","passPhraseServer":"p1",
  "passPhraseFile":"p2","cipherIv":"0123456789abcdef","streamKeyPrefix":"ts",
  "adIds":{"maioMediaId":"m"},"caFile":""})";

// The good configuration with one key set to a value (given as JSON), or removed.
std::string With(const char* key, const char* value) {
  // A null `value` pointer removes the key; the text "null" would instead store a JSON null. Texts
  // need their own quotes, as in "\"short\"", because the value is parsed as JSON.
  json::object o = json::parse(kGood).as_object();
  if (value == nullptr) {
    o.erase(key);
  } else {
    o[key] = json::parse(value);
  }
  return json::serialize(o);
}

TEST(AppConfigTest, ReadsAGoodConfiguration) {
  std::string error;
  auto c = AppConfig::Parse(kGood, &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->gameServerHost, "localhost:8443/dobon");
  EXPECT_EQ(c->adIds.at("maioMediaId"), "m");
  EXPECT_TRUE(c->textHost.empty());
  EXPECT_EQ(c->shareHostTwitter, "https://twitter.com");  // the web share pages by default
  EXPECT_EQ(c->shareHostLine, "https://line.me");
  // Passes no `error`, which also covers the default null pointer.
  auto set = AppConfig::Parse(With("shareHostTwitter", "\"https://share.example.invalid\""));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->shareHostTwitter, "https://share.example.invalid");
}

TEST(AppConfigTest, RefusalsNameWhatIsWrong) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Each row breaks one thing, since parsing stops at the first problem and a second one would go
  // unseen.
  const Case cases[] = {
      {"{\"gameServerHost\":\n  \"x\",,}", "not valid JSON: "},
      {"[1]", "not a JSON object"},
      {With("gameServerHost", nullptr), "missing \"gameServerHost\""},
      {With("gameServerHost", "\"\""), "\"gameServerHost\" is empty"},
      {With("passPhraseServer", "\"\""), "\"passPhraseServer\" is empty"},
      {With("passPhraseFile", "7"), "\"passPhraseFile\" is not a text"},
      {With("streamKeyPrefix", "\"\""), "\"streamKeyPrefix\" is empty"},
      {With("adIds", "\"maio\""), "\"adIds\" is not an object"},
      {With("adIds", "{\"maioZoneId\":3}"), "\"adIds\" member \"maioZoneId\" is not a text"},
      {With("caFile", "[]"), "\"caFile\" is not a text"},
      {With("cipherIv", "\"short\""), "\"cipherIv\" must be 16 characters"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AppConfig::Parse(c.text, &error)) << c.text;
    // Compares just the start of the message: after "not valid JSON: " come the parser's own words
    // and the position.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
  }
  std::string error;
  AppConfig::Parse("{\"gameServerHost\":\n  \"x\",,}", &error);
  // The second line is two spaces, "x" in quotes and two commas; the second comma, where a key
  // should stand, is its seventh byte.
  EXPECT_NE(error.find("line 2, column 7"), std::string::npos) << error;
  EXPECT_TRUE(AppConfig::Parse(With("textHost", "\"\"")));  // optional values may be empty
}

TEST(AppConfigTest, ReadsOnlyRegularFilesOfASaneSize) {
  testing::TempDataFolder folder;
  const std::filesystem::path good = folder.path() / "good.json";
  // The temporary stream closes at the end of the statement, so the content is on disk before
  // LoadFile opens it.
  std::ofstream(good) << kGood;
  const std::filesystem::path big = folder.path() / "big.json";
  // 2 MiB of spaces, twice the 1 MiB limit. The expected reason is the size, not a JSON error.
  std::ofstream(big) << std::string(2u << 20, ' ');
  struct Case {
    std::string path;
    std::string error;
  };
  // /dev/zero has no end, so the kind of file has to be checked before its content is read.
  const Case cases[] = {
      {folder.path().string(), "is a directory, not a file"},
      {"/dev/zero", "is not a regular file"},
      {(folder.path() / "none.json").string(), "no such file"},
      {big.string(), "is larger than"},
      {"", "no file named"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AppConfig::LoadFile(c.path, &error)) << c.path;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.path;
  }
  EXPECT_TRUE(AppConfig::LoadFile(good.string()));
}

}  // namespace
}  // namespace dobon::app
