#pragma once

#include <memory>

namespace dobon::testing {

// Installs a test's implementation of an engine::Connection interface while it lives, and
// takes it away afterwards:
//   ScopedConnection<ShellHooks, RecordingShellHooks> hooks;   hooks->calls ...
template <class Interface, class Implementation>
class ScopedConnection {
 public:
  ScopedConnection() { Interface::Install(implementation_); }
  ~ScopedConnection() { Interface::Install(nullptr); }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;

  Implementation* operator->() { return implementation_.get(); }
  Implementation& operator*() { return *implementation_; }

 private:
  std::shared_ptr<Implementation> implementation_ = std::make_shared<Implementation>();
};

}  // namespace dobon::testing
