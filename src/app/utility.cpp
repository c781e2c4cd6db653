/*
 * Gathers static helpers for files, directories, object templates, web addresses and the device.
 * SaveCFile and LoadCFile are a pair: both take the pass phrase from the current AppConfig, so a
 * file saved encrypted must be loaded with decrypt set. The file helpers log failures, return none
 * or ignore them instead of passing file errors on to the caller.
 */
#include "app/utility.h"

#include <fnmatch.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/app_config.h"
#include "app/debug.h"
#include "app/rijndael_crypt.h"
#include "engine/atomic_file.h"
#include "engine/engine.h"
#include "engine/uri_escape.h"
#include "platform/platform.h"

namespace dobon::app {
namespace fs = std::filesystem;

void Utility::SaveCFile(const std::string& filePath, std::string_view text, bool encrypt) {
  try {
    std::string content;
    if (encrypt) {
      // A new cipher object for each call, since one object enciphers only once.
      RijndaelCrypt crypt(AppConfig::Current().passPhraseFile);
      std::optional<std::string> cipher = crypt.Encrypt(text);
      if (!cipher) throw CryptError("encrypt failed");
      content = std::move(*cipher);
    } else {
      content.assign(text);
    }
    // Base64 decoding skips this line feed on the way back; text saved plain is loaded with it
    // still attached.
    content.push_back('\n');
    fs::path path(filePath);
    // A bare file name has an empty parent path, which leaves no directory to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // Turning false into a throw sends a failed write through the same handler as a cipher or
    // directory error, which removes the old copy.
    if (!engine::WriteFileAtomically(path, content)) throw std::runtime_error("write failed");
  } catch (const std::exception& e) {
    Debug::LogException(e);
    // An old copy must not outlive a failed save: readers would take it as current.
    std::error_code ec;
    // The error_code forms keep a failing check or removal from throwing out of the handler.
    if (fs::is_regular_file(filePath, ec)) fs::remove(filePath, ec);
  }
}

// None stands for a file that could not be read as well as for text that did not decipher; only a
// caught exception is logged.
std::optional<std::string> Utility::LoadCFile(const std::string& filePath, bool decrypt) {
  try {
    std::optional<std::string> text = engine::ReadWholeFile(filePath);
    if (!text) return std::nullopt;
    // Drops a UTF-8 byte order mark first, because its bytes are not Base64 and would make
    // deciphering fail.
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    if (!decrypt) return text;
    RijndaelCrypt crypt(AppConfig::Current().passPhraseFile);
    return crypt.Decrypt(*text);
  } catch (const std::exception& e) {
    Debug::LogException(e);
    return std::nullopt;
  }
}

bool Utility::ExistsFile(const std::string& filePath) {
  std::error_code ec;
  return fs::is_regular_file(filePath, ec);
}

void Utility::DeleteFile(const std::string& filePath) {
  std::error_code ec;
  if (!fs::is_regular_file(filePath, ec)) return;
  fs::permissions(filePath, fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove(filePath, ec);
}

// Malformed text gives none. A wrong pass phrase may also give none, or garbled text when the
// padding happens to check.
std::optional<std::string> Utility::Decrypt(std::string_view text, std::string_view pass) {
  try {
    RijndaelCrypt crypt(pass);
    return crypt.Decrypt(text);
  } catch (const std::exception& e) {
    Debug::LogException(e);
    return std::nullopt;
  }
}

void Utility::ClrateDirectory(const std::string& dirPath) {
  std::error_code ec;
  fs::create_directories(dirPath, ec);
}

void Utility::DeleteDirectory(const std::string& dirPath) {
  std::error_code ec;
  if (!fs::exists(dirPath, ec)) return;
  fs::remove_all(dirPath, ec);
}

// None means there is no such directory, while an empty list means that nothing matched.
// Subdirectories are not searched, and the results are paths that begin with dirPath.
std::optional<std::vector<std::string>> Utility::GetFiles(const std::string& dirPath,
                                                          const std::string& search) {
  std::error_code ec;
  if (!fs::is_directory(dirPath, ec)) return std::nullopt;
  const std::string pattern = search.empty() ? "*" : search;
  std::vector<std::string> files;
  // The increment resets ec, so an entry whose type cannot be read is skipped without ending the
  // loop.
  for (fs::directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) files.push_back(it->path().string());
  }
  // Directory iteration has no set order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// "a/b.txt" gives "b.txt", a name without a slash comes back whole, and "a/" gives an empty
// string.
std::string Utility::GetFileName(const std::string& filePath) {
  std::size_t slash = filePath.find_last_of('/');
  return slash == std::string::npos ? filePath : filePath.substr(slash + 1);
}

engine::GameObject* Utility::Instantiate(std::string_view templateName,
                                         engine::GameObject* parent) {
  return engine::TemplateRegistry::Instantiate(templateName, parent);
}

engine::GameObject* Utility::Instantiate(std::string_view templateName, engine::GameObject* parent,
                                         engine::Vec3 localPosition) {
  engine::GameObject* copy = engine::TemplateRegistry::Instantiate(templateName, parent);
  // A null copy is handed on to the caller, who must check for it.
  if (copy != nullptr) copy->GetTransform().SetLocalPosition(localPosition);
  return copy;
}

void Utility::UrlAddTimeStamp(std::string& url) {
  const engine::Engine* engine = engine::Engine::Current();
  UrlAddTimeStamp(url, engine ? engine->GetClock().Now() : std::chrono::system_clock::now());
}

void Utility::UrlAddTimeStamp(std::string& url, std::chrono::system_clock::time_point now) {
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
  // Joins an existing query or starts one: "a?x=1" gets "&t=" and "a" gets "?t=", each followed by
  // 14 digits of local time, down to the second.
  url += url.find('?') != std::string::npos ? "&" : "?";
  url += "t=";
  url += stamp;
}

std::string Utility::EscapeUriData(std::string_view text) {
  return engine::EscapeUriData(text);
}

void Utility::OpenWeb(const std::string& url) {
  platform::Platform::Get().browser->OpenURL(url);
}

void Utility::OpenMailer(const std::string& address, const std::string& subject,
                         const std::string& body) {
  // Subject and body are escaped so that a "&" or space inside them does not break up the query.
  platform::Platform::Get().browser->OpenURL(
      "mailto:" + address + "?subject=" + EscapeUriData(subject) + "&body=" + EscapeUriData(body));
}

void Utility::Vibrate() {
  auto& vibrator = platform::Platform::Get().vibrator;
  if (vibrator && vibrator->HasVibrator()) vibrator->Vibrate();
}

std::string Utility::ToHex(std::span<const unsigned char> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    // High half first: 0xa5 gives 'a' from 10, then '5', so a byte always takes two characters.
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0f]);
  }
  return out;
}

}  // namespace dobon::app
