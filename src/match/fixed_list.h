#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <type_traits>

namespace dobon::match {

// A list with its storage inline. Hands, draws and seat lists are small and bounded (a deck
// holds 52 cards, a match four seats), so moves never touch the heap. In a long list only the
// slots in use are ever written, read or copied: a new list costs nothing however large its
// capacity. A list of a few words (a seat list) is zeroed when made and copied whole.
template <typename T, std::size_t N>
class FixedList {
 public:
  FixedList() { ClearSmall(); }
  FixedList(const FixedList& other) : size_(other.size_) { CopyFrom(other); }
  FixedList& operator=(const FixedList& other) {
    if (this != &other) {
      size_ = other.size_;
      CopyFrom(other);
    }
    return *this;
  }
  FixedList(std::initializer_list<T> values) {
    ClearSmall();
    for (const T& v : values) push_back(v);
  }
  // Keeps the first N values when there are more.
  explicit FixedList(std::span<const T> values) : size_(std::min(values.size(), N)) {
    ClearSmall();
    std::copy_n(values.begin(), size_, begin());
  }

  static constexpr std::size_t capacity() { return N; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == N; }
  void clear() { size_ = 0; }

  // Returns false (and keeps the list) when it is full.
  bool push_back(const T& value) {
    if (size_ == N) return false;
    items_[size_++] = value;
    return true;
  }
  void pop_back() {
    if (size_ > 0) --size_;
  }
  // Removes the first occurrence; false when absent.
  bool erase_first(const T& value) {
    for (std::size_t i = 0; i < size_; ++i) {
      if (items_[i] == value) {
        std::copy(items_.begin() + i + 1, items_.begin() + size_, items_.begin() + i);
        --size_;
        return true;
      }
    }
    return false;
  }
  // Places the value at position i (at most size()), moving the rest back; false when full.
  bool insert_at(std::size_t i, const T& value) {
    if (size_ == N || i > size_) return false;
    std::copy_backward(begin() + i, end(), end() + 1);
    items_[i] = value;
    ++size_;
    return true;
  }
  void erase_at(std::size_t i) {
    if (i >= size_) return;
    std::copy(begin() + i + 1, end(), begin() + i);
    --size_;
  }
  bool contains(const T& value) const { return std::find(begin(), end(), value) != end(); }

  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T& front() { return items_[0]; }
  const T& front() const { return items_[0]; }
  T& back() { return items_[size_ - 1]; }
  const T& back() const { return items_[size_ - 1]; }

  T* begin() { return items_.data(); }
  T* end() { return items_.data() + size_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  std::span<const T> span() const { return {items_.data(), size_}; }

  friend bool operator==(const FixedList& a, const FixedList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // A small list of plain values is copied whole, slots past its size too (zeroed when it is
  // made): a fixed copy of a few words costs less than a call to copy just the slots in use.
  static constexpr bool kCopiedWhole = std::is_trivially_copyable_v<T> && sizeof(T) * N <= 32;
  void ClearSmall() {
    if constexpr (kCopiedWhole) items_ = {};
  }
  void CopyFrom(const FixedList& other) {
    if constexpr (kCopiedWhole) {
      std::memcpy(items_.data(), other.items_.data(), sizeof(items_));
    } else {
      std::copy(other.begin(), other.end(), begin());
    }
  }

  // Left uninitialised past size_ (for plain values in a long list), so a list is cheap to make.
  std::array<T, N> items_;
  std::size_t size_ = 0;
};

// Any list of card ids fits: there are 52 cards.
using CardList = FixedList<int32_t, 52>;
using SeatList = FixedList<int32_t, 4>;

}  // namespace dobon::match
