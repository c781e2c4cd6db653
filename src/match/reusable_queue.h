#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace dobon::match {

// A first-in first-out list that keeps its storage: emptied, it takes the next items into the
// same memory, so a match played after another allocates nothing for it. Items sit in one
// vector from `head_` on; the used-up front is reclaimed once it is at least half the vector.
template <typename T>
class ReusableQueue {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  bool empty() const { return head_ == items_.size(); }
  std::size_t size() const { return items_.size() - head_; }

  T& front() { return items_[head_]; }
  const T& front() const { return items_[head_]; }
  T& back() { return items_.back(); }
  const T& back() const { return items_.back(); }
  T& operator[](std::size_t i) { return items_[head_ + i]; }
  const T& operator[](std::size_t i) const { return items_[head_ + i]; }

  iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return items_.end(); }

  void push_back(T item) {
    Reclaim();
    items_.push_back(std::move(item));
  }
  void push_front(T item) {
    if (head_ > 0) {
      items_[--head_] = std::move(item);
    } else {
      items_.insert(items_.begin(), std::move(item));
    }
  }
  // Drops the first item.
  void pop_front() {
    items_[head_++] = T();
    if (head_ == items_.size()) clear();
  }
  // Takes one item out of the middle; gives the position after it.
  iterator erase(iterator at) {
    iterator next = items_.erase(at);
    if (empty()) {
      clear();
      return end();
    }
    return next;
  }
  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  void Reclaim() {
    if (head_ > 0 && head_ * 2 >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }

  std::vector<T> items_;
  std::size_t head_ = 0;
};

}  // namespace dobon::match
