// The reference game server's request reader: a POST to any command page with any body, as its
// listener hands it over. The first byte picks the command and says whether the rest is the
// body as it comes from the network or a JSON request that is enciphered first (then, when it
// is an object, with a signed-in player's common keys wherever it leaves them out, so the
// commands behind the sign-in are reached too). Properties: an answer of 200 deciphers to a JSON
// object with a result code; anything else is a client or server error status.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"
#include "fuzz/fuzz_input.h"
#include "testing/game_server/command.h"
#include "testing/test_config.h"
#include "testing/test_game_server.h"

namespace {

using namespace dobon;
namespace json = boost::json;

std::unique_ptr<dobon::testing::TestGameServer> server;
json::object common;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dobon::testing::UseTestConfig();
  server = std::make_unique<dobon::testing::TestGameServer>(5);
  (*server)->WithStore([](game_server::Store& store) {
    const std::string device = store.CreateDevice("fuzz-device", "2026-01-01 00:00:00");
    const std::int64_t userId =
        store.CreateUser(device, "fuzz", "fuzz", (*server)->catalogue(), "2026-01-01 00:00:00");
    common = {{"userId", userId},    {"encryptUserId", store.UserText(userId, "public_id")},
              {"deviceKey", device}, {"token", store.IssueToken(userId)},
              {"appVer", "1.0.0"},   {"osType", 2},
              {"osVer", "fuzz"},     {"masterVerList", json::array()}};
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const std::uint8_t selector = in.Byte();
  const std::string_view rest = in.Rest();
  const auto commands = game_server::CommandTable();
  const std::string command(commands[(selector >> 1) % commands.size()].name);
  const std::string& phrase = app::AppConfig::Current().passPhraseServer;
  std::string body(rest);
  if ((selector & 1) == 0) {
    boost::system::error_code error;
    json::value request = json::parse(rest, error);
    if (!error && request.is_object()) {
      for (const auto& [key, value] : common)
        if (!request.get_object().contains(key)) request.get_object()[key] = value;
    }
    std::optional<std::string> sealed =
        app::RijndaelCrypt(phrase).Encrypt(error ? std::string(rest) : json::serialize(request));
    FUZZ_CHECK(sealed.has_value());
    body = std::move(*sealed);
  }
  const game_server::HttpsListener::Response response = (*server)->Handle(
      {"POST", "/npn/" + command + ".twl", "application-novaparade/json", std::move(body), ""});
  if (response.status != 200) {
    FUZZ_CHECK(response.status >= 400 && response.status < 600);
    return 0;
  }
  std::optional<std::string> text;
  try {
    text = app::RijndaelCrypt(phrase).Decrypt(response.body);
  } catch (const app::CryptError&) {
  }
  FUZZ_CHECK(text.has_value());
  boost::system::error_code error;
  const json::value answer = json::parse(*text, error);
  FUZZ_CHECK(!error && answer.is_object() && answer.get_object().contains("resultCode"));
  return 0;
}
