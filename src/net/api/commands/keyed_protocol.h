#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "net/api/protocol.h"

namespace dobon::api {

// One request key and its value, as a command method lists them.
using RequestKey = std::pair<std::string_view, json::value>;

// A command whose request is the common one followed by keys of its own, in the order given,
// and whose answer has no keys of its own (its effect comes through the common answer). Most
// commands are of this kind; they need no class of their own (Client::SendKeyed).
class KeyedProtocol : public Protocol {
 public:
  explicit KeyedProtocol(std::string commandName) : Protocol(std::move(commandName)) {}

  bool Create(std::initializer_list<RequestKey> keys) {
    if (!Protocol::Create()) return false;
    for (const auto& [key, value] : keys) {
      if (!Add(key, value)) return false;
    }
    return true;
  }
};

}  // namespace dobon::api
