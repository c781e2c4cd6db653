#include "app/const_define.h"

#include "app/app_config.h"

namespace dobon::app {

std::string ConstDefine::DOWNLOAD_TEXT_URL() {
  const std::string& host = AppConfig::Current().textHost;
  if (host.empty()) return {};
  // The setting may name the host alone or with a scheme; the text is always fetched over
  // TLS, whatever scheme it names.
  const std::size_t scheme = host.find("://");
  return "https://" + (scheme == std::string::npos ? host : host.substr(scheme + 3));
}

std::string ConstDefine::URL_Riyoukiyaku() {
  std::string base = DOWNLOAD_TEXT_URL();
  if (base.empty()) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + std::string(UDID_TERMS_RIYOUKIYAKU) + ".txt";
}

std::string ConstDefine::MAIL_Support() {
  return AppConfig::Current().supportMail;
}

std::string ConstDefine::SUPPORT_MAILADDRESS() {
  return AppConfig::Current().supportMail;
}

std::string ConstDefine::URL_Twitter() {
  return AppConfig::Current().socialPage;
}

std::string ConstDefine::AdId(std::string_view key) {
  const auto& ids = AppConfig::Current().adIds;
  auto it = ids.find(std::string(key));
  return it == ids.end() ? std::string() : it->second;
}

}  // namespace dobon::app
