// Throughput of the match connection's receive path, each next to the same work written with
// the standard library alone: cutting frames out of 1024-byte reads, and the XOR stream over
// whole messages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "match/frame_assembler.h"
#include "match/stream_cipher.h"

namespace {

using dobon::match::ByteBuffer;
using dobon::match::FrameAssembler;
using dobon::match::SocketSecurityLevel;
using dobon::match::SocketSecurityType;
using dobon::match::StreamCipher;

// A frame longer than one read arrives in pieces, and short ones share a read: of 24-byte frames,
// 42 fit whole and the 43rd has 16 bytes before the cut.
constexpr std::size_t kRead = 1024;

std::vector<std::uint8_t> Stream(std::size_t frame_size, std::size_t frames) {
  StreamCipher plain;
  std::vector<std::uint8_t> stream;
  for (std::size_t i = 0; i < frames; ++i) {
    ByteBuffer b = plain.CreateMessageBuffer("noticeDropCard", false);
    // The subtraction is unsigned, so frame_size must not be below what the header and name
    // already take, or the payload size wraps to a huge number.
    std::vector<std::uint8_t> payload(frame_size - b.length(), static_cast<std::uint8_t>(i));
    b.WriteBytes(payload);
    // Sealed before the bytes are copied out, because BM_BareCutFrames reads each frame's length
    // back from the stream.
    plain.Seal(b, false);
    stream.insert(stream.end(), b.Content().begin(), b.Content().end());
  }
  return stream;
}

// One assembler for the whole run: after each pass it holds nothing, as between messages.
void BM_CutFrames(benchmark::State& state) {
  const auto stream = Stream(static_cast<std::size_t>(state.range(0)), 256);
  FrameAssembler assembler;
  std::vector<ByteBuffer> frames;
  for (auto _ : state) {
    frames.clear();
    for (std::size_t at = 0; at < stream.size(); at += kRead) {
      // The last read may be short. The sizes used below end on a read boundary (256 * 24 = 6 *
      // 1024); frames of 25 bytes would leave 256 bytes for a seventh read.
      std::size_t n = std::min(kRead, stream.size() - at);
      assembler.Append(std::span(stream).subspan(at, n), frames);
    }
    benchmark::DoNotOptimize(frames.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_CutFrames)->Arg(24)->Arg(256)->Arg(4096);

// The same reads copied into one buffer per frame, the lengths taken from the stream.
void BM_BareCutFrames(benchmark::State& state) {
  const auto stream = Stream(static_cast<std::size_t>(state.range(0)), 256);
  std::vector<std::vector<std::uint8_t>> frames;
  for (auto _ : state) {
    frames.clear();
    std::vector<std::uint8_t> header;
    std::size_t need = 0;  // message bytes still missing from frames.back()
    for (std::size_t at = 0; at < stream.size(); at += kRead) {
      const std::uint8_t* p = stream.data() + at;
      const std::uint8_t* end = p + std::min(kRead, stream.size() - at);
      while (p < end) {
        if (need == 0) {
          while (header.size() < 4 && p < end) header.push_back(*p++);
          // The read ended inside the length field; the bytes gathered so far wait in header for
          // the next read.
          if (header.size() < 4) break;
          // Big-endian, and the length counts its own four bytes: 00 00 00 18 is 24, which leaves
          // 20 in need. A length below 4 would wrap need, so this relies on the frames Stream
          // makes.
          const std::size_t length = std::size_t{header[0]} << 24 | std::size_t{header[1]} << 16 |
                                     std::size_t{header[2]} << 8 | header[3];
          header.clear();
          need = length - 4;
          frames.emplace_back();
          frames.back().reserve(need);
        }
        // Takes the rest of the body or of the read, whichever ends first. The 24-byte frame
        // starting at 1008 gets 12 body bytes from the first read and 8 from the second.
        const std::size_t take = std::min(need, static_cast<std::size_t>(end - p));
        frames.back().insert(frames.back().end(), p, p + take);
        p += take;
        need -= take;
      }
    }
    benchmark::DoNotOptimize(frames.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_BareCutFrames)->Arg(24)->Arg(256)->Arg(4096);

std::vector<std::uint8_t> Key() {
  std::vector<std::uint8_t> key(64);
  std::iota(key.begin(), key.end(), std::uint8_t{1});
  return key;
}

void BM_StreamCipherRoundTrip(benchmark::State& state) {
  StreamCipher cipher;
  cipher.Install(SocketSecurityLevel::level2, SocketSecurityType::SHA512, Key());
  std::vector<std::uint8_t> payload(static_cast<std::size_t>(state.range(0)), 7);
  for (auto _ : state) {
    ByteBuffer out = cipher.CreateMessageBuffer("noticeDealCard", false);
    out.WriteBytes(payload);
    cipher.Seal(out, false);
    // The received side starts at the marker, so the four length bytes are left out.
    ByteBuffer in(out.Content().subspan(4));
    benchmark::DoNotOptimize(cipher.GetCommand(in));
  }
  // Only the payload counts, and once per round trip, though it is both enciphered and deciphered.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_StreamCipherRoundTrip)->Arg(32)->Arg(1024)->Arg(16384);

// XOR with the 64-byte key, whole blocks at a time (eight 64-bit words), from `start` to the
// end.
void XorBlocks(std::vector<std::uint8_t>& bytes, std::size_t start,
               const std::array<std::uint8_t, 64>& key) {
  std::array<std::uint64_t, 8> words;
  std::memcpy(words.data(), key.data(), key.size());
  std::uint8_t* p = bytes.data() + start;
  std::size_t left = bytes.size() - start;
  for (; left >= 64; left -= 64, p += 64) {
    std::array<std::uint64_t, 8> block;
    // memcpy because p need not be aligned for 64-bit words: the callers start at offsets 5 and 1.
    std::memcpy(block.data(), p, 64);
    for (std::size_t i = 0; i < 8; ++i) block[i] ^= words[i];
    std::memcpy(p, block.data(), 64);
  }
  // The key restarts with each block, so the tail begins at key[0] too. A 1044-byte frame from
  // offset 5 has 1039 bytes to cover: 16 blocks and a tail of 15.
  for (std::size_t i = 0; i < left; ++i) p[i] ^= key[i];
}

// The same frame (length, marker, name, payload) built in a plain vector, enciphered, copied
// as received and deciphered back.
void BM_BareStreamXor(benchmark::State& state) {
  std::array<std::uint8_t, 64> key{};
  const std::vector<std::uint8_t> stream_key = Key();
  std::copy(stream_key.begin(), stream_key.end(), key.begin());
  std::vector<std::uint8_t> payload(static_cast<std::size_t>(state.range(0)), 7);
  constexpr std::string_view kName = "noticeDealCard";
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    out.reserve(6 + kName.size() + payload.size());
    out.resize(4);
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(kName.size()));
    out.insert(out.end(), kName.begin(), kName.end());
    out.insert(out.end(), payload.begin(), payload.end());
    // The length, still a placeholder, and the marker stay outside the XOR.
    XorBlocks(out, 5, key);
    const auto length = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = length >> (24 - 8 * i) & 0xff;
    std::vector<std::uint8_t> in(out.begin() + 4, out.end());
    // Offset 5 of the frame is offset 1 here, so the key meets the same bytes again and the second
    // XOR restores them. The name's length in in[1] is readable only after this.
    XorBlocks(in, 1, key);
    std::string name(in.begin() + 2, in.begin() + 2 + in[1]);
    benchmark::DoNotOptimize(name);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_BareStreamXor)->Arg(32)->Arg(1024)->Arg(16384);

}  // namespace
