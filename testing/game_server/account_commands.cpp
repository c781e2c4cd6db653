// Account, login, master data and the keep-alive; securing an account and moving it.

#include <algorithm>
#include <map>
#include <set>

#include "testing/game_server/command.h"

namespace dobon::game_server::commands {
namespace {

constexpr std::size_t kMaxKeyLength = 256;

// The client's master versions, by table.
std::map<std::string, std::int64_t, std::less<>> ClientVersions(const CommandContext& c) {
  // Walks the list in order, so a table named twice keeps its last version. An entry whose version
  // is missing or not an integer counts as version 0.
  std::map<std::string, std::int64_t, std::less<>> versions;
  for (const json::value& entry : c.Array("masterVerList")) {
    const json::object& object = entry.as_object();  // the envelope check saw the shape
    versions[std::string(object.at("tableName").as_string())] = NumberOr(object, "version", 0);
  }
  return versions;
}

// The first login of a day (the server's day, UTC) moves the player one day on in the daily
// series and grants that day's reward; whether it did.
bool GrantLoginBonus(CommandContext& c) {
  if (!c.loginBonus) return false;
  // The first ten characters of the time serve as the date, so two logins whose times share them
  // fall on the same day and the second gets nothing.
  const std::string today = c.now.substr(0, 10);
  if (c.store.UserText(c.userId, "last_login_day") == today) return false;
  // The day is marked before the series is looked at, so a day on which the series is empty is
  // used up as well.
  c.store.SetUserText(c.userId, "last_login_day", today);
  const json::array& days = ArrayOr(c.catalogue.File("loginbonus"), "daily");
  if (days.empty()) return false;
  // Days count from 1 and wrap round. With a series of 7, a stored 0 gives day 1, 6 gives day 7,
  // and 7 gives 7 % 7 + 1 = day 1 again. The modulo also brings a stored day back into range after
  // the series in the catalogue has been shortened.
  const std::int64_t day =
      c.store.UserValue(c.userId, "login_bonus_day") % static_cast<std::int64_t>(days.size()) + 1;
  c.store.SetUserValue(c.userId, "login_bonus_day", day);
  // An entry that is not an object grants nothing, yet the day still advances and the login still
  // counts as a bonus login.
  if (const json::object* reward = days[static_cast<std::size_t>(day - 1)].if_object()) {
    c.store.GrantReward(c.userId, static_cast<std::int32_t>(NumberOr(*reward, "rewardType", 0)),
                        static_cast<std::int32_t>(NumberOr(*reward, "rewardId", 0)),
                        static_cast<std::int32_t>(NumberOr(*reward, "rewardCnt", 0)));
  }
  return true;
}

}  // namespace

void CreateDeviceKey(CommandContext& c) {
  const std::string clientDeviceKey = c.Text("clientDeviceKey");
  // The limit is in bytes, and it is checked before the store is asked to create the device.
  if (clientDeviceKey.size() > kMaxKeyLength) Fail(kBadValue);
  c.answer["deviceKey"] = c.store.CreateDevice(clientDeviceKey, c.now);
}

void CreateUser(CommandContext& c) {
  const std::string deviceName = c.Text("deviceName");
  const std::string playerName = PlayerName(c);
  if (deviceName.size() > kMaxKeyLength) Fail(kBadValue);
  // The new id goes into the context at once, because the reads below look the account up by it.
  c.userId = c.store.CreateUser(c.Text("deviceKey"), playerName, deviceName, c.catalogue, c.now);
  c.answer["contractVerId"] = c.store.UserValue(c.userId, "contract_ver");
  c.answer["encryptUserId"] = c.store.UserText(c.userId, "public_id");
  c.answer["userId"] = c.userId;
}

void Login(CommandContext& c) {
  const std::int32_t contractVerId = c.Int("contractVerId");
  c.Text("clientDeviceKey");
  // Without a settings file or a termsVersion in it, the terms count as version 1. If the
  // catalogue says 2, a client that sends 1 is refused and told 2, while one that sends 2 or more
  // goes on.
  const std::int64_t termsVersion = NumberOr(c.catalogue.File("settings"), "termsVersion", 1);
  if (contractVerId < termsVersion) {
    // Terms newer than those the player agreed to: the client shows them before the next try.
    CommandError error{102, {}, 3, {}};
    error.extra["newContractVerId"] = termsVersion;
    throw error;
  }
  // Reached only once the terms are accepted, so a refused login stores no version, issues no
  // token and grants no bonus.
  c.store.SetUserValue(c.userId, "contract_ver", contractVerId);
  c.answer["token"] = c.store.IssueToken(c.userId);
  // Each flag gets a value here so that the answer carries the whole set. The daily one is
  // overwritten just below with the real outcome.
  for (const char* flag :
       {"needDispLoginBonus", "needDispSsLoginBonus", "needDispSpecialLoginBonus",
        "needDispBirthdayLoginBonus", "needDispComeBackLoginBonus", "needDistEventReward"}) {
    c.answer[flag] = false;
  }
  c.answer["needDispLoginBonus"] = GrantLoginBonus(c);
  c.answer["graduateMsg"] = "";
  c.answer["costumeUpSuicidePctg"] = 0;

  // The groups holding a table the client lacks or holds at another version.
  const auto versions = ClientVersions(c);
  // A set names a group once however many of its tables are out of date. The test is for a
  // different version, not a lower one, so a client that holds a higher version than the server
  // also fetches the group again.
  std::set<int> groups;
  for (const Catalogue::MasterTable& table : c.catalogue.tables()) {
    auto it = versions.find(table.name);
    if (it == versions.end() || it->second != table.version) groups.insert(table.group);
  }
  json::array groupList;
  for (int group : groups) groupList.push_back(json::object{{"groupId", group}});
  c.answer["masterGroupIdList"] = std::move(groupList);

  // Lists the members whose isGraduate is the JSON value true; a number 1 does not count. Without
  // the member table the answer still carries an empty list.
  json::array notShown;
  if (const auto* members = c.catalogue.FindTable("mstIdolMemberList")) {
    for (const json::value& member : members->records) {
      const json::object* object = member.if_object();
      if (object == nullptr) continue;
      const json::value* graduate = object->if_contains("isGraduate");
      if (graduate != nullptr && graduate->is_bool() && graduate->as_bool()) {
        notShown.push_back(json::object{{"memberId", NumberOr(*object, "memberId", 0)}});
      }
    }
  }
  c.answer["notDispOshiMemberIdList"] = std::move(notShown);
  c.withUserInfo = true;
}

void GetMasterData(CommandContext& c) {
  const std::int32_t groupId = c.Int("groupId");
  const std::string tableNames = c.Text("tableNames");
  // Splits the names at "|" and skips empty pieces. For "a||b" the pieces run from 0 to 1, 2 to 2
  // and 3 to 4, which gives a and b, and start then becomes 5, past the size of 4, and ends the
  // loop.
  std::set<std::string, std::less<>> wanted;
  for (std::size_t start = 0; start <= tableNames.size() && !tableNames.empty();) {
    // The min turns "not found" into the end of the text. Without it bar + 1 would wrap round to 0
    // and the loop would start over for ever.
    const std::size_t bar = std::min(tableNames.find('|', start), tableNames.size());
    if (bar > start) wanted.insert(tableNames.substr(start, bar - start));
    start = bar + 1;
  }

  json::object tables;
  std::map<std::string, int, std::less<>> sent;
  for (const Catalogue::MasterTable& table : c.catalogue.tables()) {
    if (table.group != groupId) continue;
    // No names means the whole group. Names that belong to another group are passed over without
    // an error, as long as something is left to send.
    if (!wanted.empty() && !wanted.contains(table.name)) continue;
    tables[table.name] = table.records;
    sent[table.name] = table.version;
  }
  // An unknown group, or names that match nothing in it, is an error and not an empty answer.
  if (sent.empty()) Fail(kNotFound);

  // The client replaces its whole version list with this one: its own list, with the versions
  // of the tables sent now.
  json::array versions;
  for (const json::value& entry : c.Array("masterVerList")) {
    const json::object& object = entry.as_object();
    const std::string_view name = object.at("tableName").as_string();
    auto it = sent.find(name);
    if (it != sent.end()) {
      versions.push_back(json::object{{"tableName", name}, {"version", it->second}});
      // Taking the name out leaves in `sent` just the tables the client did not list, which are
      // added at the end. A client with A 1 and B 1 that is sent A 2 and C 1 gets back A 2, B 1, C
      // 1.
      sent.erase(it);
    } else {
      // A table not sent now keeps the client's entry unchanged, so that a later login still sees
      // it as out of date if it is.
      versions.push_back(object);
    }
  }
  for (const auto& [name, version] : sent) {
    versions.push_back(json::object{{"tableName", name}, {"version", version}});
  }
  c.answer["masterVerList"] = std::move(versions);
  c.answer["masterDataInfo"] = std::move(tables);
  c.withUserData = false;
}

// Has no work and no checks of its own. The refusals of a bad token or a missing common key for
// this command come from outside this body.
void TimeProc(CommandContext&) {}

}  // namespace dobon::game_server::commands

