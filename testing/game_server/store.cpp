/*
 * Keeps the game server's players in one SQLite database and builds from it the JSON objects sent
 * to the client. The constructor brings the schema up to date before any other method can run.
 * CreateUser then writes a player's row and fills the starter kit through the same small writers
 * that rewards use, and UserData and UserInfo read those rows back, joined with the catalogue's
 * master data. Device keys and login tokens are returned in the clear when made and kept as
 * digests. No method here begins a transaction itself, so several writes stand or fall together
 * only inside one the caller holds.
 */
#include "testing/game_server/store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace dobon::game_server {
namespace {

namespace json = boost::json;

// Order matters: later steps alter tables that earlier ones create, and an ADD COLUMN fails when
// repeated, so a schema change goes in as a new last entry. Step 10 is two adjacent literals with
// no comma between them, which the language joins into one entry. In its tally a player with 5,000
// points and member 3 counts in bucket 78 of level 1 (5000 >> 6), bucket 1 of level 2 and bucket 0
// of level 3, once for member 0 and once for member 3. An update takes the old points out and puts
// the new ones in.
const std::vector<std::string> kMigrations = {
    // 1: accounts and what a player owns.
    R"sql(
CREATE TABLE users (
  user_id INTEGER PRIMARY KEY,
  public_id TEXT NOT NULL UNIQUE,
  player_name TEXT NOT NULL,
  device_name TEXT NOT NULL DEFAULT '',
  token_hash TEXT NOT NULL DEFAULT '',
  contract_ver INTEGER NOT NULL DEFAULT 0,
  player_rank INTEGER NOT NULL DEFAULT 1,
  player_exp INTEGER NOT NULL DEFAULT 0,
  heart INTEGER NOT NULL DEFAULT 5,
  heart_item_cnt INTEGER NOT NULL DEFAULT 0,
  coin INTEGER NOT NULL DEFAULT 0,
  kirameki_pt INTEGER NOT NULL DEFAULT 0,
  diamond_piece_cnt INTEGER NOT NULL DEFAULT 0,
  icon_id INTEGER NOT NULL DEFAULT 1,
  syogo_id INTEGER NOT NULL DEFAULT 0,
  member_id INTEGER NOT NULL DEFAULT 0,
  card_deck_id INTEGER NOT NULL DEFAULT 1,
  stamp_deck_id INTEGER NOT NULL DEFAULT 1,
  cyalume_deck_id INTEGER NOT NULL DEFAULT 1,
  support_goods_deck_id INTEGER NOT NULL DEFAULT 1,
  home_card_serial INTEGER NOT NULL DEFAULT 0,
  last_notice_id INTEGER NOT NULL DEFAULT 0,
  end_tutorial_gacha INTEGER NOT NULL DEFAULT 0,
  login_count INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL
);
CREATE TABLE devices (
  device_key_hash TEXT PRIMARY KEY,
  client_device_key TEXT NOT NULL,
  user_id INTEGER REFERENCES users(user_id),
  created_at TEXT NOT NULL
);
CREATE TABLE cards (
  serial INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  card_id INTEGER NOT NULL,
  level INTEGER NOT NULL DEFAULT 1,
  exp INTEGER NOT NULL DEFAULT 0,
  is_new INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX cards_by_user ON cards(user_id);
CREATE TABLE owned (
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  kind TEXT NOT NULL,
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 0,
  level INTEGER NOT NULL DEFAULT 1,
  is_new INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (user_id, kind, item_id)
);
CREATE TABLE decks (
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  kind TEXT NOT NULL,
  deck_id INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  value INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, kind, deck_id, slot)
);
CREATE TABLE presents (
  present_seq INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  box_type INTEGER NOT NULL,
  reward_type INTEGER NOT NULL,
  reward_id INTEGER NOT NULL,
  reward_cnt INTEGER NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  created_at TEXT NOT NULL,
  received INTEGER NOT NULL DEFAULT 0
);
)sql",
    // 2: matches, play records and history, intimacy with members.
    R"sql(
CREATE TABLE games (
  transaction_id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  heart_cnt INTEGER NOT NULL,
  coin_up_ticket_id INTEGER NOT NULL,
  card_exp_up_ticket_id INTEGER NOT NULL,
  card_deck_id INTEGER NOT NULL,
  start TEXT NOT NULL,
  state INTEGER NOT NULL DEFAULT 0,
  started_at TEXT NOT NULL,
  result TEXT
);
CREATE INDEX games_by_user ON games(user_id);
CREATE TABLE game_records (
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  record_type INTEGER NOT NULL,
  play_cnt INTEGER NOT NULL DEFAULT 0,
  agari_cnt INTEGER NOT NULL DEFAULT 0,
  use_heart_cnt INTEGER NOT NULL DEFAULT 0,
  skip_cnt INTEGER NOT NULL DEFAULT 0,
  reverse_cnt INTEGER NOT NULL DEFAULT 0,
  eight_cnt INTEGER NOT NULL DEFAULT 0,
  draw2_cnt INTEGER NOT NULL DEFAULT 0,
  draw3_cnt INTEGER NOT NULL DEFAULT 0,
  dobon_cnt INTEGER NOT NULL DEFAULT 0,
  dobon_gaeshi_cnt INTEGER NOT NULL DEFAULT 0,
  burst_cnt INTEGER NOT NULL DEFAULT 0,
  straight_agari_cnt INTEGER NOT NULL DEFAULT 0,
  max_straight_agari_cnt INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, record_type)
);
CREATE TABLE game_history (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  elapsed_dt TEXT NOT NULL,
  heart_cnt INTEGER NOT NULL,
  coin_up_ticket_id INTEGER NOT NULL,
  card_exp_up_ticket_id INTEGER NOT NULL,
  oshi_member_pt INTEGER NOT NULL
);
CREATE TABLE intimacy (
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  member_id INTEGER NOT NULL,
  level INTEGER NOT NULL DEFAULT 1,
  exp INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, member_id)
);
ALTER TABLE users ADD COLUMN event_point INTEGER NOT NULL DEFAULT 0;
)sql",
    // 3: entries to the online match server: the key it checks, whether a match runs.
    R"sql(
CREATE TABLE match_entries (
  user_id INTEGER PRIMARY KEY REFERENCES users(user_id),
  auth_key INTEGER NOT NULL,
  playing INTEGER NOT NULL DEFAULT 0
);
)sql",
    // 4: friendships, applications, invitations and the coins sent to friends.
    R"sql(
CREATE TABLE friends (
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  friend_id INTEGER NOT NULL REFERENCES users(user_id),
  is_new INTEGER NOT NULL DEFAULT 1,
  coin_ready_at INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, friend_id)
);
CREATE TABLE friend_applications (
  from_id INTEGER NOT NULL REFERENCES users(user_id),
  to_id INTEGER NOT NULL REFERENCES users(user_id),
  is_new INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (from_id, to_id)
);
CREATE TABLE invitations (
  transaction_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  created_at TEXT NOT NULL
);
ALTER TABLE users ADD COLUMN friend_coin_at INTEGER NOT NULL DEFAULT 0;
)sql",
    // 5: the daily login bonus, claimed missions and the secured account.
    R"sql(
