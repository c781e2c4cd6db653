#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/singleton.h"

namespace dobon::home {

// Keeps the friend invitation carried by the link that opened the app, or by one opened while
// it runs, until the home page asks for it. One instance lives across scene loads.
//
// Link values are outside input: a query part that is not well-formed percent-encoding, or a
// value that is too long or holds characters an id never has, is dropped where it is read.
class SchemeManager : public engine::Singleton<SchemeManager> {
 public:
  struct SchemeData {
    std::string userId;
    std::string transactionId;
  };

  static constexpr std::size_t kMaxValueLength = 128;
  static constexpr std::size_t kMaxQueryParts = 32;

  // The query keys taken from a link (scene data).
  std::vector<std::string> keys = {"inviteUserId", "inviteTransactionId"};
  // The last link's values not yet handed out.
  SchemeData schemeData;

  // Hands out the stored values and forgets them; with none stored, first reads the link that
  // opened the app.
  void GetSchemeData(std::string& userId, std::string& transactionId);
  // A link opened while the app runs; its values wait for the next hand-out.
  void OnOpenUrl(const std::string& url);
  // Reads the link's accepted keys and, when it had one, tells the platform to forget it.
  void UrlReceive(const std::string& url);
  // "?a=1&b=x+y" into {a: "1", b: "x y"}; a key given twice maps to its values joined by ",".
  // Parts that are not well formed, and parts without a key, are skipped.
  static std::map<std::string, std::string> ParseQueryString(std::string_view query);
  // What an id from a link may be: 1 to kMaxValueLength of letters, digits, "-", "_", ".",
  // "~", "," and space.
  static bool IsAcceptableValue(std::string_view value);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace dobon::home
