/*
 * Reads the computer's identifiers from small system files and answers with an empty string when a
 * file is missing or its content fails a check. The hardware address, the unique id and the model
 * are read afresh on each call, through one trimming reader. The advertising id takes another
 * path: its empty answer goes through the queue, so it arrives after the request has returned.
 */
#include "platform/device_ids.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace dobon::platform {
namespace {

// Salt of the app-specific id: another program hashing the same machine id gets another id.
constexpr std::string_view kAppIdSalt = "dobon.device-id.v1";

// Reads at most 4096 bytes and cuts off the rest. A file that cannot be opened gives the same
// empty text as a blank one, so callers need only one check.
std::string ReadTrimmed(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  auto not_space = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), not_space));
  // base() points just past the last character that is not a space, so only the tail is erased.
  text.erase(std::find_if(text.rbegin(), text.rend(), not_space).base(), text.end());
  return text;
}

// Empty text passes too, so the caller has to check the length itself.
bool IsHexText(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Six two-digit hexadecimal groups joined by colons.
bool IsMacAddress(std::string_view text) {
  if (text.size() != 17) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Colons belong at indexes 2, 5, 8, 11 and 14, and nowhere else.
    bool colon_place = i % 3 == 2;
    if (colon_place != (text[i] == ':')) return false;
    if (!colon_place && std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  return true;
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0f]);
  }
  return out;
}

}  // namespace

DesktopDeviceIds::DesktopDeviceIds(std::filesystem::path netRoot,
                                   std::filesystem::path machineIdFile,
                                   std::vector<std::filesystem::path> modelFiles)
    : netRoot_(std::move(netRoot)),
      machineIdFile_(std::move(machineIdFile)),
      modelFiles_(std::move(modelFiles)) {}

std::string DesktopDeviceIds::WifiMacAddress() {
  std::error_code ec;
  std::vector<std::filesystem::path> interfaces;
  // The error code keeps a missing folder from throwing: the list just stays empty. An error while
  // stepping ends the loop with the interfaces found so far.
  for (std::filesystem::directory_iterator it(netRoot_, ec), end; !ec && it != end;
       it.increment(ec)) {
    interfaces.push_back(it->path());
  }
  // Directory order is arbitrary; "first" means first by name, the same on every start.
  std::sort(interfaces.begin(), interfaces.end());
  for (const auto& dir : interfaces) {
    bool wireless = std::filesystem::exists(dir / "wireless", ec) ||
                    std::filesystem::exists(dir / "phy80211", ec);
    if (!wireless) continue;
    std::string address = ReadTrimmed(dir / "address");
    // A wireless interface without a well-formed address is passed over, and the next by name is
    // tried.
    if (IsMacAddress(address)) return address;
  }
  return {};
}

bool DesktopDeviceIds::RequestAdvertisingId(AdvertisingIdCallback onAnswer) {
  if (!onAnswer) return false;
  // Answered on the next frame, never inside the request, as the phone's service does.
  answers_.Post([answer = std::move(onAnswer)] { answer(std::string()); });
  return true;
}

std::size_t DesktopDeviceIds::Poll() {
  return answers_.Poll();
}

std::string DesktopDeviceIds::DeviceUniqueId() {
  std::string machine_id = ReadTrimmed(machineIdFile_);
  // Anything but exactly 32 hexadecimal digits gives no id, so placeholder text in the file is
  // never hashed into one that looks real.
  if (machine_id.size() != 32 || !IsHexText(machine_id)) return {};
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  // The machine id is the key and the salt is the message, so changing either gives every device a
  // new id.
  if (HMAC(EVP_sha256(), machine_id.data(), static_cast<int>(machine_id.size()),
           reinterpret_cast<const unsigned char*>(kAppIdSalt.data()), kAppIdSalt.size(),
           digest.data(), &size) == nullptr) {
    return {};
  }
  // 128 bits are plenty to tell devices apart.
  return Hex(digest.data(), std::min<std::size_t>(size, 16));
}

std::string DesktopDeviceIds::DeviceModel() {
  for (const auto& file : modelFiles_) {
    std::string model = ReadTrimmed(file);
    // The device tree ends its texts with a NUL; only printable text is a name.
    model.erase(std::find(model.begin(), model.end(), '\0'), model.end());
    // The emptiness check is needed because all_of accepts empty text, which is what remains when
    // the file is missing or starts with a NUL.
    if (!model.empty() && std::all_of(model.begin(), model.end(),
                                      [](unsigned char c) { return std::isprint(c) != 0; })) {
      return model;
    }
  }
  return {};
}

}  // namespace dobon::platform
