#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/answer_queue.h"
#include "platform/browser.h"

namespace dobon::platform {

enum class SocialService { kLine, kTwitter };

// Posting a text (an invitation with its link, say) to a social service through its app.
class SocialShare {
 public:
  enum class Result {
    kSuccess,
    kNotAvailable,  // the service's app is not on the device
    kError,
  };
  using ResultCallback = std::function<void(Result result)>;

  virtual ~SocialShare() = default;
  // Answers once, later, on the main thread; `onResult` may be empty.
  virtual void Post(SocialService service, const std::string& text, ResultCallback onResult) = 0;
};

// The services' web share pages, for devices without the service's app.
struct WebShareHosts {
  std::string line = "https://line.me";
  std::string twitter = "https://twitter.com";
};

// The service's web share page for `text` on `host`: "/R/share?text=" for LINE,
// "/intent/tweet?text=" for Twitter, the text percent-encoded.
std::string WebShareUrl(SocialService service, std::string_view host, std::string_view text);

// The desktop has no social apps: the post opens the service's web share page in the browser.
// Success when the browser took the address; an empty text, or an address the browser
// refuses, is an error.
class DesktopSocialShare : public SocialShare {
 public:
  explicit DesktopSocialShare(std::shared_ptr<Browser> browser, WebShareHosts hosts = {});

  void Post(SocialService service, const std::string& text, ResultCallback onResult) override;

  // Without a running engine the answers wait until Poll().
  std::size_t Poll() { return answers_.Poll(); }

 private:
  std::shared_ptr<Browser> browser_;
  WebShareHosts hosts_;
  AnswerQueue answers_;
};

}  // namespace dobon::platform
