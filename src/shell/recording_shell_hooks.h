#pragma once

// Test support: shell hooks that record what the run controller and the menu scene asked of
// the parts above them, installed while the object lives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/shell_hooks.h"
#include "testing/scoped_connection.h"

namespace dobon::shell {

class RecordingShellHooks : public ShellHooks {
 public:
  void StartMatching(OnCancelStart) override { calls.push_back("matching"); }
  void StartOchimodori() override { calls.push_back("rejoin"); }
  void DisconnectMatch() override { calls.push_back("disconnect"); }
  void LoadMemberVoice(std::int32_t memberId) override {
    calls.push_back("voices " + std::to_string(memberId));
  }
  void InitializeNotifications() override { calls.push_back("notifications"); }

  std::vector<std::string> calls;
};

using ScopedShellHooks = testing::ScopedConnection<ShellHooks, RecordingShellHooks>;

}  // namespace dobon::shell