ALTER TABLE users ADD COLUMN last_login_day TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN login_bonus_day INTEGER NOT NULL DEFAULT 0;
CREATE TABLE mission_claims (
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  mission_id INTEGER NOT NULL,
  period TEXT NOT NULL,
  PRIMARY KEY (user_id, mission_id, period)
);
CREATE TABLE accounts (
  user_id INTEGER PRIMARY KEY REFERENCES users(user_id),
  mail_address TEXT NOT NULL UNIQUE,
  question_id INTEGER NOT NULL,
  answer_hash TEXT NOT NULL,
  password TEXT NOT NULL
);
CREATE TABLE line_links (
  user_id INTEGER PRIMARY KEY REFERENCES users(user_id),
  token_hash TEXT NOT NULL UNIQUE
);
)sql",
    // 6: the likes given to the members' messages.
    R"sql(
CREATE TABLE message_likes (
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  message_id INTEGER NOT NULL,
  PRIMARY KEY (user_id, message_id)
);
)sql",
    // 7: the golden-bet-time watches held and the moment the running one ends.
    R"sql(
ALTER TABLE users ADD COLUMN gbt_item_cnt INTEGER NOT NULL DEFAULT 0;
ALTER TABLE users ADD COLUMN gbt_item_until INTEGER NOT NULL DEFAULT 0;
)sql",
    // 8: the idol accounts and the messages they post (numbered clear of the catalogue's).
    R"sql(
ALTER TABLE users ADD COLUMN user_type INTEGER NOT NULL DEFAULT 0;
CREATE TABLE idol_messages (
  message_id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  member_id INTEGER NOT NULL,
  word_ids TEXT NOT NULL,
  post_dt TEXT NOT NULL
);
INSERT INTO sqlite_sequence(name, seq) VALUES ('idol_messages', 100000);
)sql",
    // 9: a running-match mark holds until a time its match server renews; marks of older
    // files hold nothing (playing_until 0), so a match left running by a crash ends here.
    R"sql(
ALTER TABLE match_entries ADD COLUMN playing_until INTEGER NOT NULL DEFAULT 0;
)sql",
    // 10: what a command reads of one player, and the rankings, through indexes rather than
    // whole tables: the present box and its unread count, the play history, the places.
    R"sql(
CREATE INDEX presents_by_user ON presents(user_id, box_type, received, present_seq);
CREATE INDEX game_history_by_user ON game_history(user_id, id);
CREATE INDEX users_by_event_point ON users(event_point DESC, user_id);
CREATE INDEX users_by_member_point ON users(member_id, event_point DESC, user_id);
)sql"
    // and the players with points, counted in ranges of points at three widths (level 1: 64
    // points, 2: 4,096, 3: 262,144), for everyone (member 0) and for each member's fans: a
    // place is the sum of a few counts instead of a count of everyone ahead. Kept by triggers.
    R"sql(
CREATE TABLE point_tally (
  member_id INTEGER NOT NULL,
  level INTEGER NOT NULL,
  bucket INTEGER NOT NULL,
  players INTEGER NOT NULL,
  PRIMARY KEY (member_id, level, bucket)
);
CREATE TABLE point_tally_levels (level INTEGER PRIMARY KEY, shift INTEGER NOT NULL);
INSERT INTO point_tally_levels VALUES (1, 6), (2, 12), (3, 18);
INSERT INTO point_tally(member_id, level, bucket, players)
  SELECT t.member_id, l.level, t.event_point >> l.shift, COUNT(*)
  FROM (SELECT 0 AS member_id, event_point FROM users WHERE event_point > 0
        UNION ALL
        SELECT member_id, event_point FROM users WHERE event_point > 0 AND member_id > 0) t,
       point_tally_levels l
  GROUP BY t.member_id, l.level, t.event_point >> l.shift;
CREATE TRIGGER point_tally_out AFTER UPDATE OF event_point, member_id ON users
  WHEN OLD.event_point > 0
BEGIN
  UPDATE point_tally SET players = players - 1
  WHERE (member_id, level, bucket) IN (
    SELECT m.member_id, l.level, OLD.event_point >> l.shift
    FROM (SELECT 0 AS member_id UNION ALL SELECT OLD.member_id WHERE OLD.member_id > 0) m,
         point_tally_levels l);
END;
CREATE TRIGGER point_tally_gone AFTER DELETE ON users WHEN OLD.event_point > 0
BEGIN
  UPDATE point_tally SET players = players - 1
  WHERE (member_id, level, bucket) IN (
    SELECT m.member_id, l.level, OLD.event_point >> l.shift
    FROM (SELECT 0 AS member_id UNION ALL SELECT OLD.member_id WHERE OLD.member_id > 0) m,
         point_tally_levels l);
END;
CREATE TRIGGER point_tally_in AFTER UPDATE OF event_point, member_id ON users
  WHEN NEW.event_point > 0
BEGIN
  INSERT INTO point_tally(member_id, level, bucket, players)
    SELECT m.member_id, l.level, NEW.event_point >> l.shift, 1
    FROM (SELECT 0 AS member_id UNION ALL SELECT NEW.member_id WHERE NEW.member_id > 0) m,
         point_tally_levels l
    WHERE true
  ON CONFLICT (member_id, level, bucket) DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER point_tally_new AFTER INSERT ON users WHEN NEW.event_point > 0
BEGIN
  INSERT INTO point_tally(member_id, level, bucket, players)
    SELECT m.member_id, l.level, NEW.event_point >> l.shift, 1
    FROM (SELECT 0 AS member_id UNION ALL SELECT NEW.member_id WHERE NEW.member_id > 0) m,
         point_tally_levels l
    WHERE true
  ON CONFLICT (member_id, level, bucket) DO UPDATE SET players = players + 1;
END;
)sql",
};

// Columns of "users" that the integer and text accessors may name.
constexpr std::array<std::string_view, 31> kUserColumns = {"event_point",
                                                           "gbt_item_cnt",
                                                           "gbt_item_until",
                                                           "user_type",
                                                           "friend_coin_at",
                                                           "last_login_day",
                                                           "login_bonus_day",
                                                           "player_rank",
                                                           "player_exp",
                                                           "heart",
                                                           "heart_item_cnt",
                                                           "coin",
                                                           "kirameki_pt",
                                                           "diamond_piece_cnt",
                                                           "icon_id",
                                                           "syogo_id",
                                                           "member_id",
                                                           "card_deck_id",
                                                           "stamp_deck_id",
                                                           "cyalume_deck_id",
                                                           "support_goods_deck_id",
                                                           "home_card_serial",
                                                           "last_notice_id",
                                                           "end_tutorial_gacha",
                                                           "login_count",
                                                           "contract_ver",
                                                           "player_name",
                                                           "public_id",
                                                           "device_name",
                                                           "created_at",
                                                           "token_hash"};

}  // namespace

