#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/dropdown.h"

namespace dobon::checker {

// Option texts mapped to what they stand for, in the order they were added. A text is taken
// once: a repeat is skipped, so two records that would read the same never replace each other.
template <class T>
class OrderedOptions {
 public:
  // False, and nothing added, when the text is there already.
  bool Insert(const std::string& text, T value) {
    if (!index_.emplace(text, entries_.size()).second) return false;
    entries_.emplace_back(text, std::move(value));
    return true;
  }
  bool Contains(const std::string& text) const { return index_.contains(text); }
  // The value under the text; null when there is none.
  const T* Find(const std::string& text) const {
    const auto found = index_.find(text);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<std::pair<std::string, T>>& Entries() const { return entries_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    texts.reserve(entries_.size());
    for (const auto& [text, value] : entries_) texts.push_back(text);
    return texts;
  }
  std::vector<T> Values() const {
    std::vector<T> values;
    values.reserve(entries_.size());
    for (const auto& [text, value] : entries_) values.push_back(value);
    return values;
  }

 private:
  std::vector<std::pair<std::string, T>> entries_;
  std::map<std::string, std::size_t> index_;
};

// The text of the drop-down's chosen option; empty when it has none.
inline std::string ChosenText(const engine::Dropdown& list) {
  const auto& options = list.Options();
  const int value = list.Value();
  if (value < 0 || static_cast<std::size_t>(value) >= options.size()) return {};
  return options[static_cast<std::size_t>(value)].text;
}

// The position `step` away from the drop-down's choice when it lies among the options; -1
// otherwise.
inline int StepInside(const engine::Dropdown& list, int from, int step) {
  const int next = from + step;
  if (next < 0 || static_cast<std::size_t>(next) >= list.Options().size()) return -1;
  return next;
}

}  // namespace dobon::checker
