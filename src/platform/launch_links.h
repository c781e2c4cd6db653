#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace dobon::platform {

// The link (an invitation, say) that opened the app, and links opened while it runs.
class LaunchLinks {
 public:
  using LinkHandler = std::function<void(const std::string& url)>;

  virtual ~LaunchLinks() = default;
  // The address that opened the app; empty when none, or once cleared.
  virtual std::string GetUrl() = 0;
  // Forgets the address, so that a later start does not read it again.
  virtual void ClearUrl() = 0;
  // Called on the main thread with each link opened while the app runs. Replacing or clearing
  // the handler drops the links not yet delivered.
  virtual void SetOpenUrlHandler(LinkHandler handler) = 0;
};

// The desktop's launch link is the one given on the command line (--link); no link can reach
// the app while it runs.
class DesktopLaunchLinks : public LaunchLinks {
 public:
  static constexpr std::size_t kMaxLinkLength = 2048;

  DesktopLaunchLinks() = default;
  // A link that is not acceptable is ignored.
  explicit DesktopLaunchLinks(const std::string& url);

  // An address of 1 to kMaxLinkLength bytes, none of them a control character.
  static bool IsAcceptableLink(const std::string& url);

  std::string GetUrl() override { return url_; }
  void ClearUrl() override { url_.clear(); }
  void SetOpenUrlHandler(LinkHandler) override {}

 private:
  std::string url_;
};

}  // namespace dobon::platform