// Scans the whole message list for the member's highest messageId; the order of the list does not
// matter. The result points into the catalogue's data, so it must not outlive it, and is null when
// the member has no message.
const json::object* NewestMessage(const Catalogue& catalogue, std::int64_t memberId) {
  const json::object* newest = nullptr;
  // Zero stands for no member. Without this exit, entries that lack a memberId, which also read as
  // 0, would match.
  if (memberId == 0) return nullptr;
  for (const json::value& entry : ArrayOr(catalogue.File("messages"), "messages")) {
    const json::object* message = entry.if_object();
    if (message == nullptr || NumberOr(*message, "memberId", 0) != memberId) continue;
    // The strict comparison keeps the earlier entry when two share an id.
    if (newest == nullptr || NumberOr(*message, "messageId", 0) > NumberOr(*newest, "messageId", 0))
      newest = message;
  }
  return newest;
}

// Joins the words with nothing between them. Ids that are empty, malformed or unknown to the
// vocabulary are skipped, so "12||x|7" yields the words 12 and 7 and no error.
std::string MessageText(const Catalogue& catalogue, const json::object& message) {
  // A message is a row of words of the vocabulary, by their ids.
  std::string text;
  const std::string ids = TextOr(message, "wordIds", "");
  std::size_t start = 0;
  while (start < ids.size()) {
    // After the last id find gives npos, which min turns into the length of the text. For "12|345"
    // the first pass takes "12" and moves start to 3; the second has bar 6, takes "345" and sets
    // start to 7, which ends the loop.
    const std::size_t bar = std::min(ids.find('|', start), ids.size());
    const std::string id = ids.substr(start, bar - start);
    start = bar + 1;
    // Digits alone keep stoll from throwing, and at most nine of them keep the number below 2^31.
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
      continue;
    if (const json::object* word =
            catalogue.FindRecord("mstIdolMessageWordList", "wordId", std::stoll(id)))
      text += TextOr(*word, "word", "");
  }
  return text;
}

namespace {

// A column name cannot be bound as a statement parameter, so the accessors paste it into the SQL
// text; this check lets nothing but the listed names get that far. A new column of "users" must be
// added to kUserColumns before an accessor can name it, and the array's size raised with it: a
// spare slot would be an empty name that an empty argument matches.
std::string_view CheckedColumn(std::string_view column) {
  for (std::string_view known : kUserColumns) {
    if (known == column) return column;
  }
  // Thrown before any statement is prepared, so an unknown name changes nothing in the database.
  throw DatabaseError("unknown user column");
}

// The experience that completes a rank.
std::int64_t MaxExp(const Catalogue& catalogue, std::int64_t rank) {
  // Grows by a fixed step per rank. With the fallback values 100 and 50, rank 1 takes 100, rank 2
  // takes 150 and rank 10 takes 550.
  const json::object& settings = catalogue.File("settings");
  return NumberOr(settings, "rankExpBase", 100) +
         NumberOr(settings, "rankExpStep", 50) * (rank - 1);
}

// Writes two lower-case digits per byte, the high half first, so 0x0a becomes "0a". The fixed case
// matters because digests are stored and compared as text. The bytes have to be unsigned: a
// negative value shifted right would index before the table.
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 15];
  }
  return text;
}

}  // namespace

// Migration belongs in the constructor because the other methods prepare statements that name
// tables and columns from the late steps of the list.
Store::Store(const std::filesystem::path& file) : db_(file) {
  db_.Migrate(kMigrations);
}

const std::vector<std::string>& Store::Migrations() {
  return kMigrations;
}

// Looks at the messages posted on this server first and falls back to the catalogue. Both kinds
// come back as one shape of object, by value, so MessageText and UserData can read either without
// knowing its source. No member, or a member without messages, gives nullopt.
std::optional<json::object> Store::NewestMessageOf(const Catalogue& catalogue,
                                                   std::int64_t memberId) {
  if (memberId == 0) return std::nullopt;
  // A posted message is newer than any of the catalogue's.
  auto posted = db_.Prepare(
      "SELECT message_id, word_ids, post_dt FROM idol_messages WHERE member_id = ? "
      "ORDER BY message_id DESC LIMIT 1");
  posted.Bind(1, memberId);
  if (posted.Step()) {
    // Uses the key names of a catalogue entry. goodCnt starts at 0 because a posted message has no
    // count of its own to begin with; UserData adds the rows of message_likes to it.
    return json::object{{"messageId", posted.Int64(0)},
                        {"memberId", memberId},
                        {"wordIds", posted.Text(1)},
                        {"postDt", posted.Text(2)},
                        {"goodCnt", 0}};
  }
  if (const json::object* message = NewestMessage(catalogue, memberId)) return *message;
  return std::nullopt;
}

// Gives the SHA-256 of the text as 64 hex characters. Equal input gives equal output, which is
// what lets the statements below find a device with a plain equality test. Changing the algorithm
// or the format would leave every stored key and token unmatched.
std::string Store::Digest(std::string_view secret) {
  // Room for the longest digest OpenSSL can produce; `length` receives what was really written, 32
  // bytes for SHA-256, and only those are turned into hex.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(secret.data(), secret.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw DatabaseError("digest failed");
  }
  return Hex(digest, length);
}

// The argument counts bytes, not characters: 16 gives a text of 32. It must not be negative, since
// it is converted to an unsigned size for the buffer.
std::string Store::RandomHex(int bytes) {
  std::vector<unsigned char> raw(static_cast<std::size_t>(bytes));
  // A failure has to throw: the buffer starts as zeros, and going on would hand out the same key
  // every time.
  if (RAND_bytes(raw.data(), bytes) != 1) throw DatabaseError("no random bytes");
  return Hex(raw.data(), raw.size());
}

// The returned key is the caller's one chance to see it, for the row holds its digest. user_id
// stays NULL until CreateUser ties the device to a player.
std::string Store::CreateDevice(std::string_view clientDeviceKey, std::string_view now) {
  const std::string deviceKey = RandomHex(16);
  db_.Prepare(
         "INSERT INTO devices(device_key_hash, client_device_key, created_at) VALUES (?, ?, ?)")
      .Bind(1, Digest(deviceKey))
      .Bind(2, clientDeviceKey)
      .Bind(3, now)
      .Run();
  return deviceKey;
}

bool Store::DeviceExists(std::string_view deviceKey) {
  auto statement = db_.Prepare("SELECT 1 FROM devices WHERE device_key_hash = ?");
  statement.Bind(1, Digest(deviceKey));
  return statement.Step();
}

// A device that has no player yet holds NULL in user_id, and SQL equality with NULL is not true,
// so the answer is false for it as it is for an unknown key.
bool Store::DeviceOwnsUser(std::string_view deviceKey, std::int64_t userId) {
  auto statement = db_.Prepare("SELECT 1 FROM devices WHERE device_key_hash = ? AND user_id = ?");
  statement.Bind(1, Digest(deviceKey)).Bind(2, userId);
  return statement.Step();
}

// Hashes the offered token and compares digests. The answer is false for an empty token, for an
// unknown user, and for a token that a later IssueToken has replaced.
bool Store::TokenMatches(std::int64_t userId, std::string_view token) {
  if (token.empty()) return false;
  auto statement = db_.Prepare("SELECT token_hash FROM users WHERE user_id = ?");
  statement.Bind(1, userId);
  return statement.Step() && statement.Text(0) == Digest(token);
}

