/*
 * Serves the game's requests over HTTPS: GET brings catalogue files and invented asset bundles,
 * POST carries enciphered JSON commands. Handle receives each request; for a command it checks
 * path and media type, takes a waiting fault, deciphers the body and passes it to Run. Run checks
 * the common keys, opens a transaction, authenticates, calls the command's handler and commits,
 * and Encipher turns the answer into the response. One mutex guards the faults, base paths, match
 * server and grand prix flag; Run holds it throughout, so commands run one at a time. The asset
 * bundles are made once, when first asked for.
 */
#include "testing/game_server/game_server.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "app/rijndael_crypt.h"
#include "content/asset_bundle_utility.h"
#include "content/asset_names.h"
#include "content/member_voice_set.h"
#include "net/api/server_transport.h"
#include "testing/bundle_fixture.h"
#include "testing/game_server/command.h"

#ifndef DOBON_GAME_SERVER_CATALOGUE
// The build may define the default catalogue folder; a catalogueDir given in the options goes
// before it.
#define DOBON_GAME_SERVER_CATALOGUE ""
#endif

namespace dobon::game_server {
namespace {

namespace json = boost::json;

// Created inside the data folder of the options, so two servers given the same folder would open
// the same database.
constexpr std::string_view kDatabaseFile = "dobon-server.sqlite3";

// Used only when the options give a seed of 0; any other seed is passed on as it is, which makes
// the random draws repeatable.
std::uint64_t SystemSeed() {
  std::uint64_t seed = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&seed), sizeof seed);
  return seed;
}

// Runs while the server is being constructed, so a catalogue that does not load stops the
// construction, with the loader's reason in the exception.
Catalogue LoadCatalogue(const std::filesystem::path& dir) {
  std::string error;
  auto catalogue = Catalogue::Load(
      dir.empty() ? std::filesystem::path(DOBON_GAME_SERVER_CATALOGUE) : dir, &error);
  if (!catalogue) throw std::runtime_error("catalogue: " + error);
  return std::move(*catalogue);
}

std::unique_ptr<Store> OpenStore(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) throw std::runtime_error("no data folder given");
  // An existing folder is no error, and with an error code create_directories does not throw for a
  // failure of the file system; a folder that could not be made shows when the database is opened
  // in it.
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  try {
    return std::make_unique<Store>(dataDir / kDatabaseFile);
  } catch (const DatabaseError& e) {
    // Rethrown as runtime_error, the type the catalogue and option checks throw too, so whoever
    // constructs the server has one type to catch.
    throw std::runtime_error(e.what());
  }
}

HttpsListener::Response Status(int status) {
  HttpsListener::Response response;
  response.status = status;
  return response;
}

// The media type without parameters, in lower case.
std::string MediaType(std::string_view contentType) {
  // "Text/Plain ; charset=utf-8" becomes "text/plain". Without a semicolon find returns npos and
  // the whole text is kept.
  std::string type(contentType.substr(0, contentType.find(';')));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  // tolower is undefined for negative values other than EOF, hence the step through unsigned char
  // for bytes above 127.
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

// The common request keys and their types; a request without them is refused.
void CheckEnvelope(const json::object& request) {
  // A missing key and one of the wrong type end in the same refusal.
  auto has = [&](std::string_view key, auto test) {
    const json::value* value = request.if_contains(key);
    if (value == nullptr || !test(*value)) Fail(kBadRequest);
  };
  // The parser stores a whole number as int64, or as uint64 when it is too large for that; 1.0
  // becomes a double and is refused.
  auto isInt = [](const json::value& v) { return v.is_int64() || v.is_uint64(); };
  auto isText = [](const json::value& v) { return v.is_string(); };
  has("userId", isInt);
  has("encryptUserId", isText);
  has("deviceKey", isText);
  has("token", isText);
  has("appVer", isText);
  has("osType", isInt);
  has("osVer", isText);
  // An empty list passes, but a single entry without a text tableName and a whole-number version
  // refuses the whole request.
  has("masterVerList", [&](const json::value& v) {
    if (!v.is_array()) return false;
    for (const json::value& entry : v.as_array()) {
      const json::object* object = entry.if_object();
      if (object == nullptr) return false;
      const json::value* name = object->if_contains("tableName");
      const json::value* version = object->if_contains("version");
      if (name == nullptr || !name->is_string() || version == nullptr || !isInt(*version)) {
        return false;
      }
    }
    return true;
  });
}

// The checks grow with the access level: nothing, a known device, a device that owns the user, and
// for kToken a matching token as well. c.userId is set only after all the user checks have passed,
// and Run adds user data only when it is not 0.
void Authenticate(Access access, CommandContext& c) {
  if (access == Access::kAnyone) return;
  const std::string deviceKey = c.Text("deviceKey");
  if (access == Access::kDevice) {
    if (!c.store.DeviceExists(deviceKey)) Fail(kBadSession, {}, 3);
    return;
  }
  const std::int64_t userId = c.Long("userId");
  // An id of 0 or less is refused before the store is asked.
  if (userId <= 0 || !c.store.DeviceOwnsUser(deviceKey, userId)) Fail(kBadSession, {}, 3);
  if (access == Access::kToken && !c.store.TokenMatches(userId, c.Text("token"))) {
    Fail(kBadSession, {}, 3);
  }
  c.userId = userId;
}

}  // namespace