// ---- securing an account and moving it to another device

namespace dobon::game_server::commands {
namespace {

constexpr std::size_t kMaxTokenLength = 1024;

// Text lengths in UTF-16 code units, as the client counts them.
std::size_t Units(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, and then no byte would compare as 0xF0 or more.
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    // A lead byte of 0xF0 or more starts a four-byte character, which takes a surrogate pair in
    // UTF-16. "aあ" has 4 bytes and counts 2, and a four-byte emoji also counts 2.
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

bool HasControl(std::string_view text) {
  // The cast keeps the bytes of Japanese text, negative where char is signed, from passing as
  // values below 0x20.
  return std::any_of(text.begin(), text.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; });
}

// Binds the device that sent the request to the account, and only it: the account's other
// devices lose it, and so does the token of its last login.
void MoveAccountHere(CommandContext& c, std::int64_t userId) {
  // The device name is optional here. When it is absent or empty the account keeps the name it
  // had.
  const std::string deviceName = c.request.contains("deviceName") ? c.Text("deviceName") : "";
  if (deviceName.size() > kMaxKeyLength) Fail(kBadValue);
  Database& db = c.store.db();
  // This must come before the next update: the other way round it would also release the device
  // just bound. Since a device row holds one user, that update also takes the device away from an
  // account it belonged to before.
  db.Prepare("UPDATE devices SET user_id = NULL WHERE user_id = ?").Bind(1, userId).Run();
  db.Prepare("UPDATE devices SET user_id = ? WHERE device_key_hash = ?")
      .Bind(1, userId)
      .Bind(2, Store::Digest(c.Text("deviceKey")))
      .Run();
  db.Prepare("UPDATE users SET token_hash = '' WHERE user_id = ?").Bind(1, userId).Run();
  if (!deviceName.empty()) c.store.SetUserText(userId, "device_name", deviceName);
  // From here on the context stands for the account that was moved, not for whatever user the
  // request came with.
  c.userId = userId;
  c.answer["contractVerId"] = c.store.UserValue(userId, "contract_ver");
  c.answer["encryptUserId"] = c.store.UserText(userId, "public_id");
  c.answer["userId"] = userId;
  c.answer["memberId"] = c.store.UserValue(userId, "member_id");
}

// Registering and transferring both go through this digest, so the lookups match and line_links
// holds no token as it was sent.
std::string LineToken(const CommandContext& c) {
  const std::string token = c.Text("accessToken");
  if (token.empty() || token.size() > kMaxTokenLength) Fail(kBadValue);
  return Store::Digest(token);
}

}  // namespace

void RegisterAccount(CommandContext& c) {
  const std::string mail = c.Text("mailAddress");
  const std::string answer = c.Text("answer");
  const std::int32_t questionId = c.Int("questionId");
  // Both limits are inclusive and count units, not bytes: an answer of 15 kana is 45 bytes long
  // but still fits. The address is checked for length and control characters only, not for its
  // form.
  if (Units(mail) < 5 || Units(mail) > 200 || HasControl(mail)) Fail(kBadValue);
  if (Units(answer) < 1 || Units(answer) > 15 || HasControl(answer)) Fail(kBadValue);
  if (c.catalogue.FindRecord("mstSecretQuestionList", "questionId", questionId) == nullptr)
    Fail(kBadValue);
  Database& db = c.store.db();
  // A player registers once and an address belongs to one account. Either clash gives the same
  // error, and the insert below relies on this check having passed.
  auto taken = db.Prepare("SELECT 1 FROM accounts WHERE user_id = ? OR mail_address = ?");
  taken.Bind(1, c.userId).Bind(2, mail);
  if (taken.Step()) Fail(kBadValue);
  // The transfer password the player notes down: twelve hex digits.
  db.Prepare(
        "INSERT INTO accounts(user_id, mail_address, question_id, answer_hash, password) "
        "VALUES (?, ?, ?, ?, ?)")
      .Bind(1, c.userId)
      .Bind(2, mail)
      .Bind(3, questionId)
      .Bind(4, Store::Digest(answer))
      .Bind(5, Store::RandomHex(6))
      .Run();
}

void TransferGameData(CommandContext& c) {
  const std::string mail = c.Text("mailAddress");
  const std::string password = c.Text("password");
  auto account =
      c.store.db().Prepare("SELECT user_id, password FROM accounts WHERE mail_address = ?");
  account.Bind(1, mail);
  // An unknown address and a wrong password give the same error. The columns are read only when
  // Step found a row; they count from 0, while Bind counts from 1.
  if (!account.Step() || account.Text(1) != password) Fail(kNotFound);
  MoveAccountHere(c, account.Int64(0));
}

void RegisterLineAccount(CommandContext& c) {
  const std::string token = LineToken(c);
  // One link per account and one account per token. To link another token, the player has to
  // cancel the present link first.
  auto taken = c.store.db().Prepare("SELECT 1 FROM line_links WHERE user_id = ? OR token_hash = ?");
  taken.Bind(1, c.userId).Bind(2, token);
  if (taken.Step()) Fail(kBadValue);
  c.store.db()
      .Prepare("INSERT INTO line_links(user_id, token_hash) VALUES (?, ?)")
      .Bind(1, c.userId)
      .Bind(2, token)
      .Run();
}

void CancelLineAccount(CommandContext& c) {
  // Without a link this deletes no row and still succeeds, so it can be repeated.
  c.store.db().Prepare("DELETE FROM line_links WHERE user_id = ?").Bind(1, c.userId).Run();
}

void TransferGameDataByLine(CommandContext& c) {
  auto link = c.store.db().Prepare("SELECT user_id FROM line_links WHERE token_hash = ?");
  link.Bind(1, LineToken(c));
  if (!link.Step()) Fail(kNotFound);
  // The link row stays in place, so the same token can move the account again later.
  MoveAccountHere(c, link.Int64(0));
}

}  // namespace dobon::game_server::commands
