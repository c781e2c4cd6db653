/*
 * Streams a download into a partial file while hashing it, and renames the file only when the hash
 * equals its name. An error in any step sets failed_, which is never cleared, so later data is
 * refused and completion ends in deletion. CompleteContent and FailedFinish both close the file
 * before they move or delete it.
 */
#include "content/file_download_handler.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "app/utility.h"

namespace dobon::content {
namespace stdfs = std::filesystem;

FileDownloadHandler::FileDownloadHandler(std::string name, std::string path, std::int64_t maxBytes)
    : name(std::move(name)),
      path(std::move(path)),
      maxBytes_(maxBytes),
      buffer_(kReceiveBufferSize) {
  // A folder that cannot be made is not reported here; opening the partial file then fails and
  // sets failed_.
  std::error_code ec;
  const stdfs::path target(this->path);
  if (target.has_parent_path()) stdfs::create_directories(target.parent_path(), ec);
  digest_ = EVP_MD_CTX_new();
  if (digest_ == nullptr || EVP_DigestInit_ex(digest_, EVP_sha256(), nullptr) != 1) {
    failed_ = true;
    return;
  }
  fs = std::fopen(PartialPath().c_str(), "wb");
  if (fs == nullptr) {
    failed_ = true;
    return;
  }
  // Must come before the first write. The stream uses buffer_ until it is closed, which the
  // destructor does before the members go.
  std::setvbuf(fs, buffer_.data(), _IOFBF, buffer_.size());
}

FileDownloadHandler::~FileDownloadHandler() {
  if (fs != nullptr) FailedFinish();
  EVP_MD_CTX_free(digest_);
}

bool FileDownloadHandler::ReceiveData(std::string_view bytes) {
  if (!IsWriting()) return false;
  // Compared with the room left, so the sum cannot overflow.
  if (static_cast<std::int64_t>(bytes.size()) > maxBytes_ - offset) {
    failed_ = true;
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), fs) != bytes.size() ||
      EVP_DigestUpdate(digest_, bytes.data(), bytes.size()) != 1) {
    failed_ = true;
    return false;
  }
  offset += static_cast<std::int64_t>(bytes.size());
  return true;
}

void FileDownloadHandler::Close() {
  if (fs == nullptr) return;
  // Buffered bytes may reach the disk only now, so a full disk can first show here.
  if (std::fflush(fs) != 0 || std::ferror(fs) != 0) failed_ = true;
  if (std::fclose(fs) != 0) failed_ = true;
  fs = nullptr;
}

bool FileDownloadHandler::CompleteContent() {
  // A second call finds no open file and returns false.
  const bool wasOpen = fs != nullptr;
  Close();
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  bool ok = wasOpen && !failed_ && EVP_DigestFinal_ex(digest_, digest.data(), &size) == 1;
  if (ok) {
    const std::string actual = app::Utility::ToHex(std::span(digest.data(), size));
    ok = actual.size() == name.size();
    for (std::size_t i = 0; ok && i < actual.size(); ++i) {
      ok = actual[i] == std::tolower(static_cast<unsigned char>(name[i]));
    }
  }
  std::error_code ec;
  if (ok) stdfs::rename(PartialPath(), path, ec);
  if (!ok || ec) {
    failed_ = true;
    app::Utility::DeleteFile(PartialPath());
    return false;
  }
  return true;
}

void FileDownloadHandler::FailedFinish() {
  Close();
  failed_ = true;
  app::Utility::DeleteFile(PartialPath());
}

}  // namespace dobon::content
