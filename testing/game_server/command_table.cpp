#include <array>

#include "testing/game_server/command.h"

namespace dobon::game_server {
namespace {

// Every command this server answers. To serve another one, write its handler (in the file of
// its group, declared in command.h) and add one line here.
constexpr std::array kCommands = {
    // Account, login and master data.
    CommandEntry{"createDeviceKey", Access::kAnyone, commands::CreateDeviceKey},
    CommandEntry{"createUser", Access::kDevice, commands::CreateUser},
    CommandEntry{"login", Access::kDeviceAndUser, commands::Login},
    CommandEntry{"getMasterData", Access::kToken, commands::GetMasterData},
    CommandEntry{"timeProc", Access::kToken, commands::TimeProc},
    // Match.
    CommandEntry{"beginSingleGame", Access::kToken, commands::BeginSingleGame},
    CommandEntry{"endSingleGame", Access::kToken, commands::EndSingleGame},
};

}  // namespace

std::span<const CommandEntry> CommandTable() {
  return kCommands;
}

const CommandEntry* FindCommand(std::string_view name) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace dobon::game_server
