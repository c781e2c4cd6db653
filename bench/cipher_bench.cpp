// Throughput of the text cipher next to the same work done with OpenSSL alone (EVP for the
// key digest and AES-128-CBC, EVP_EncodeBlock / EVP_DecodeBlock for the Base64 text), so that
// the ratio is the cost of our layer.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "app/rijndael_crypt.h"
#include "bare_openssl.h"

namespace {

constexpr std::string_view kPass = "TestPassPhrase0123456789ABCDEFGHIJ";
// Must hold at least 16 characters: EVP reads one AES block from the bare pointer and is given no
// length.
constexpr const char* kIv = "0123456789abcdef";

// Cycles through a to z, so a given size always yields the same text and both sides of a
// comparison work on equal input.
std::string Text(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

std::string BareEncrypt(std::string_view text) {
  return dobon::bench::BareBase64Encode(dobon::bench::BareAesCbc(true, kPass, kIv, text));
}

std::string BareDecrypt(std::string_view text) {
  return dobon::bench::BareAesCbc(false, kPass, kIv, dobon::bench::BareBase64Decode(text));
}

void BM_RijndaelEncrypt(benchmark::State& state) {
  const std::string text = Text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // Built inside the timed loop because BareAesCbc also digests the pass phrase on every call;
    // moving it out would leave the two sides doing different work.
    dobon::app::RijndaelCrypt crypt(kPass, kIv);
    benchmark::DoNotOptimize(crypt.Encrypt(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_BareEncrypt(benchmark::State& state) {
  const std::string text = Text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BareEncrypt(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_RijndaelDecrypt(benchmark::State& state) {
  // Enciphered once, before timing starts. Both decrypt benchmarks read text from this same bare
  // path, so RijndaelCrypt has to accept its format.
  const std::string cipher = BareEncrypt(Text(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    dobon::app::RijndaelCrypt crypt(kPass, kIv);
    benchmark::DoNotOptimize(crypt.Decrypt(cipher));
  }
  // Counts plain bytes, not the Base64 read: 1024 plain bytes pad to 1040 and encode to 1388
  // characters, yet count as 1024, which keeps decrypt rates comparable with encrypt rates.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_BareDecrypt(benchmark::State& state) {
  const std::string cipher = BareEncrypt(Text(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(BareDecrypt(cipher));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// At 1 KiB the fixed cost per call, such as deriving the key, weighs more; at 1 MiB the cost per
// byte dominates. Keep the sizes equal across all four so the ratios hold.
BENCHMARK(BM_RijndaelEncrypt)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_BareEncrypt)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_RijndaelDecrypt)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_BareDecrypt)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace
