// Throughput of the text cipher next to bare OpenSSL EVP on the same bytes, so that the cost of
// our layer (Base64, copies, key set-up per object) stays visible.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <string>

#include "app/rijndael_crypt.h"

namespace {

constexpr const char* kPass = "TestPassPhrase0123456789ABCDEFGHIJ";
constexpr const char* kIv = "0123456789abcdef";

std::string Text(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

std::string BareEvp(bool encrypt, const std::string& in) {
  std::array<unsigned char, 16> key{};
  unsigned int len = 0;
  EVP_Digest(kPass, 34, key.data(), &len, EVP_md5(), nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(),
                    reinterpret_cast<const unsigned char*>(kIv), encrypt ? 1 : 0);
  std::string out(in.size() + 16, '\0');
  int n = 0, total = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  EVP_CipherUpdate(ctx, dst, &n, reinterpret_cast<const unsigned char*>(in.data()),
                   static_cast<int>(in.size()));
  total = n;
  EVP_CipherFinal_ex(ctx, dst + total, &n);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<std::size_t>(total + n));
  return out;
}

void BM_RijndaelEncrypt(benchmark::State& state) {
  const std::string text = Text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    dobon::app::RijndaelCrypt crypt(kPass, kIv);
    benchmark::DoNotOptimize(crypt.Encrypt(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_RijndaelDecrypt(benchmark::State& state) {
  const std::string text = Text(static_cast<std::size_t>(state.range(0)));
  const std::string cipher = *dobon::app::RijndaelCrypt(kPass, kIv).Encrypt(text);
  for (auto _ : state) {
    dobon::app::RijndaelCrypt crypt(kPass, kIv);
    benchmark::DoNotOptimize(crypt.Decrypt(cipher));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_BareEvpEncrypt(benchmark::State& state) {
  const std::string text = Text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BareEvp(true, text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_BareEvpDecrypt(benchmark::State& state) {
  const std::string text = Text(static_cast<std::size_t>(state.range(0)));
  const std::string cipher = BareEvp(true, text);
  for (auto _ : state) benchmark::DoNotOptimize(BareEvp(false, cipher));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_RijndaelEncrypt)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_BareEvpEncrypt)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_RijndaelDecrypt)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_BareEvpDecrypt)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace
