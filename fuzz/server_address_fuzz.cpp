// The address checks: a game-server address from an answer (a redirect) or the configuration,
// and the addresses the app hands to the browser. Properties: an accepted server address makes
// a command address whose host is that address's own host, and only web addresses reach the
// browser as web pages.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "net/api/server_transport.h"
#include "platform/browser.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The host part of a command address, as libcurl reads it.
std::string HostOf(const std::string& url) {
  CURLU* handle = curl_url();
  std::string host = "<unreadable>";
  char* part = nullptr;
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = part;
  }
  curl_free(part);
  curl_url_cleanup(handle);
  return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dobon;
  const std::string address(fuzz::AsText(data, size));
  if (api::IsPlainServerAddress(address)) {
    const std::string host = address.substr(0, address.find_first_of(":/"));
    FUZZ_CHECK(!host.empty());
    FUZZ_CHECK(Lower(HostOf(api::ServerCommandUrl(address, "login"))) == Lower(host));
  }
  if (api::IsPlainCommandName(address)) {
    FUZZ_CHECK(address.find_first_of("/?#%.: ") == std::string::npos);
  }
  if (platform::DesktopBrowser::IsWebUrl(address)) {
    const std::string lower = Lower(address);
    FUZZ_CHECK(lower.starts_with("http://") || lower.starts_with("https://"));
    FUZZ_CHECK(platform::DesktopBrowser::IsAllowedUrl(address));
  }
  if (platform::DesktopBrowser::IsAllowedUrl(address)) {
    const std::string lower = Lower(address);
    FUZZ_CHECK(lower.starts_with("http://") || lower.starts_with("https://") ||
               lower.starts_with("mailto:"));
  }
  return 0;
}