// Handle answers with this code in place of running the command. An empty command name makes the
// fault fit the next command of any name.
GameServer::Fault GameServer::Fault::ResultCode(std::int32_t code, std::string command) {
  Fault fault;
  fault.kind = Kind::kResultCode;
  fault.resultCode = code;
  fault.command = std::move(command);
  return fault;
}

// A result code fault with code 4, for which FaultAnswer adds the address. ForceNext also accepts
// the path of that address, so the client can follow the redirect back to this server.
GameServer::Fault GameServer::Fault::Redirect(std::string address, std::string command) {
  Fault fault = ResultCode(4, std::move(command));
  fault.serverIp = std::move(address);
  return fault;
}

// The command is run as usual and its changes are kept; only the response is held back by the
// delay.
GameServer::Fault GameServer::Fault::Late(std::chrono::milliseconds delay, std::string command) {
  Fault fault;
  fault.kind = Kind::kLate;
  fault.delay = delay;
  fault.command = std::move(command);
  return fault;
}

// The fault is acted on before the body is deciphered, so the command is not run at all and the
// listener is told never to answer.
GameServer::Fault GameServer::Fault::Never(std::string command) {
  Fault fault;
  fault.kind = Kind::kNever;
  fault.command = std::move(command);
  return fault;
}

// The listener's callback captures this and uses the other members, so they must be ready before
// Start is called.
GameServer::GameServer(Options options)
    : options_(std::move(options)),
      catalogue_(LoadCatalogue(options_.catalogueDir)),
      store_(OpenStore(options_.dataDir)),
      random_(options_.seed != 0 ? options_.seed : SystemSeed()),
      listener_({options_.port, options_.certificatePem, options_.keyPem},
                [this](const HttpsListener::Request& request) { return Handle(request); }) {
  // Checked at construction, so that wrong cipher settings show at once and not as a failure of
  // each later request.
  if (options_.passPhrase.empty() || options_.cipherIv.size() != 16) {
    throw std::runtime_error("the cipher pass phrase and a 16-character vector are needed");
  }
  basePaths_.insert(options_.basePath);
}

