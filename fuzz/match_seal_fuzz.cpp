// The stream cipher both ways: any name and payload, sealed under any level and digest of a
// seed, then cut from the stream in pieces and opened, gives back the same name and payload.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "match/frame_assembler.h"
#include "match/stream_cipher.h"

// Spends the input in a fixed order: a mode byte, a length byte and the seed, a length byte and
// the name, then whatever is left as payload. Two ciphers given the same key act as the two ends,
// with the frame assembler between them. An input that runs short still makes a full case, since
// missing bytes read as zero.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dobon;
  using match::SocketSecurityLevel;
  using match::SocketSecurityType;
  fuzz::FuzzInput in(data, size);
  // One byte drives every choice: 133 (0x85) gives level 1, type 44 % 3 = 2 (SHA512), clear set
  // and pieces of one byte.
  const std::uint8_t mode = in.Byte();
  const auto level = static_cast<SocketSecurityLevel>(mode % 3);
  const SocketSecurityType types[] = {SocketSecurityType::MD5, SocketSecurityType::SHA256,
                                      SocketSecurityType::SHA512};
  const SocketSecurityType type = types[(mode / 3) % 3];
  const bool clear = (mode & 0x80) != 0;
  const std::string_view seed = in.TakeText(in.Byte() % 32);
  // A name is letters (never empty); the payload is anything.
  std::string name;
  for (std::uint8_t b : in.Take(1 + in.Byte() % 40))
    name.push_back(static_cast<char>('A' + b % 58));
  if (name.empty()) name = "x";
  // The range 'A' to 'z' also holds six signs between the cases: a byte of 26 gives '[', which
  // becomes '_' here.
  for (char& c : name) {
    if (c > 'Z' && c < 'a') c = '_';
  }
  const std::string_view payload = in.Rest();

  match::StreamCipher sender("ab");
  match::StreamCipher receiver("ab");
  if (level != SocketSecurityLevel::none) {
    std::optional<std::vector<std::uint8_t>> key = match::MakeStreamKey(type, "ab", seed);
    FUZZ_CHECK(key.has_value() && !key->empty());
    sender.Install(level, type, *key);
    receiver.Install(level, type, *key);
  }
  match::ByteBuffer message = sender.CreateMessageBuffer(name, clear);
  message.WriteBytes({reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()});
  sender.Seal(message, clear);

  const std::span<const std::uint8_t> frame = message.Content();
  match::FrameAssembler frames;
  std::vector<match::ByteBuffer> cut;
  // One to seven bytes, so a frame longer than that arrives over several appends.
  const std::size_t piece = 1 + mode % 7;
  for (std::size_t at = 0; at < frame.size(); at += piece) {
    FUZZ_CHECK(frames.Append(frame.subspan(at, std::min(piece, frame.size() - at)), cut));
  }
  FUZZ_CHECK(cut.size() == 1);
  const std::optional<std::string> opened = receiver.GetCommand(cut[0]);
  FUZZ_CHECK(opened == name);
  FUZZ_CHECK(cut[0].Remaining() == payload.size());
  const std::vector<std::uint8_t> rest = cut[0].ReadBytes(payload.size());
  // This form of std::equal has no end for the payload, so it relies on the size check above.
  FUZZ_CHECK(
      std::equal(rest.begin(), rest.end(), reinterpret_cast<const std::uint8_t*>(payload.data())));
  return 0;
}
