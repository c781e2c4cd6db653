// The rejoin snapshot: its reader, the match state it starts and the silent replay of its
// notices, then the notice it hands over. Property: the cards stay distinct throughout.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/match_fuzz_support.h"
#include "match/game.h"
#include "match/game_controller.h"
#include "match/match_message_parser.h"
#include "testing/test_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dobon::testing::UseTestConfig();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dobon;
  match::ByteBuffer payload(std::vector<std::uint8_t>(data, data + size));
  std::shared_ptr<match::SuccessOchimodori> snapshot = match::ParseSuccessOchimodori(payload);
  if (!snapshot) return 0;
  FUZZ_CHECK(snapshot->noticeMatchingComplete != nullptr);
  FUZZ_CHECK(snapshot->remainChoukoTime >= 0.0f);
  for (const auto& notice : snapshot->commandList) FUZZ_CHECK(notice && notice->IsSequenced());
  match::Game game;
  match::GameController controller;
  controller.Init(nullptr, &game);
  if (!game.InitOchimodori(snapshot, "me")) return 0;
  if (controller.Ochimodori(game.ochimodoriDat.get())) {
    FUZZ_CHECK(game.timeLong >= 0.0f);
    fuzz::CheckCardsDistinct(game);
    fuzz::ApplyPending(game, controller);
  }
  return 0;
}