// Fills the pictures, the bundles and their list in one pass. It is called only through the
// call_once in Assets, and nothing here changes the content afterwards.
void GameServer::MakeAssetContent() const {
  AssetContent& made = assets_;
  for (const json::value& entry : ArrayOr(catalogue_.File("pictures"), "pictures")) {
    const json::object* picture = entry.if_object();
    if (picture == nullptr) continue;
    const std::string name = TextOr(*picture, "name", "");
    // The picture's seed comes from its name, so each name keeps the same picture from one run to
    // the next as long as its size stays the same.
    std::string png = testing::InventedPng(static_cast<int>(NumberOr(*picture, "width", 0)),
                                           static_cast<int>(NumberOr(*picture, "height", 0)),
                                           testing::PictureSeed(name));
    if (!name.empty() && !png.empty()) made.pictures[name] = std::move(png);
  }
  json::array entries;
  // The only place where bundles are added, which keeps the list and the map in step. The first
  // bundle of a name wins; a later one of that name, or an empty one, is dropped without notice.
  auto add = [&](const std::string& name, std::shared_ptr<const std::string> bundle) {
    if (bundle->empty() || made.bundles.contains(name)) return;
    entries.push_back(
        json::object{{"assetBundleName", name},
                     {"assetBundleHash", content::AssetBundleUtility::ContentHash(*bundle)},
                     {"assetBundleSize", static_cast<std::int64_t>(bundle->size())},
                     {"download", false}});
    made.bundles.emplace(name, std::move(bundle));
  };
  // Every voice set is one empty bundle: the app plays nothing and goes on.
  const auto voices = std::make_shared<const std::string>(testing::MakeBundle({}));
  const Catalogue::MasterTable* members = catalogue_.FindTable("mstIdolMemberList");
  for (const json::value& record : members ? members->records : json::array{}) {
    const json::object* member = record.if_object();
    if (member == nullptr) continue;
    const auto memberId = static_cast<std::int32_t>(NumberOr(*member, "memberId", 0));
    for (const auto type :
         {content::MemberVoiceSet::VoiceType::outGame, content::MemberVoiceSet::VoiceType::inGame,
          content::MemberVoiceSet::VoiceType::inGameExtra}) {
      // Not every pair of member and voice type needs to have a bundle name; those without one are
      // left out.
      const std::optional<std::string> name = content::MemberVoiceSet::BundleName(memberId, type);
      if (name) add(*name, voices);
    }
  }
  // A bundle of invented pictures, the bundle and each picture named as the app asks for them.
  auto pictures = [&](const std::string& bundle,
                      const std::vector<std::tuple<std::string, int, int>>& assets) {
    // This made hides the AssetContent of the same name; add, defined above, still fills the outer
    // one.
    std::vector<testing::BundleAsset> made;
    for (const auto& [asset, width, height] : assets)
      made.push_back({asset, "sprite",
                      testing::InventedPng(width, height, testing::PictureSeed(asset)),
                      asset + ".png"});
    // Bundle names are put in lower case for the list and the lookup, so "iconTeam" is served as
    // "iconteam"; the asset names inside keep their case.
    if (!made.empty())
      add(content::LowerAscii(bundle),
          std::make_shared<const std::string>(testing::MakeBundle(made)));
  };
  auto picture = [&](const std::string& bundle, const std::string& asset, int width, int height) {
    pictures(bundle, {{asset, width, height}});
  };
  // Members: the list portrait ("photo_main_text_07_s", the app's built-in folder of them
  // has none of its own) and the profile photo.
  std::vector<std::tuple<std::string, int, int>> portraits, photos;
  for (const json::value& record : members ? members->records : json::array{}) {
    const json::object* member = record.if_object();
    const std::int64_t memberId = member ? NumberOr(*member, "memberId", 0) : 0;
    // Records that are no objects, or have no positive id, give no pictures.
    if (memberId <= 0) continue;
    portraits.emplace_back("photo_main_text_" + content::PaddedDecimal(memberId, 2) + "_s", 120,
                           120);
    // Unlike in the portrait names, the id is not padded here: member 7 gives "prof_member7".
    photos.emplace_back("prof_member" + std::to_string(memberId), 220, 280);
  }
  pictures("iconMemberList", portraits);
  pictures("profMember", photos);
  // The favourite-member picker's team emblems.
  std::vector<std::tuple<std::string, int, int>> emblems;
  for (int team = 1; team <= 5; ++team)
    emblems.emplace_back("team_emblem_" + std::to_string(team), 80, 80);
  pictures("iconTeam", emblems);
  // Card faces in their three sizes, named by the card id and the size.
  const Catalogue::MasterTable* cards = catalogue_.FindTable("mstIdolCardList");
  for (const json::value& record : cards ? cards->records : json::array{}) {
    const json::object* card = record.if_object();
    const std::int64_t cardId = card ? NumberOr(*card, "cardId", 0) : 0;
    if (cardId <= 0) continue;
    const std::string id = std::to_string(cardId);
    // Each size is a bundle of its own that holds one picture of the same name: card 123 gives the
    // bundles "123_s", "123_m" and "123_l".
    picture(id + "_s", id + "_s", 90, 126);
    picture(id + "_m", id + "_m", 150, 210);
    picture(id + "_l", id + "_l", 300, 420);
  }
  // Player icons, a bundle for each ten thousand ids.
  std::map<std::string, std::vector<std::tuple<std::string, int, int>>> faces;
  const Catalogue::MasterTable* icons = catalogue_.FindTable("mstIconList");
  for (const json::value& record : icons ? icons->records : json::array{}) {
    const json::object* icon = record.if_object();
    const std::int64_t iconId = icon ? NumberOr(*icon, "iconId", 0) : 0;
    if (iconId <= 0) continue;
    // Icon 10023 goes into "iconFace0001", as 10023 / 10000 is 1, under the name "icon_00010023".
    faces["iconFace" + content::PaddedDecimal(iconId / 10000, 4)].emplace_back(
        "icon_" + content::PaddedDecimal(iconId, 8), 96, 96);
  }
  for (const auto& [bundle, assets] : faces) pictures(bundle, assets);
  // Has to stay last: the entries are moved into the list here, so a bundle added later would be
  // missing from it.
  made.list = json::serialize(
      json::object{{"time", "reference"}, {"assetBundleHashDatas", std::move(entries)}});
}

