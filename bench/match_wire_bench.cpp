// Throughput of the match connection's receive path: cutting frames out of 1024-byte reads,
// and the XOR stream over whole messages.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "match/frame_assembler.h"
#include "match/stream_cipher.h"

namespace {

using dobon::match::ByteBuffer;
using dobon::match::FrameAssembler;
using dobon::match::SocketSecurityLevel;
using dobon::match::SocketSecurityType;
using dobon::match::StreamCipher;

std::vector<std::uint8_t> Stream(std::size_t frame_size, std::size_t frames) {
  StreamCipher plain;
  std::vector<std::uint8_t> stream;
  for (std::size_t i = 0; i < frames; ++i) {
    ByteBuffer b = plain.CreateMessageBuffer("noticeDropCard", false);
    std::vector<std::uint8_t> payload(frame_size - b.length(), static_cast<std::uint8_t>(i));
    b.WriteBytes(payload);
    plain.Seal(b, false);
    stream.insert(stream.end(), b.Content().begin(), b.Content().end());
  }
  return stream;
}

void BM_CutFrames(benchmark::State& state) {
  const auto stream = Stream(static_cast<std::size_t>(state.range(0)), 256);
  std::vector<ByteBuffer> frames;
  for (auto _ : state) {
    FrameAssembler assembler;
    frames.clear();
    for (std::size_t at = 0; at < stream.size(); at += 1024) {
      std::size_t n = std::min<std::size_t>(1024, stream.size() - at);
      assembler.Append(std::span(stream).subspan(at, n), frames);
    }
    benchmark::DoNotOptimize(frames.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_CutFrames)->Arg(24)->Arg(256)->Arg(4096);

void BM_StreamCipherRoundTrip(benchmark::State& state) {
  StreamCipher cipher;
  std::vector<std::uint8_t> key(64);
  std::iota(key.begin(), key.end(), std::uint8_t{1});
  cipher.Install(SocketSecurityLevel::level2, SocketSecurityType::SHA512, key);
  std::vector<std::uint8_t> payload(static_cast<std::size_t>(state.range(0)), 7);
  for (auto _ : state) {
    ByteBuffer out = cipher.CreateMessageBuffer("noticeDealCard", false);
    out.WriteBytes(payload);
    cipher.Seal(out, false);
    ByteBuffer in(out.Content().subspan(4));
    benchmark::DoNotOptimize(cipher.GetCommand(in));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_StreamCipherRoundTrip)->Arg(32)->Arg(1024)->Arg(16384);

}  // namespace
