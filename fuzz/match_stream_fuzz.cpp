// The byte stream of the match connection: reads of any size through frame cutting, the stream
// cipher and every message reader, each notice applied to the match state as the match scene
// applies it. Properties: the cards of the hands and the field stay distinct whatever the
// notices say, and every notice read writes back to the same notice.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/match_fuzz_support.h"
#include "match/frame_assembler.h"
#include "match/game.h"
#include "match/game_controller.h"
#include "match/match_message_parser.h"
#include "match/stream_cipher.h"
#include "testing/test_config.h"

namespace {

using namespace dobon;

struct Connection {
  match::StreamCipher cipher{app::AppConfig::Current().streamKeyPrefix};
  match::Game game;
  match::GameController controller;
  Connection() { controller.Init(nullptr, &game); }
};

// What the listener does with each message, without its screens.
void Handle(Connection& c, match::ByteBuffer& message) {
  const std::optional<std::string> name = c.cipher.GetCommand(message);
  if (!name) return;
  if (*name == "successAuthenticate") {
    c.cipher.InitCrypt(message);
  } else if (*name == "noticeMatchingComplete") {
    if (auto notice = match::ParseNoticeMatchingComplete(message))
      c.game.InitMultiPlay(*notice, "me");
  } else if (*name == "successOchimodori") {
    if (auto snapshot = match::ParseSuccessOchimodori(message)) {
      if (c.game.InitOchimodori(snapshot, "me"))
        c.controller.Ochimodori(c.game.ochimodoriDat.get());
    }
  } else if (*name == "noticeMatching") {
    match::ParseNoticeMatching(message);
  } else if (*name == "noticeError") {
    match::ParseNoticeError(message);
  } else {
    match::ParsedNotice parsed = match::ParseNoticeCommand(*name, message);
    if (parsed.outcome != match::ParsedNotice::Outcome::kNotice) return;
    fuzz::CheckWritesBack(*name, *parsed.command);
    c.game.noticeCommands.push_back(std::move(parsed.command));
  }
  fuzz::ApplyPending(c.game, c.controller);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dobon::testing::UseTestConfig();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  // The first byte shapes the reads: their sizes cycle through a pattern it picks.
  const std::uint8_t pattern = in.Byte();
  Connection connection;
  match::FrameAssembler frames;
  std::vector<match::ByteBuffer> messages;
  for (std::size_t read = 0; !in.empty(); ++read) {
    const std::size_t length = 1 + (pattern * (read + 1) * 2654435761u >> 7) % (1 + pattern);
    if (!frames.Append(in.Take(length), messages)) break;
    for (match::ByteBuffer& message : messages) Handle(connection, message);
    messages.clear();
  }
  return 0;
}
