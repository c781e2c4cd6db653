/*
 * Shares a text by opening a service's web page in the browser, and queues the outcome for the
 * caller.
 */
#include "platform/social_share.h"

#include "engine/uri_escape.h"

namespace dobon::platform {

std::string WebShareUrl(SocialService service, std::string_view host, std::string_view text) {
  const std::string_view path =
      service == SocialService::kLine ? "/R/share?text=" : "/intent/tweet?text=";
  // The path begins with a slash, so the host must come with its scheme and no slash at the end.
  std::string url(host);
  url += path;
  url += engine::EscapeUriData(text);
  return url;
}

DesktopSocialShare::DesktopSocialShare(std::shared_ptr<Browser> browser, WebShareHosts hosts)
    : browser_(std::move(browser)), hosts_(std::move(hosts)) {}

void DesktopSocialShare::Post(SocialService service, const std::string& text,
                              ResultCallback onResult) {
  Result result = Result::kError;
  if (!text.empty() && browser_) {
    const std::string& host = service == SocialService::kLine ? hosts_.line : hosts_.twitter;
    // Only a web address reaches the browser, whatever the host setting says.
    const std::string url = WebShareUrl(service, host, text);
    if (DesktopBrowser::IsWebUrl(url) && browser_->OpenURL(url)) {
      result = Result::kSuccess;
    }
  }
  // The browser has been asked by now; just the answer waits. The result is captured by value
  // because this call's locals are gone when the queue runs.
  if (onResult) answers_.Post([onResult = std::move(onResult), result] { onResult(result); });
}

}  // namespace dobon::platform