// Requests that arrive together wait until the first has made the content. After that it is only
// read, which is why ServeFile and ServeAsset take no lock.
const GameServer::AssetContent& GameServer::Assets() const {
  std::call_once(assetsMade_, [this] { MakeAssetContent(); });
  return assets_;
}

// The listener's callback uses the other members, so it is stopped before any of them is
// destroyed.
GameServer::~GameServer() {
  Stop();
}

void GameServer::Start() {
  listener_.Start();
}

void GameServer::Stop() {
  listener_.Stop();
}

std::string GameServer::Host() const {
  return "127.0.0.1:" + std::to_string(port());
}

// For a redirect to "host/alt" the path "/alt" is added to the accepted base paths; an address
// without a slash adds the empty path. The paths stay accepted after the fault has been used.
void GameServer::ForceNext(Fault fault) {
  std::lock_guard lock(mutex_);
  if (!fault.serverIp.empty()) {
    const auto slash = fault.serverIp.find('/');
    basePaths_.insert(slash == std::string::npos ? std::string() : fault.serverIp.substr(slash));
  }
  faults_.push_back(std::move(fault));
}

// The flag waits for endSingleGame. Other commands leave it alone, and so does an endSingleGame
// whose handler fails, so the next try still gets it.
void GameServer::ForceGrandPrixNext() {
  std::lock_guard lock(mutex_);
  grandPrixNext_ = true;
}

// Takes the first fault in the queue that fits and removes it, so each one works once. With a
// fault for "gacha" queued before one for any command, another command takes the second and the
// first keeps waiting.
std::optional<GameServer::Fault> GameServer::TakeFault(std::string_view command) {
  std::lock_guard lock(mutex_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->command.empty() || it->command == command) {
      // Moved out before erase, which destroys the element.
      Fault fault = std::move(*it);
      faults_.erase(it);
      return fault;
    }
  }
  return std::nullopt;
}

// The clock in the options, if given, replaces the system's. The time is written in UTC, whatever
// the zone of the machine.
std::string GameServer::Now() const {
  const auto now = options_.now ? options_.now() : std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The format needs 19 characters and the closing zero for a year of four digits, so 32 leave
  // room.
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &utc);
  return text;
}

HttpsListener::Response GameServer::Encipher(const json::object& answer) const {
  auto body =
      app::RijndaelCrypt(options_.passPhrase, options_.cipherIv).Encrypt(json::serialize(answer));
  // An answer that cannot be enciphered becomes a plain status 500, never readable JSON.
  if (!body) return Status(500);
  HttpsListener::Response response;
  response.contentType = std::string(api::kContentType);
  response.body = std::move(*body);
  return response;
}

void GameServer::SetMatchServer(std::string host, std::int32_t port) {
  // Run reads both values under the same lock, so a command sees the host and port of one call
  // together.
  std::lock_guard lock(mutex_);
  matchHost_ = std::move(host);
  matchPort_ = port;
}

HttpsListener::Response GameServer::ServeFile(std::string_view target) const {
  constexpr std::string_view kPictures = "/pictures/", kPng = ".png";
  if (target.starts_with(kPictures) && target.ends_with(kPng)) {
    // Cuts the folder and the extension off: "/pictures/a.png" is looked up as "a".
    const std::string_view name =
        target.substr(kPictures.size(), target.size() - kPictures.size() - kPng.size());
    auto picture = Assets().pictures.find(name);
    if (picture == Assets().pictures.end()) return Status(404);
    HttpsListener::Response response;
    response.contentType = "image/png";
    response.body = picture->second;
    return response;
  }
  // Only the catalogue's own files, looked up by name: nothing here reaches the disk.
  const std::string* content =
      target.starts_with("/") ? catalogue_.WebFile(target.substr(1)) : nullptr;
  if (content == nullptr) return Status(404);
  HttpsListener::Response response;
  response.contentType =
      target.ends_with(".json") ? "application/json" : "text/plain; charset=utf-8";
  response.body = *content;
  return response;
}

