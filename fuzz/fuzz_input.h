#pragma once

// Helpers shared by the fuzz targets: slicing the input into values, and checks of the
// properties a target asserts, which abort so that the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace dobon::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ == size_; }
  std::size_t left() const { return size_ - at_; }
  std::uint8_t Byte() { return empty() ? 0 : data_[at_++]; }
  bool Bool() { return (Byte() & 1) != 0; }
  // Up to `n` bytes, fewer at the end.
  std::span<const std::uint8_t> Take(std::size_t n) {
    n = n < left() ? n : left();
    std::span<const std::uint8_t> out(data_ + at_, n);
    at_ += n;
    return out;
  }
  std::string_view TakeText(std::size_t n) {
    std::span<const std::uint8_t> bytes = Take(n);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
  std::string_view Rest() { return TakeText(left()); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
  std::abort();
}

}  // namespace dobon::fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::dobon::fuzz::Fail(#condition, __FILE__, __LINE__))