// Creates the player, ties the device to it and lays out the starter kit, returning the new user
// id. The users row has to come first: cards, owned items, decks and presents all refer to it.
// Entries of the kit with the wrong JSON type are passed over rather than failing the whole
// creation.
std::int64_t Store::CreateUser(std::string_view deviceKey, std::string_view playerName,
                               std::string_view deviceName, const Catalogue& catalogue,
                               std::string_view now) {
  const json::object& settings = catalogue.File("settings");
  const json::object& starter = catalogue.File("starter");
  // A public id of nine digits, not derived from the user id.
  std::string publicId;
  // Draws again until the id is free. The UNIQUE constraint on public_id still stands behind this
  // check if the same id were inserted in between.
  for (;;) {
    const std::string hex = RandomHex(8);
    // Sixteen hex digits fill 64 bits exactly, so stoull cannot overflow. The remainder lies
    // between 0 and 899,999,999, which puts the id between 100,000,000 and 999,999,999; a draw of
    // 900,000,005 becomes 100,000,005.
    publicId = std::to_string(100000000 + std::stoull(hex, nullptr, 16) % 900000000);
    auto taken = db_.Prepare("SELECT 1 FROM users WHERE public_id = ?");
    taken.Bind(1, publicId);
    if (!taken.Step()) break;
  }
  // The subselect gives the first player 100000001 and each later one the highest id plus one. It
  // takes no parameter, so the eleven bindings begin at public_id. Columns left out here, such as
  // rank and the selected decks, start at the defaults of the table.
  db_.Prepare(
         "INSERT INTO users(user_id, public_id, player_name, device_name, contract_ver, heart, "
         "heart_item_cnt, coin, kirameki_pt, icon_id, syogo_id, created_at) VALUES ("
         "(SELECT COALESCE(MAX(user_id), 100000000) + 1 FROM users), ?, ?, ?, ?, ?, ?, ?, ?, ?, "
         "?, ?)")
      .Bind(1, publicId)
      .Bind(2, playerName)
      .Bind(3, deviceName)
      .Bind(4, NumberOr(settings, "termsVersion", 1))
      .Bind(5, NumberOr(starter, "heart", 5))
      .Bind(6, NumberOr(starter, "heartItemCnt", 0))
      .Bind(7, NumberOr(starter, "coin", 0))
      .Bind(8, NumberOr(starter, "kiramekiPt", 0))
      .Bind(9, NumberOr(starter, "iconId", 1))
      .Bind(10, NumberOr(starter, "syogoId", 0))
      .Bind(11, now)
      .Run();
  // user_id is an INTEGER PRIMARY KEY and therefore SQLite's own row id. It has to be read now,
  // because the card inserts below replace the last id.
  const std::int64_t userId = db_.LastInsertRowId();
  // A device row holds one player, so creating a second one from the same device moves the device
  // to the newer. A key that matches no device updates nothing, and the player is created all the
  // same.
  db_.Prepare("UPDATE devices SET user_id = ? WHERE device_key_hash = ?")
      .Bind(1, userId)
      .Bind(2, Digest(deviceKey))
      .Run();

  // The starter kit: cards in deck 1, the other decks empty, items and their decks.
  const int cardDecks = static_cast<int>(NumberOr(settings, "cardDeckCount", 3));
  // Next free place in card deck 1. A starter entry that is not an integer is skipped without
  // using a place up.
  int slot = 1;
  for (const json::value& card : ArrayOr(starter, "cards")) {
    if (!card.is_int64()) continue;
    const std::int64_t serial = AddCard(userId, static_cast<std::int32_t>(card.as_int64()));
    // The first card takes three roles: slot 0, which UserInfo reports as the deck's oshi card,
    // slot 1 of the same deck, and the home card. This test must stay ahead of the increment
    // below.
    if (slot == 1) {
      SetDeckSlot(userId, kCardDeck, 1, 0, serial);
      SetUserValue(userId, "home_card_serial", serial);
    }
    // With seven starter cards the first five fill slots 1 to 5; the other two are owned but sit
    // in no deck.
    if (slot <= 5) SetDeckSlot(userId, kCardDeck, 1, slot++, serial);
  }
  // Gives every slot of every deck a row, since UserInfo lists just the decks and slots it finds
  // rows for. A missing slot and an empty one both read as 0, so the filled slots of deck 1 are
  // left alone and rewriting an empty one changes nothing.
  for (int deck = 1; deck <= cardDecks; ++deck) {
    for (int s = 0; s <= 5; ++s) {
      if (DeckSlot(userId, kCardDeck, deck, s) == 0) SetDeckSlot(userId, kCardDeck, deck, s, 0);
    }
  }
  // For lists of bare ids, each worth one item. An id listed twice ends with a count of 2, because
  // AddOwned adds up.
  auto addIds = [&](std::string_view key, std::string_view kind) {
    for (const json::value& id : ArrayOr(starter, key)) {
      if (id.is_int64()) AddOwned(userId, kind, static_cast<std::int32_t>(id.as_int64()), 1);
    }
  };
  // For lists of objects with an id and a count; an entry without "cnt" counts as one.
  auto addCounts = [&](std::string_view key, std::string_view kind) {
    for (const json::value& entry : ArrayOr(starter, key)) {
      if (!entry.is_object()) continue;
      AddOwned(userId, kind, static_cast<std::int32_t>(NumberOr(entry.as_object(), "id", 0)),
               static_cast<std::int32_t>(NumberOr(entry.as_object(), "cnt", 1)));
    }
  };
  addIds("icons", kIcon);
  addIds("syogo", kSyogo);
  addIds("stamps", kStamp);
  addCounts("cyalumes", kCyalume);
  addCounts("goods", kGoods);
  addCounts("coinUpTickets", kCoinUpTicket);
  addCounts("cardExpUpTickets", kCardExpUpTicket);
  // These decks hold item ids rather than card serials and have no slot 0. Deck 1 follows the
  // starter list, the others start empty: a stampDeck of [4, 7] with five slots becomes 4, 7, 0,
  // 0, 0. The number of decks comes from the settings, 3 when not given.
  auto addDecks = [&](std::string_view key, std::string_view kind, std::string_view countKey,
                      int slots) {
    const int decks = static_cast<int>(NumberOr(settings, countKey, 3));
    const json::array& first = ArrayOr(starter, key);
    for (int deck = 1; deck <= decks; ++deck) {
      for (int s = 1; s <= slots; ++s) {
        std::int64_t value = 0;
        // The size test must come before the element is touched, as the list may be shorter than
        // the deck; s counts from 1, the array from 0.
        if (deck == 1 && static_cast<std::size_t>(s) <= first.size() && first[s - 1].is_int64()) {
          value = first[s - 1].as_int64();
        }
        SetDeckSlot(userId, kind, deck, s, value);
      }
    }
  };
  addDecks("stampDeck", kStamp, "stampDeckCount", 5);
  addDecks("cyalumeDeck", kCyalume, "cyalumeDeckCount", 5);
  addDecks("goodsDeck", kGoods, "supportGoodsDeckCount", 3);
  // Starter presents go into box 1, the one whose unread presents the badge in UserInfo counts.
  for (const json::value& present : ArrayOr(starter, "presents")) {
    if (!present.is_object()) continue;
    const json::object& p = present.as_object();
    AddPresent(userId, 1, static_cast<std::int32_t>(NumberOr(p, "rewardType", 0)),
               static_cast<std::int32_t>(NumberOr(p, "rewardId", 0)),
               static_cast<std::int32_t>(NumberOr(p, "rewardCnt", 0)), TextOr(p, "title", ""),
               TextOr(p, "body", ""), now);
  }
  return userId;
}

