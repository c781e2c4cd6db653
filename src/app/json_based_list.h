#pragma once

// A named list of records. The name is the list's JSON key in server answers and, for a master
// table, the name of its cache file.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/json_based.h"
#include "app/utility.h"
#include "engine/data_folder.h"
#include "engine/json_text.h"

namespace dobon::app {

class IJsonBasedObjectList {
 public:
  virtual ~IJsonBasedObjectList() = default;
  virtual const std::string& Name() const = 0;
  // Takes an object that holds the list's name as a key, or the array itself; nullptr is none.
  virtual bool ParseJSON(const json::value* jo) = 0;
  // Reads the list's cache file in `folder`; false when it is missing, undecipherable, not
  // JSON or not a list.
  virtual bool Load(const std::string& folder) = 0;
  bool Load() { return Load(engine::DataFolder::Path()); }
  // Writes the JSON of the last successful parse or load, encrypted, to `folder`/Name().
  virtual void Save(const std::string& folder) const = 0;
  // The JSON of the last successful parse or load; none before. Never changed in place, so a
  // worker may hold it while the list is parsed again.
  virtual std::shared_ptr<const json::value> joList() const = 0;
};

template <JsonRecord T>
class JSonBasedList : public IJsonBasedObjectList {
 public:
  using Record = T;
  using Ptr = std::shared_ptr<T>;

  explicit JSonBasedList(std::string name) : name_(std::move(name)) {}

  using IJsonBasedObjectList::Load;

  const std::string& Name() const override { return name_; }
  std::shared_ptr<const json::value> joList() const override { return joList_; }

  bool ParseJSON(const json::value* jo) override {
    const json::value* taken = Take(jo);
    if (taken == nullptr || !taken->is_array()) return false;
    return Apply(json::value(*taken));
  }
  bool ParseJSON(const json::value& jo) { return ParseJSON(&jo); }

  bool Load(const std::string& folder) override {
    std::optional<std::string> text = Utility::LoadCFile(FilePath(folder), true);
    if (!text) return false;
    json::error_code ec;
    json::value parsed = json::parse(*text, ec);
    if (ec) return false;
    const json::value* taken = Take(&parsed);
    if (taken == nullptr || !taken->is_array()) return false;
    if (taken != &parsed) return Apply(json::value(*taken));
    return Apply(std::move(parsed));
  }

  void Save(const std::string& folder) const override {
    if (joList_) Utility::SaveCFile(FilePath(folder), engine::SerializeReadable(*joList_), true);
  }

  // The records, in the order of the JSON array.
  const std::vector<Ptr>& Items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const Ptr& operator[](std::size_t i) const { return items_[i]; }
  // The record at position `i`, or none outside the list.
  Ptr At(std::ptrdiff_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) return nullptr;
    return items_[static_cast<std::size_t>(i)];
  }
  void Add(Ptr record) { items_.push_back(std::move(record)); }
  void Clear() { items_.clear(); }

  // The first record, in list order, that satisfies `pred`, or none.
  template <class Pred>
  Ptr FindFirst(Pred pred) const {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Ptr& p) { return pred(*p); });
    return it == items_.end() ? nullptr : *it;
  }
  // `field` may be a member of a base of T.
  template <class Field, class Key>
  Ptr FindBy(Field field, const Key& key) const {
    return FindFirst([&](const T& r) { return std::invoke(field, r) == key; });
  }

 protected:
  // The member under the list's name when `jo` is an object holding it, else `jo` itself.
  const json::value* Take(const json::value* jo) const {
    if (jo == nullptr) return nullptr;
    if (const json::object* o = jo->if_object()) {
      if (const json::value* member = o->if_contains(name_)) return member;
    }
    return jo;
  }
  std::vector<Ptr>& MutableItems() { return items_; }

 private:
  std::string FilePath(const std::string& folder) const {
    return (std::filesystem::path(folder) / name_).string();
  }

  // Every element becomes a record, whatever its own parse answers. The records are swapped in
  // only once all are made. A number that is not finite is a read error of its record, and
  // leaves the kept JSON as null, so that the cache file written from it reads back.
  bool Apply(json::value tree) {
    try {
      const json::array& array = tree.get_array();
      std::vector<Ptr> fresh;
      fresh.reserve(array.size());
      for (const json::value& element : array) {
        auto record = std::make_shared<T>();
        record->ParseJSON(element);
        fresh.push_back(std::move(record));
      }
      NullNonFiniteNumbers(tree);
      items_.swap(fresh);
      joList_ = std::make_shared<const json::value>(std::move(tree));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  std::string name_;
  std::shared_ptr<const json::value> joList_;
  std::vector<Ptr> items_;
};

// A list whose name is fixed by its type.
template <std::size_t N>
struct ListName {
  constexpr ListName(const char (&text)[N]) { std::copy_n(text, N, value); }
  char value[N];
};

template <JsonRecord T, ListName Name>
class NamedList : public JSonBasedList<T> {
 public:
  static constexpr std::string_view kName{Name.value, sizeof(Name.value) - 1};
  NamedList() : JSonBasedList<T>(std::string(kName)) {}
};

}  // namespace dobon::app
