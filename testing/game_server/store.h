#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/game_server/catalogue.h"
#include "testing/game_server/database.h"

namespace dobon::game_server {

// The catalogue's newest message of a member (none for member 0 or none posted), and its
// text from the vocabulary.
const boost::json::object* NewestMessage(const Catalogue& catalogue, std::int64_t memberId);
std::string MessageText(const Catalogue& catalogue, const boost::json::object& message);

// What the server keeps of its players, in one SQLite file, and the operations several
// commands share. Device keys and tokens are kept only as SHA-256 digests: the file alone lets
// no one act as a player.
class Store {
 public:
  // The kinds of owned things in the "owned" table, and of decks in the "decks" table.
  static constexpr std::string_view kIcon = "icon";
  static constexpr std::string_view kSyogo = "syogo";
  static constexpr std::string_view kStamp = "stamp";
  static constexpr std::string_view kCyalume = "cyalume";
  static constexpr std::string_view kGoods = "goods";
  static constexpr std::string_view kCoinUpTicket = "coinUpTicket";
  static constexpr std::string_view kCardExpUpTicket = "cardExpUpTicket";
  static constexpr std::string_view kCardDeck = "card";  // slot 0: the favourite card's serial

  // Opens the file (creating it) and migrates it to the newest schema.
  explicit Store(const std::filesystem::path& file);

  Database& db() { return db_; }
  // Migration i takes schema version i to i + 1.
  static const std::vector<std::string>& Migrations();

  static std::string Digest(std::string_view secret);
  // Random text of 2 × `bytes` hex digits from the system's secure source.
  static std::string RandomHex(int bytes);

  // Accounts.
  std::string CreateDevice(std::string_view clientDeviceKey, std::string_view now);
  bool DeviceExists(std::string_view deviceKey);
  // The user bound to the device key, when it is the user's own device.
  bool DeviceOwnsUser(std::string_view deviceKey, std::int64_t userId);
  bool TokenMatches(std::int64_t userId, std::string_view token);
  // A new player with the catalogue's starter kit, bound to the device; gives its user id.
  std::int64_t CreateUser(std::string_view deviceKey, std::string_view playerName,
                          std::string_view deviceName, const Catalogue& catalogue,
                          std::string_view now);
  // A fresh token for the user; only its digest is kept.
  std::string IssueToken(std::int64_t userId);

  // Owned things.
  std::int64_t AddCard(std::int64_t userId, std::int32_t cardId);
  void AddOwned(std::int64_t userId, std::string_view kind, std::int32_t itemId,
                std::int32_t count);
  std::int32_t OwnedCount(std::int64_t userId, std::string_view kind, std::int32_t itemId);
  void SetDeckSlot(std::int64_t userId, std::string_view kind, std::int32_t deckId,
                   std::int32_t slot, std::int64_t value);
  std::int64_t DeckSlot(std::int64_t userId, std::string_view kind, std::int32_t deckId,
                        std::int32_t slot);
  void AddPresent(std::int64_t userId, std::int32_t boxType, std::int32_t rewardType,
                  std::int32_t rewardId, std::int32_t rewardCnt, std::string_view title,
                  std::string_view body, std::string_view now);
  // Grants one reward of the common reward types (coins, hearts, cards, items, ...).
  void GrantReward(std::int64_t userId, std::int32_t rewardType, std::int32_t rewardId,
                   std::int32_t rewardCnt);

  // One integer column of the user's row; the column name is ours, never a client's.
  std::int64_t UserValue(std::int64_t userId, std::string_view column);
  // The newest message of a member: the newest posted here, else the catalogue's.
  std::optional<boost::json::object> NewestMessageOf(const Catalogue& catalogue,
                                                     std::int64_t memberId);
  void SetUserValue(std::int64_t userId, std::string_view column, std::int64_t value);
  void SetUserText(std::int64_t userId, std::string_view column, std::string_view value);
  std::string UserText(std::int64_t userId, std::string_view column);
  bool UserExists(std::int64_t userId);

  // The records every answer can carry, as the client reads them.
  boost::json::object UserData(std::int64_t userId, const Catalogue& catalogue);
  boost::json::object UserInfo(std::int64_t userId, const Catalogue& catalogue);
  boost::json::object IdolCard(std::int64_t serial, const Catalogue& catalogue);

  // Friends (friend_store.cpp). The friend lists and the badges of new friends and received
  // applications, added to the player's "userInfo".
  void AddFriendInfo(std::int64_t userId, const Catalogue& catalogue, boost::json::object& info);
  // Each of the two in the other's friend list; nothing when they are friends already.
  void MakeFriends(std::int64_t a, std::int64_t b);
  // One player as the friend records show another: the ten shared keys, "userId" being the
  // public id.
  boost::json::object FriendKeys(std::int64_t userId, const Catalogue& catalogue);
  // The user behind a public id, or 0.
  std::int64_t UserByPublicId(std::string_view publicId);
  bool AreFriends(std::int64_t userId, std::int64_t otherId);
  bool HasApplied(std::int64_t fromId, std::int64_t toId);
  // Seconds until the player may send coins to a friend again; 0 when now.
  std::int32_t FriendCoinRemainSec(std::int64_t userId);
  // Seconds left of the golden bet time that a watch started; 0 when none runs.
  std::int32_t GbtItemRemainSec(std::int64_t userId);
  // The store's clock for the coins' cool-downs, in seconds.
  static std::int64_t EpochNow();

 private:
  Database db_;
};

}  // namespace dobon::game_server