// Replaces the stored digest, so a user has one valid token at a time and an earlier session stops
// matching. The login counter moves in the same statement, so each token issued counts as a login.
// For an unknown user no row changes, and the token returned matches nothing.
std::string Store::IssueToken(std::int64_t userId) {
  const std::string token = RandomHex(24);
  db_.Prepare("UPDATE users SET token_hash = ?, login_count = login_count + 1 WHERE user_id = ?")
      .Bind(1, Digest(token))
      .Bind(2, userId)
      .Run();
  return token;
}

// Each copy of a card is a row with its own serial, so owning the same cardId twice is normal.
// AUTOINCREMENT keeps the serial of a deleted card from being given out again, which matters
// because decks refer to cards by serial. Level, experience and the new mark start at the table's
// defaults.
std::int64_t Store::AddCard(std::int64_t userId, std::int32_t cardId) {
  db_.Prepare("INSERT INTO cards(user_id, card_id) VALUES (?, ?)")
      .Bind(1, userId)
      .Bind(2, cardId)
      .Run();
  return db_.LastInsertRowId();
}

// Adds to what is held: 3 owned and 2 more make 5. The conflict clause rests on the primary key of
// user, kind and item. An existing row keeps its level and new mark, and a negative count would
// subtract, with no floor at zero.
void Store::AddOwned(std::int64_t userId, std::string_view kind, std::int32_t itemId,
                     std::int32_t count) {
  db_.Prepare(
         "INSERT INTO owned(user_id, kind, item_id, count) VALUES (?, ?, ?, ?) "
         "ON CONFLICT(user_id, kind, item_id) DO UPDATE SET count = count + excluded.count")
      .Bind(1, userId)
      .Bind(2, kind)
      .Bind(3, itemId)
      .Bind(4, count)
      .Run();
}

// An item that was never owned and one whose count has dropped to 0 give the same answer.
std::int32_t Store::OwnedCount(std::int64_t userId, std::string_view kind, std::int32_t itemId) {
  auto statement =
      db_.Prepare("SELECT count FROM owned WHERE user_id = ? AND kind = ? AND item_id = ?");
  statement.Bind(1, userId).Bind(2, kind).Bind(3, itemId);
  return statement.Step() ? statement.Int(0) : 0;
}

// Replaces the slot's content, unlike AddOwned, which adds. The value is a card serial for card
// decks and an item id for the other kinds; 0 empties the slot but keeps its row, so the deck
// stays in the lists of UserInfo.
void Store::SetDeckSlot(std::int64_t userId, std::string_view kind, std::int32_t deckId,
                        std::int32_t slot, std::int64_t value) {
  db_.Prepare(
         "INSERT INTO decks(user_id, kind, deck_id, slot, value) VALUES (?, ?, ?, ?, ?) "
         "ON CONFLICT(user_id, kind, deck_id, slot) DO UPDATE SET value = excluded.value")
      .Bind(1, userId)
      .Bind(2, kind)
      .Bind(3, deckId)
      .Bind(4, slot)
      .Bind(5, value)
      .Run();
}

// Gives 0 both for an empty slot and for one without a row. CreateUser uses that to find the
// places still to be filled.
std::int64_t Store::DeckSlot(std::int64_t userId, std::string_view kind, std::int32_t deckId,
                             std::int32_t slot) {
  auto statement = db_.Prepare(
      "SELECT value FROM decks WHERE user_id = ? AND kind = ? AND deck_id = ? AND slot = ?");
  statement.Bind(1, userId).Bind(2, kind).Bind(3, deckId).Bind(4, slot);
  return statement.Step() ? statement.Int64(0) : 0;
}

