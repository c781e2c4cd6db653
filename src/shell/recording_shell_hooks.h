#pragma once

// Test support: shell hooks that record what the run controller and the menu scene asked of
// the parts above them, installed while the object lives.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/shell_hooks.h"
#include "testing/scoped_connection.h"

namespace dobon::shell {

class RecordingShellHooks : public ShellHooks {
 public:
  void StartMatching(OnCancelStart onCancel) override {
    calls.push_back("matching");
    onCancelStart = std::move(onCancel);
  }
  void StartOchimodori() override { calls.push_back("rejoin"); }
  void DisconnectMatch() override { calls.push_back("disconnect"); }
  void LoadMemberVoice(std::int32_t memberId) override {
    calls.push_back("voices " + std::to_string(memberId));
  }
  void InitializeNotifications() override { calls.push_back("notifications"); }

  std::vector<std::string> calls;
  OnCancelStart onCancelStart;  // the last matching's
};

using ScopedShellHooks = testing::ScopedConnection<ShellHooks, RecordingShellHooks>;

}  // namespace dobon::shell
