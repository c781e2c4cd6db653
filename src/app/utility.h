#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/template_registry.h"

namespace dobon::app {

// Small helpers shared by the whole app: the encrypted text files, folder and file operations,
// the cache-busting time stamp of download addresses, web and mail links, and vibration.
class Utility {
 public:
  // A copy of the named template as the last child of `parent`, with the template's local
  // position (or the given one), rotation and scale; none when the copy cannot be made.
  static engine::GameObject* Instantiate(std::string_view templateName, engine::GameObject* parent);
  static engine::GameObject* Instantiate(std::string_view templateName, engine::GameObject* parent,
                                         engine::Vec3 localPosition);
  // The copy's component T; none when the copy fails or its root has no T.
  template <class T>
  static T* Instantiate(std::string_view templateName, engine::GameObject* parent) {
    return engine::TemplateRegistry::Instantiate<T>(templateName, parent);
  }
  template <class T>
  static T* Instantiate(std::string_view templateName, engine::GameObject* parent,
                        engine::Vec3 localPosition) {
    T* component = engine::TemplateRegistry::Instantiate<T>(templateName, parent);
    if (component != nullptr) component->GetTransform().SetLocalPosition(localPosition);
    return component;
  }

  // Writes the text (enciphered with the file pass phrase when `encrypt`) and one line feed.
  // The file is replaced whole or not at all; on any failure no file is left, which readers
  // treat as not cached. Never throws.
  static void SaveCFile(const std::string& filePath, std::string_view text, bool encrypt);
  // The file's text (deciphered when `decrypt`); none for a missing or unreadable file, bad
  // Base64 or bad padding. Never throws.
  static std::optional<std::string> LoadCFile(const std::string& filePath, bool decrypt);
  static bool ExistsFile(const std::string& filePath);
  // Deletes the file when it exists, read-only or not.
  static void DeleteFile(const std::string& filePath);
  // Deciphers with the given pass phrase; none on any failure.
  static std::optional<std::string> Decrypt(std::string_view text, std::string_view pass);

  static void ClrateDirectory(const std::string& dirPath);
  // Deletes the folder and everything in it; nothing when it is missing; never throws.
  static void DeleteDirectory(const std::string& dirPath);
  // Full paths of the files directly in the folder whose names match the wildcard pattern
  // ("*" when empty), sorted; none when the folder does not exist.
  static std::optional<std::vector<std::string>> GetFiles(const std::string& dirPath,
                                                          const std::string& search);
  static std::string GetFileName(const std::string& filePath);

  // Appends "t=" and the local time (the engine's wall clock) as yyyyMMddHHmmss, after "?"
  // or "&".
  static void UrlAddTimeStamp(std::string& url);
  static void UrlAddTimeStamp(std::string& url, std::chrono::system_clock::time_point now);

  static void OpenWeb(const std::string& url);
  static void OpenMailer(const std::string& address, const std::string& subject,
                         const std::string& body);
  // One vibration, when the device has a motor. Callers check the vibration setting first.
  static void Vibrate();

  // Percent-encodes every byte outside the URI unreserved set.
  static std::string EscapeUriData(std::string_view text);
  // Two lower-case hex digits per byte (digests as text).
  static std::string ToHex(std::span<const unsigned char> bytes);
};

}  // namespace dobon::app