HttpsListener::Response GameServer::ServeAsset(std::string_view target) const {
  // Where the master data's asset address ("https://{host}/assets/") leads on this platform.
  const std::string_view folder = "/assets/android/";
  if (!target.starts_with(folder)) return Status(404);
  const std::string_view name = target.substr(folder.size());
  HttpsListener::Response response;
  // The list gives the hash and size of each bundle, and the names in it are the very keys of the
  // lookup below.
  if (name == "AssetVersion.json") {
    response.contentType = "application/json";
    response.body = Assets().list;
  } else if (auto bundle = Assets().bundles.find(name); bundle != Assets().bundles.end()) {
    response.contentType = "application/octet-stream";
    response.body = *bundle->second;
  } else {
    return Status(404);
  }
  return response;
}

HttpsListener::Response GameServer::Handle(const HttpsListener::Request& request) {
  std::string_view target(request.target);
  // The query is cut off first, so it plays no part in finding a file or a command.
  target = target.substr(0, target.find('?'));
  if (request.method == "GET") {
    // A 404 from ServeAsset only means that it is no bundle or list; the catalogue's web files are
    // tried before the client gets a 404.
    if (HttpsListener::Response asset = ServeAsset(target); asset.status != 404) return asset;
    return ServeFile(target);
  }
  if (request.method != "POST") return Status(405);
  const auto slash = target.rfind('/');
  if (slash == std::string_view::npos || !target.ends_with(api::kPageExtension)) {
    return Status(404);
  }
  // The last slash parts the base path from the command: "/base/gacha" with the page extension
  // gives "/base" and "gacha".
  const std::string_view prefix = target.substr(0, slash);
  const std::string_view command =
      target.substr(slash + 1, target.size() - slash - 1 - api::kPageExtension.size());
  {
    // The lock ends with this block, because TakeFault and Run lock the same mutex again.
    std::lock_guard lock(mutex_);
    if (!basePaths_.contains(prefix)) return Status(404);
  }
  if (!api::IsPlainCommandName(command)) return Status(404);
  if (MediaType(request.contentType) != api::kContentType) return Status(415);

  // The fault is taken before the body is looked at. A forced result code therefore answers even
  // an unreadable body, and a late fault is used up even if the request is then refused with 400.
  const std::optional<Fault> fault = TakeFault(command);
  if (fault && fault->kind == Fault::Kind::kNever) {
    HttpsListener::Response response;
    response.never = true;
    return response;
  }
  if (fault && fault->kind == Fault::Kind::kResultCode) return Encipher(FaultAnswer(*fault));

  // A body that is not our cipher text, or not a JSON object under it, is not a request.
  std::optional<std::string> text;
  try {
    text = app::RijndaelCrypt(options_.passPhrase, options_.cipherIv).Decrypt(request.body);
  } catch (const app::CryptError&) {
    return Status(400);
  }
  if (!text) return Status(400);
  boost::system::error_code ec;
  json::value parsed = json::parse(*text, ec);
  if (ec || !parsed.is_object()) return Status(400);

  const json::object answer = Run(command, parsed.as_object(), request.host);
  // Called after Run has released the mutex, so the callback may use methods such as ForceNext.
  // Requests ended by a forced result code or left without an answer do not reach it.
  if (options_.onAnswer)
    options_.onAnswer(command, static_cast<std::int32_t>(NumberOr(answer, "resultCode", 0)));
  HttpsListener::Response response = Encipher(answer);
  if (fault && fault->kind == Fault::Kind::kLate) response.delay = fault->delay;
  return response;
}

