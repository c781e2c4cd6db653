/*
 * Sends one command as an enciphered HTTPS POST and turns the finished answer back into JSON text.
 * RequestServerCommand checks the address and the command name before it enciphers, so a refused
 * call creates no client. The address check works down from host to port to path segments, and
 * Protocol::Parse applies the same check before it accepts a redirect. Both directions read the
 * pass phrase from AppConfig at each call, so no state is kept here between calls.
 */
#include "net/api/server_transport.h"

#include <utility>

#include "app/app_config.h"
#include "app/rijndael_crypt.h"

namespace dobon::api {
namespace {

// Plain ASCII ranges, so the result does not depend on the locale and bytes above 127 are refused.
bool IsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHostLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
    return false;
  for (char c : label) {
    if (!IsAlnum(c) && c != '-') return false;
  }
  return true;
}

// Four decimal parts of 0 to 255, without leading zeros (which the resolver reads as octal).
bool IsDottedQuad(std::string_view host) {
  for (int part = 0; part < 4; ++part) {
    const std::size_t dot = host.find('.');
    const std::string_view digits = host.substr(0, dot);
    // At most three digits, so value stays below 1000 and cannot overflow.
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits.front() == '0'))
      return false;
    int value = 0;
    for (char c : digits) {
      if (!IsDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    // The dot must be missing at the fourth part and only there: "1.2.3" stops at part 2,
    // "1.2.3.4.5" at part 3.
    if ((dot == std::string_view::npos) != (part == 3)) return false;
    if (dot != std::string_view::npos) host.remove_prefix(dot + 1);
  }
  return true;
}

bool IsHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  // A last label that starts with a digit makes the transport read the whole host as an IPv4
  // number ("0x1", "127.1", "010.0.0.1" all name some address): only the plain dotted form is
  // one, so that the host we check is the host we reach.
  const std::size_t last = host.rfind('.');
  // With a trailing dot top is empty; the label loop then refuses the empty last label.
  const std::string_view top = last == std::string_view::npos ? host : host.substr(last + 1);
  if (!top.empty() && IsDigit(top.front())) return IsDottedQuad(host);
  while (true) {
    const std::size_t dot = host.find('.');
    if (!IsHostLabel(host.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    host.remove_prefix(dot + 1);
  }
}

bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

bool IsPathSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  for (char c : segment) {
    if (!IsAlnum(c) && c != '-' && c != '.' && c != '_' && c != '~') return false;
  }
  return true;
}

}  // namespace

bool IsPlainServerAddress(std::string_view address) {
  const std::size_t slash = address.find('/');
  std::string_view authority = address.substr(0, slash);
  std::string_view path =
      slash == std::string_view::npos ? std::string_view() : address.substr(slash);

  const std::size_t colon = authority.find(':');
  if (!IsHost(authority.substr(0, colon))) return false;
  if (colon != std::string_view::npos && !IsPort(authority.substr(colon + 1))) return false;

  // Each pass starts at a "/": "/a/b" checks "a", then "b". A trailing "/" leaves an empty segment
  // and is refused, so ServerCommandUrl never joins with a double slash.
  while (!path.empty()) {
    path.remove_prefix(1);  // the "/"
    const std::size_t next = path.find('/');
    if (!IsPathSegment(path.substr(0, next))) return false;
    path = next == std::string_view::npos ? std::string_view() : path.substr(next);
  }
  return true;
}

// Without "/", "." or "?" the name stays a single path segment in front of the page extension.
bool IsPlainCommandName(std::string_view command) {
  if (command.empty()) return false;
  for (char c : command) {
    if (!IsAlnum(c) && c != '_') return false;
  }
  return true;
}

std::string ServerCommandUrl(std::string_view serverURL, std::string_view command) {
  std::string url = "https://";
  url.append(serverURL).append("/").append(command).append(kPageExtension);
  return url;
}

std::unique_ptr<WWWClient> RequestServerCommand(ServerCommandCall call, double nowSec) {
  if (!IsPlainServerAddress(call.serverURL) || !IsPlainCommandName(call.command)) return nullptr;
  std::optional<std::string> body;
  try {
    body = app::RijndaelCrypt(app::AppConfig::Current().passPhraseServer).Encrypt(call.requestText);
  } catch (const app::CryptError&) {
    return nullptr;
  }
  if (!body) return nullptr;

  auto www =
      std::make_unique<WWWClient>(ServerCommandUrl(call.serverURL, call.command), call.backend);
  www->AddHeader("content-type", std::string(kContentType));
  www->setEntity(*body);
  www->SetTimeout(call.timeoutSec);
  www->OnDone(std::move(call.onDone));
  www->OnFail(std::move(call.onFail));
  www->OnDisposed(std::move(call.onDisposed));
  // Must come last: Request builds the web request from the headers and body set so far. No
  // callback runs inside it, since WWWClient reports only from Update.
  www->Request(nowSec);
  return www;
}

// Checks the cipher only; whether the text is valid JSON is left to the caller.
std::optional<std::string> DecipherServerAnswer(const engine::WebRequest& www) {
  try {
    return app::RijndaelCrypt(app::AppConfig::Current().passPhraseServer).Decrypt(www.text());
  } catch (const app::CryptError&) {
    return std::nullopt;
  }
}

}  // namespace dobon::api