// Records the present and leaves the player's balances alone. The row starts as not received
// through the table's default, and is counted by the badge in UserInfo if it is in box 1.
void Store::AddPresent(std::int64_t userId, std::int32_t boxType, std::int32_t rewardType,
                       std::int32_t rewardId, std::int32_t rewardCnt, std::string_view title,
                       std::string_view body, std::string_view now) {
  db_.Prepare(
         "INSERT INTO presents(user_id, box_type, reward_type, reward_id, reward_cnt, title, "
         "body, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, userId)
      .Bind(2, boxType)
      .Bind(3, rewardType)
      .Bind(4, rewardId)
      .Bind(5, rewardCnt)
      .Bind(6, title)
      .Bind(7, body)
      .Bind(8, now)
      .Run();
}

// Sends a reward to where its type is kept: a capped number on the users row, new card rows, or a
// count in the owned table. rewardId matters for cards and owned items alone; the balances ignore
// it.
void Store::GrantReward(std::int64_t userId, std::int32_t rewardType, std::int32_t rewardId,
                        std::int32_t rewardCnt) {
  auto add = [&](std::string_view column, std::int64_t limit) {
    // The sum is made in 64 bits, so a large count cannot overflow before the limit is applied.
    // Reading and writing are two statements, so no other change to the same column may fall
    // between them.
    const std::int64_t value = UserValue(userId, column) + rewardCnt;
    // What exceeds the limit is lost: 9,990 heart items plus 20 end at 9,999. There is no lower
    // bound here, so a negative count could take a balance below zero.
    SetUserValue(userId, column, std::min(value, limit));
  };
  switch (rewardType) {
    case 10:
      add("heart_item_cnt", 9999);
      break;
    case 11:
      add("heart", 5 + 99);
      break;
    case 20:
      add("coin", 999999999);
      break;
    case 25:
      add("kirameki_pt", 999999999);
      break;
    case 30:
      // At least one card is given, even for a count of 0; a count of 3 adds three rows with three
      // serials.
      for (int i = 0; i < std::max(1, rewardCnt); ++i) AddCard(userId, rewardId);
      break;
    case 40:
      // Owned items have no upper limit here, unlike the balances above.
      AddOwned(userId, kIcon, rewardId, rewardCnt);
      break;
    case 41:
      AddOwned(userId, kGoods, rewardId, rewardCnt);
      break;
    case 50:
      AddOwned(userId, kSyogo, rewardId, rewardCnt);
      break;
    case 60:
      AddOwned(userId, kStamp, rewardId, rewardCnt);
      break;
    case 65:
      AddOwned(userId, kCyalume, rewardId, rewardCnt);
      break;
    case 70:
      AddOwned(userId, kCardExpUpTicket, rewardId, rewardCnt);
      break;
    case 71:
      AddOwned(userId, kCoinUpTicket, rewardId, rewardCnt);
      break;
    case 80:
      // Pieces stop at 50: a player with 45 who is given 10 has 50, not 55.
      add("diamond_piece_cnt", 50);
      break;
    default:
      break;  // kinds this server does not hand out are dropped
  }
}

// Reads one integer column of a player. An unknown user gives 0, the same as a stored zero, so a
// caller that must tell them apart asks UserExists. The column name passes CheckedColumn because
// it becomes part of the SQL text.
std::int64_t Store::UserValue(std::int64_t userId, std::string_view column) {
  auto statement =
      db_.Prepare("SELECT " + std::string(CheckedColumn(column)) + " FROM users WHERE user_id = ?");
  statement.Bind(1, userId);
  return statement.Step() ? statement.Int64(0) : 0;
}

// Overwrites the value without applying any limit; GrantReward applies its own before calling. An
// unknown user changes no row and raises no error. Writing event_point or member_id also fires the
// triggers that keep point_tally, so no separate update of the tally is needed.
void Store::SetUserValue(std::int64_t userId, std::string_view column, std::int64_t value) {
  db_.Prepare("UPDATE users SET " + std::string(CheckedColumn(column)) + " = ? WHERE user_id = ?")
      .Bind(1, value)
      .Bind(2, userId)
      .Run();
}

// The same update with a text binding, meant for the TEXT columns such as player_name.
void Store::SetUserText(std::int64_t userId, std::string_view column, std::string_view value) {
  db_.Prepare("UPDATE users SET " + std::string(CheckedColumn(column)) + " = ? WHERE user_id = ?")
      .Bind(1, value)
      .Bind(2, userId)
      .Run();
}

// An unknown user gives an empty string, which looks the same as an empty column.
std::string Store::UserText(std::int64_t userId, std::string_view column) {
  auto statement =
      db_.Prepare("SELECT " + std::string(CheckedColumn(column)) + " FROM users WHERE user_id = ?");
  statement.Bind(1, userId);
  return statement.Step() ? statement.Text(0) : std::string();
}

std::int32_t Store::GbtItemRemainSec(std::int64_t userId) {
  // Kept as the moment the running watch ends.
  const std::int64_t endsAt = UserValue(userId, "gbt_item_until");
  // A watch that ends at 1000 has 60 seconds left at 940 and 0 at 1100, instead of a negative
  // number. The upper bound keeps the result within 32 bits whatever the column holds.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(endsAt - EpochNow(), 0, 1 << 30));
}

bool Store::UserExists(std::int64_t userId) {
  auto statement = db_.Prepare("SELECT 1 FROM users WHERE user_id = ?");
  statement.Bind(1, userId);
  return statement.Step();
}

// Describes one card by its serial, combining the player's row with the catalogue's record. An
// empty slot or an unknown serial gives a short object of three zeros instead of an error, so
// callers can pass on whatever a deck holds and still read memberId. The serial alone selects the
// card; the owner is not looked at.
json::object Store::IdolCard(std::int64_t serial, const Catalogue& catalogue) {
  json::object card;
  auto statement = db_.Prepare("SELECT card_id, level, exp, is_new FROM cards WHERE serial = ?");
  statement.Bind(1, serial);
  if (serial == 0 || !statement.Step()) {
    card["cardSerialNo"] = 0;
    card["cardId"] = 0;
    card["memberId"] = 0;
    return card;
  }
  const std::int32_t cardId = statement.Int(0);
  // A card the catalogue no longer lists is still shown with its level and experience, but with
  // member 0 and no support.
  const json::object* master = catalogue.FindRecord("mstIdolCardList", "cardId", cardId);
  const std::int64_t base = master ? NumberOr(*master, "baseSuicidePctg", 0) : 0;
  const std::int32_t level = statement.Int(1);
  card["cardSerialNo"] = serial;
  card["cardId"] = cardId;
  card["memberId"] = master ? NumberOr(*master, "memberId", 0) : 0;
  card["level"] = level;
  card["exp"] = statement.Int(2);
  card["isNew"] = statement.Int(3) != 0;
  // Support grows by one hundredth of the base per level above the first.
  const std::int64_t pctg = base + base * (level - 1) / 100;
  // Multiplying before dividing keeps small steps alive: base 30 at level 5 gives 30 + 120 / 100 =
  // 31, while dividing first would add nothing at any level. The fraction is dropped. Both keys
  // carry the same figure.
  card["suicidePctg"] = pctg;
  card["gpSuicidePctg"] = pctg;
  return card;
}

// Builds the object with the player's profile, balances, countdowns, favourite card and newest
// message. An unknown user gives an empty object, which is how a caller can tell. It changes
// nothing in the database.
json::object Store::UserData(std::int64_t userId, const Catalogue& catalogue) {
  const json::object& settings = catalogue.File("settings");
  // The indexes used on `row` below follow the order of this list, 0 for player_name to 17 for
  // end_tutorial_gacha. A column added anywhere but at the end shifts them. The statement stays on
  // its row while other queries run, as some of its columns are read further down.
  auto row = db_.Prepare(
      "SELECT player_name, player_rank, player_exp, heart, heart_item_cnt, coin, kirameki_pt, "
      "diamond_piece_cnt, icon_id, syogo_id, member_id, card_deck_id, stamp_deck_id, "
      "cyalume_deck_id, support_goods_deck_id, home_card_serial, last_notice_id, "
      "end_tutorial_gacha FROM users WHERE user_id = ?");
  row.Bind(1, userId);
  json::object data;
  if (!row.Step()) return data;
  const std::int64_t rank = row.Int64(1);
  const std::int32_t syogoId = row.Int(9);
  const std::int32_t memberId = row.Int(10);
  const std::int32_t cardDeckId = row.Int(11);
  const std::int64_t homeSerial = row.Int64(15);
  data["playerName"] = row.Text(0);
  data["playerRank"] = rank;
  data["playerExp"] = row.Int64(2);
  data["maxPlayerExp"] = MaxExp(catalogue, rank);
  data["heart"] = row.Int64(3);
  data["heartItemCnt"] = row.Int64(4);
  data["coin"] = row.Int64(5);
  data["kiramekiPt"] = row.Int64(6);
  data["diamondPieceCnt"] = row.Int64(7);
  data["iconId"] = row.Int64(8);
  data["syogoId"] = syogoId;
  // Wearing no title gives 0. A title that is worn but has no owned row still shows 1, so the
  // count never contradicts the title displayed.
  data["syogoCnt"] = syogoId == 0 ? 0 : std::max(1, OwnedCount(userId, kSyogo, syogoId));
  data["memberId"] = memberId;
  data["maxFriendCnt"] = NumberOr(settings, "maxFriendCnt", 30);
  // 0 an ordinary player, 2 an idol account.
  data["userType"] = UserValue(userId, "user_type");
  // These entries are constants: they are the same for every player and read nothing from the
  // database.
  data["eventPushMemRanking"] = 0;
  data["needLogin"] = false;
  data["needDispNotice"] = false;
  data["needDispEventNotice"] = false;
  data["needDispWeeklyMission"] = false;
  {
    // A secured account shows its address and the transfer password the server issued.
    auto account = db_.Prepare("SELECT mail_address, password FROM accounts WHERE user_id = ?");
    account.Bind(1, userId);
    // The row's columns may be read only when Step found one, so the result is kept and decides
    // the next three fields together.
    const bool registered = account.Step();
    data["canRegisterAccount"] = !registered;
    data["mailAddress"] = registered ? account.Text(0) : "";
    data["password"] = registered ? account.Text(1) : "";
    auto line = db_.Prepare("SELECT 1 FROM line_links WHERE user_id = ?");
    line.Bind(1, userId);
    // The mere presence of a link row closes the offer; its content is not read.
    data["canRegisterLineAccount"] = !line.Step();
  }
  data["canRegisterAppleAccount"] = false;
  data["siwaUserId"] = "";
  data["lastNoticeId"] = row.Int64(16);
  data["isEndTutorialGacha"] = row.Int64(17) != 0;
  for (const char* key : {"remainSecW", "remainSecR", "remainSecB1", "remainSecB2", "remainSecGT",
                          "remainSecGTItem", "remainSecRSS1", "remainSecRSS2"}) {
    data[key] = 0;
  }
  // Has to follow the loop, which sets this same key to 0; moved above it, the running watch would
  // be lost.
  data["remainSecGTItem"] = GbtItemRemainSec(userId);
  data["remainSecH"] = FriendCoinRemainSec(userId);
  data["cardDeckId"] = cardDeckId;
  data["stampDeckId"] = row.Int64(12);
  data["cyalumeDeckId"] = row.Int64(13);
  data["supportGoodsDeckId"] = row.Int64(14);
  data["maxPresentBoxCnt"] = NumberOr(settings, "maxPresentBoxCnt", 100);
  // Slot 0 of the selected deck. If it is empty, IdolCard answers with its object of zeros, so the
  // key is there in either case.
  data["oshiIdolCard"] = IdolCard(DeckSlot(userId, kCardDeck, cardDeckId, 0), catalogue);
  data["adType"] = 1;
  data["isBonusTime"] = false;
  // Shared by the favourite member and the member of the home card. Member 0, or one the player
  // has no row for, counts as level 1 with no experience. The experience needed grows with the
  // level: 50 per level, the fallback, makes 150 at level 3.
  auto intimacy = [&](std::int64_t member) {
    json::object record;
    std::int64_t level = 1;
    std::int64_t exp = 0;
    if (member != 0) {
      auto statement =
          db_.Prepare("SELECT level, exp FROM intimacy WHERE user_id = ? AND member_id = ?");
      statement.Bind(1, userId).Bind(2, member);
      if (statement.Step()) {
        level = statement.Int64(0);
        exp = statement.Int64(1);
      }
    }
    record["level"] = level;
    record["exp"] = exp;
    record["maxExp"] =
        NumberOr(ObjectOr(settings, "singlePlay"), "intimacyExpPerLevel", 50) * level;
    return record;
  };
  data["intimacy"] = intimacy(memberId);
  // The favourite member's newest message of the catalogue, with the likes it has here.
  data["oshiIdolMessage"] = nullptr;
  data["isCanReviewIdolMsg"] = false;
  if (const std::optional<json::object> message = NewestMessageOf(catalogue, memberId)) {
    const std::int64_t messageId = NumberOr(*message, "messageId", 0);
    // Counts all likes and the player's own in one pass: the comparison is 1 or 0 per row, and the
    // primary key allows one like per user and message. Four likes including the player's give 4
    // and 1. With no likes at all SUM is NULL rather than 0, hence the IsNull test below.
    auto likes =
        db_.Prepare("SELECT COUNT(*), SUM(user_id = ?) FROM message_likes WHERE message_id = ?");
    likes.Bind(1, userId).Bind(2, messageId);
    const bool stepped = likes.Step();
    const std::int64_t count = stepped ? likes.Int64(0) : 0;
    const bool liked = stepped && !likes.IsNull(1) && likes.Int64(1) > 0;
    // The count shown is the message's own figure plus the likes stored here: 120 and 4 make 124.
    data["oshiIdolMessage"] = json::object{{"messageId", messageId},
                                           {"message", MessageText(catalogue, *message)},
                                           {"postDt", TextOr(*message, "postDt", "")},
                                           {"goodCnt", NumberOr(*message, "goodCnt", 0) + count}};
    // A message can be reviewed once: the player's own like switches this off.
    data["isCanReviewIdolMsg"] = !liked;
  }
  json::object homeCard = IdolCard(homeSerial, catalogue);
  // The member must be read before homeCard is moved into the result two lines on.
  const std::int64_t homeMember = NumberOr(homeCard, "memberId", 0);
  data["intimacyHome"] = intimacy(homeMember);
  data["oshiIdolCardHome"] = std::move(homeCard);
  data["mstBannerList"] = ArrayOr(catalogue.File("banners"), "mstBannerList");
  return data;
}

// Builds the player's inventory, decks, play records, badge and login series, one query or more
// per list. It does not check that the user exists: an unknown one gets the same keys, with the
// lists read from their own rows empty. Rows come sorted by id, so the lists keep a stable order
// between calls.
json::object Store::UserInfo(std::int64_t userId, const Catalogue& catalogue) {
  json::object info;
  // Runs the one query all owned kinds share and lets `fill` name the fields. The callbacks rely
  // on its column order: 0 item, 1 count, 2 level, 3 new mark.
  auto owned = [&](std::string_view kind, auto&& fill) {
    json::array list;
    auto statement = db_.Prepare(
        "SELECT item_id, count, level, is_new FROM owned WHERE user_id = ? AND kind = ? "
        "ORDER BY item_id");
    statement.Bind(1, userId).Bind(2, kind);
    while (statement.Step()) {
      json::object record;
      fill(record, statement);
      list.push_back(std::move(record));
    }
    return list;
  };
  using S = Database::Statement;
  // Icons are the one kind here that sends its level; the others leave column 2 unread.
  info["userIconList"] = owned(kIcon, [](json::object& r, S& s) {
    r["iconId"] = s.Int(0);
    r["level"] = s.Int(2);
    r["iconCnt"] = s.Int(1);
    r["isNew"] = s.Int(3) != 0;
  });
  info["userCoinUpTicketList"] = owned(kCoinUpTicket, [](json::object& r, S& s) {
    r["coinUpTicketId"] = s.Int(0);
    r["ticketCnt"] = s.Int(1);
  });
  info["userCardExpUpTicketList"] = owned(kCardExpUpTicket, [](json::object& r, S& s) {
    r["cardExpUpTicketId"] = s.Int(0);
    r["ticketCnt"] = s.Int(1);
  });
  info["userSyogoList"] = owned(kSyogo, [](json::object& r, S& s) {
    r["syogoId"] = s.Int(0);
    r["achieveCnt"] = s.Int(1);
    r["isNew"] = s.Int(3) != 0;
  });
  // A stamp is listed without its count, so having it is all the client learns.
  info["userStampList"] = owned(kStamp, [](json::object& r, S& s) {
    r["stampId"] = s.Int(0);
    r["isNew"] = s.Int(3) != 0;
  });
  info["userCyalumeList"] = owned(kCyalume, [](json::object& r, S& s) {
    r["cyalumeId"] = s.Int(0);
    r["cyalumeCnt"] = s.Int(1);
    r["isNew"] = s.Int(3) != 0;
  });
  info["userSupportGoodsList"] = owned(kGoods, [](json::object& r, S& s) {
    r["goodsId"] = s.Int(0);
    r["goodsCnt"] = s.Int(1);
    r["isNew"] = s.Int(3) != 0;
  });

  // Decks: one object per deck id, the slots under the keys of their kind.
  auto decks = [&](std::string_view kind, std::string_view idKey, std::string_view slotKey) {
    json::array list;
    // The order by deck is needed, not cosmetic: the loop closes a deck as soon as another id
    // appears, so scattered rows would split one deck into several objects.
    auto statement = db_.Prepare(
        "SELECT deck_id, slot, value FROM decks WHERE user_id = ? AND kind = ? "
        "ORDER BY deck_id, slot");
    statement.Bind(1, userId).Bind(2, kind);
    // Deck ids are numbered from 1, so -1 differs from the first row's id and makes it open an
    // object.
    std::int32_t current = -1;
    while (statement.Step()) {
      if (statement.Int(0) != current) {
        current = statement.Int(0);
        list.push_back(json::object{{idKey, current}});
      }
      // The key is the slot's name with its number. Stamp rows (deck 1, slot 1, value 4) and (deck
      // 1, slot 2, value 7) become one object with deckId 1, stampId1 4 and stampId2 7.
      list.back().as_object()[std::string(slotKey) + std::to_string(statement.Int(1))] =
          statement.Int64(2);
    }
    return list;
  };
  // The key that holds the deck's id differs by kind: cyalume decks use their own name, the other
  // two plain "deckId".
  info["userStampDeckList"] = decks(kStamp, "deckId", "stampId");
  info["userCyalumeDeckList"] = decks(kCyalume, "cyalumeDeckId", "cyalumeId");
  info["userSupportGoodsDeckList"] = decks(kGoods, "deckId", "goodsId");

  json::array cardDecks;
  {
    // Card decks are grouped by the same rule but built apart, because slot 0 describes the deck
    // itself and the other slots hold whole card objects instead of ids.
    auto statement = db_.Prepare(
        "SELECT deck_id, slot, value FROM decks WHERE user_id = ? AND kind = ? "
        "ORDER BY deck_id, slot");
    statement.Bind(1, userId).Bind(2, kCardDeck);
    std::int32_t current = -1;
    while (statement.Step()) {
      if (statement.Int(0) != current) {
        current = statement.Int(0);
        // The zeros stand for a deck that has no row for slot 0.
        cardDecks.push_back(json::object{{"cardDeckId", current},
                                         {"oshiCardSerialNo", 0},
                                         {"memberId", 0},
                                         {"userIdolCardList", json::array()}});
      }
      json::object& deck = cardDecks.back().as_object();
      const std::int64_t serial = statement.Int64(2);
      // Slot 0 sorts first, so the head of the deck is filled before its cards. The member shown
      // is that of the card in this slot, 0 when it is empty.
      if (statement.Int(1) == 0) {
        json::object card = IdolCard(serial, catalogue);
        deck["oshiCardSerialNo"] = serial;
        deck["memberId"] = card["memberId"];
      } else {
        // Empty slots are added too, as IdolCard's object of zeros. With the rows CreateUser lays
        // out, slot n therefore sits at position n - 1 of the list; dropping the empty ones would
        // shift the cards behind them.
        deck["userIdolCardList"].as_array().push_back(IdolCard(serial, catalogue));
      }
    }
  }
  info["userIdolCardDeckList"] = std::move(cardDecks);

  json::array records;
  {
    auto statement = db_.Prepare(
        "SELECT record_type, play_cnt, agari_cnt, use_heart_cnt, skip_cnt, reverse_cnt, "
        "eight_cnt, draw2_cnt, draw3_cnt, dobon_cnt, dobon_gaeshi_cnt, burst_cnt, "
        "max_straight_agari_cnt FROM game_records WHERE user_id = ? ORDER BY record_type");
    statement.Bind(1, userId);
    while (statement.Step()) {
      const std::int64_t plays = statement.Int64(1);
      const std::int64_t wins = statement.Int64(2);
      // The average win rate goes as text with decimals; the client keeps the integer part.
      const double rate = plays > 0 ? 100.0 * static_cast<double>(wins) / plays : 0.0;
      char text[32];
      // Three wins in seven plays give "42.86", and a record without plays gives "0.00", since the
      // division is skipped for it.
      std::snprintf(text, sizeof text, "%.2f", rate);
      records.push_back(json::object{{"recordType", statement.Int(0)},
                                     {"playCnt", plays},
                                     {"aveAgari", text},
                                     {"useHeartCnt", statement.Int64(3)},
                                     {"skipCnt", statement.Int64(4)},
                                     {"reverseCnt", statement.Int64(5)},
                                     {"eightCnt", statement.Int64(6)},
                                     {"draw2Cnt", statement.Int64(7)},
                                     {"draw3Cnt", statement.Int64(8)},
                                     {"dobonCnt", statement.Int64(9)},
                                     {"dobonGaeshiCnt", statement.Int64(10)},
                                     {"burstCnt", statement.Int64(11)},
                                     {"maxStraightAgariCnt", statement.Int64(12)}});
    }
  }
  info["userGameRecordList"] = std::move(records);

  json::array badges;
  {
    // Filters on the leading columns of the index presents_by_user, so the count does not walk the
    // whole table. COUNT returns a row even when there are no presents, which makes the badge show
    // 0.
    auto statement = db_.Prepare(
        "SELECT COUNT(*) FROM presents WHERE user_id = ? AND received = 0 AND box_type = 1");
    statement.Bind(1, userId);
    badges.push_back(
        json::object{{"budgeType", 1}, {"dispCnt", statement.Step() ? statement.Int(0) : 0}});
  }
  info["userIconBudgeList"] = std::move(badges);
  // The daily series: the days before the player's current day received earlier, the current
  // one today (the login that reached it granted it), the rest still to come.
  json::array loginBonus;
  {
    const std::int64_t current = UserValue(userId, "login_bonus_day");
    std::int64_t day = 0;
    for (const json::value& entry : ArrayOr(catalogue.File("loginbonus"), "daily")) {
      // Counted before the type check, so a malformed entry still uses up its day and the later
      // ones keep the numbers that login_bonus_day refers to.
      ++day;
      const json::object* reward = entry.if_object();
      if (reward == nullptr) continue;
      // With the player on day 3, days 1 and 2 get type 1, day 3 gets 2 and the rest 0. A player
      // who has not begun the series has day 0, so every entry is 0.
      loginBonus.push_back(json::object{{"loginCnt", day},
                                        {"loginType", day < current    ? 1
                                                      : day == current ? 2
                                                                       : 0},
                                        {"rewardType", NumberOr(*reward, "rewardType", 0)},
                                        {"rewardId", NumberOr(*reward, "rewardId", 0)},
                                        {"rewardCnt", NumberOr(*reward, "rewardCnt", 0)},
                                        {"description", TextOr(*reward, "description", "")}});
    }
  }
  info["userLoginBonusList"] = std::move(loginBonus);
  // These lists are sent empty rather than left out, so their keys are present in the result.
  for (const char* empty :
       {"userMissionWeeklyList", "userMissionNormalList", "userMissionEventList",
        "userSpecialLoginBonusList", "userBirthdayLoginBonusList", "userComeBackLoginBonusList",
        "userSsLoginBonusList"}) {
    info[empty] = json::array();
  }
  // Receives the object built so far and completes it with the friends' part, so it has to run
  // before the return.
  AddFriendInfo(userId, catalogue, info);
  return info;
}

}  // namespace dobon::game_server