// Runs one command and always returns an answer: failures of the command become result codes, not
// exceptions. Since the mutex is held from start to end, a handler must not call back into methods
// that lock it.
json::object GameServer::Run(std::string_view command, const json::object& request,
                             std::string_view host) {
  std::lock_guard lock(mutex_);
  // Read once, so the handler, the mission lists and the answer all carry the same time.
  const std::string now = Now();
  json::object answer;
  try {
    CheckEnvelope(request);
    const CommandEntry* entry = FindCommand(command);
    if (entry == nullptr) Fail(kUnknownCommand);
    // The checks before this need no store. From here on, an exception leaves the block before
    // Commit, so the handler's changes are not kept.
    Database::Transaction transaction(store_->db());
    // Addresses of this server in the catalogue name it as the client does.
    const bool plainHost = !host.empty() && std::all_of(host.begin(), host.end(), [](char ch) {
      // The host comes from the request and is put into addresses in the answer, so only letters,
      // digits, dots, colons and hyphens are let through; anything else, or an empty host, is
      // replaced by Host().
      return std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == ':' || ch == '-';
    });
    CommandContext context{.request = request,
                           .store = *store_,
                           .catalogue = catalogue_,
                           .random = random_,
                           .now = now,
                           .matchServer = {matchHost_, matchPort_},
                           .host = plainHost ? std::string(host) : Host(),
                           .answer = {},
                           .withUserData = true,
                           .withUserInfo = false,
                           .grandPrix = grandPrixNext_ && command == "endSingleGame"};
    context.loginBonus = options_.loginBonus;
    // Has to come before the handler, which relies on context.userId.
    Authenticate(entry->access, context);
    entry->handler(context);
    // Reached only when the handler has not thrown; a handler that clears context.grandPrix keeps
    // the flag waiting for the next game.
    if (context.grandPrix) grandPrixNext_ = false;
    answer["resultType"] = 0;
    answer["resultCode"] = 0;
    answer["nextSceneType"] = 0;
    answer["currentDate"] = now;
    answer["needDispButton"] = false;
    answer["needDispAutoDeckButton"] = true;  // the server proposes decks
    // Copied after the common keys, so a handler can replace any of them by setting the same key.
    for (auto& [key, value] : context.answer) answer[key] = std::move(value);
    if (context.userId != 0 && context.withUserData) {
      // Read after the handler and inside its transaction, so the answer shows the new state, such
      // as the coins left after a draw.
      answer["userData"] = store_->UserData(context.userId, catalogue_);
    }
    if (context.userId != 0 && context.withUserInfo) {
      json::object info = store_->UserInfo(context.userId, catalogue_);
      AddMissionLists(info, *store_, catalogue_, context.userId, now);
      answer["userInfo"] = std::move(info);
    }
    // Comes after the user data is built, so a failure there also keeps the command's changes from
    // being stored.
    transaction.Commit();
    // Every catalogue address of this server names it as the client does.
    return WithHost(answer, context.host).as_object();
  } catch (const CommandError& error) {
    // Drops whatever was already put into the answer, so a failure carries no half-built success
    // keys.
    answer = {};
    answer["resultType"] = 2;
    answer["resultCode"] = error.resultCode;
    answer["nextSceneType"] = error.nextSceneType;
    answer["dialogMsg"] =
        error.dialogMsg.empty() ? std::string(ErrorMessage(error.resultCode)) : error.dialogMsg;
    // Comes last, so an error's extra keys can replace the ones set above.
    for (const auto& [key, value] : error.extra) answer[key] = value;
  } catch (const std::exception&) {
    // Any other exception is answered as a general server error; its own text is not sent to the
    // client.
    answer = {};
    answer["resultType"] = 2;
    answer["resultCode"] = static_cast<int>(kServerError);
    answer["nextSceneType"] = 3;
    answer["dialogMsg"] = std::string(ErrorMessage(kServerError));
  }
  // The error branches have emptied the answer, so the date is set again for them.
  answer["currentDate"] = now;
  return answer;
}

// Forced codes are sent with resultType 1, while failures in Run use 2. The scene starts at 1,
// which code 4 and codes without a case keep; the other cases change it to 3.
json::object GameServer::FaultAnswer(const Fault& fault) {
  json::object answer;
  answer["resultType"] = 1;
  answer["resultCode"] = fault.resultCode;
  answer["nextSceneType"] = 1;
  answer["currentDate"] = Now();
  switch (fault.resultCode) {
    case 4:
      answer["serverIp"] = fault.serverIp;
      break;
    case 5:
      answer["nextSceneType"] = 3;
      answer["dialogMsg"] = "ただいまメンテナンス中です。しばらくお待ちください";
      break;
    case 102:
      answer["nextSceneType"] = 3;
      // Sends the terms version of the catalogue's settings, or 1 when they have none.
      answer["newContractVerId"] = NumberOr(catalogue_.File("settings"), "termsVersion", 1);
      break;
    case 302:
      answer["nextSceneType"] = 3;
      answer["dialogMsg"] = "ユーザー情報が見つかりません";
      break;
    case 503:
    case 504:
      answer["nextSceneType"] = 3;
      answer["dialogMsg"] = "このアカウントはご利用いただけません";
      break;
    default:
      break;
  }
  return answer;
}

}  // namespace dobon::game_server
