#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

// Names a listener added to an Event; empty when nothing was added.
struct ListenerId {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(ListenerId, ListenerId) = default;
};

// A list of listeners that a control raises (a button's click, a toggle's new value):
//   button->onClick.AddListener(this, [this] { OnOk(); });
// A listener added with a receiver is skipped, and then dropped, once the receiver is
// destroyed, so a click never reaches a screen that is gone. Invoke calls the listeners
// present when it starts, in the order they were added; one removed meanwhile is skipped.
// An exception from a listener goes to the caller of Invoke. Main thread only.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener fn) { return Add(nullptr, std::move(fn)); }
  ListenerId AddListener(const Object* receiver, Listener fn) {
    return receiver ? Add(receiver, std::move(fn)) : ListenerId{};
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(entries_, [&](const auto& e) {
      if (e->id != id.id) return false;
      e->removed = true;
      return true;
    });
  }
  void RemoveAllListeners() {
    for (const auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  // Listeners whose receiver is still alive.
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e->Live() ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    std::erase_if(entries_, [](const auto& e) { return !e->Live(); });
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->Live()) e->fn(args...);
    }
  }

 private:
  struct Entry {
    std::uint64_t id = 0;
    bool has_receiver = false;
    WeakRef<const Object> receiver;
    Listener fn;
    bool removed = false;
    bool Live() const { return !removed && (!has_receiver || receiver.Get() != nullptr); }
  };

  ListenerId Add(const Object* receiver, Listener fn) {
    if (!fn) return {};
    auto e = std::make_shared<Entry>();
    e->id = next_id_++;
    e->has_receiver = receiver != nullptr;
    e->receiver = receiver;
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
    return {entries_.back()->id};
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  std::uint64_t next_id_ = 1;
};

}  // namespace dobon::engine
