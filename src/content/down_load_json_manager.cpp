/*
 * Downloads master data tables from a list of addresses, one request per table, and feeds each
 * decrypted body to its table. SetMasterList fills mstLists, DownLoadMaster turns it into
 * requests, and Update polls them every frame. A finished body moves from downloadMasters to
 * setMstLists until a job on the main queue has parsed it; the run is complete when both are
 * empty. Any failure ends the whole run, and the run number run_ makes jobs left from an ended run
 * do nothing.
 */
#include "content/down_load_json_manager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/debug.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"

namespace dobon::content {
namespace {

constexpr std::string_view kTableSuffix = ".twl";

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// '%' and the backslash are not accepted, so an escaped or path-like name is refused rather than
// decoded.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

std::int64_t ContentLength(const engine::WebRequest& request) {
  const std::optional<std::string> header = request.GetResponseHeader("Content-Length");
  // from_chars leaves the value untouched on failure, so a header that is absent, not numeric or
  // too large gives -1.
  std::int64_t value = -1;
  if (header) std::from_chars(header->data(), header->data() + header->size(), value);
  return value;
}

}  // namespace

std::optional<std::string> DownLoadJsonManager::TableNameOf(std::string_view address) {
  std::size_t schemeEnd = 0;
  if (StartsWithNoCase(address, "https://")) {
    schemeEnd = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    schemeEnd = 7;
  } else {
    return std::nullopt;
  }
  // Spaces and control characters have no place in an address.
  if (std::any_of(address.begin(), address.end(),
                  [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) {
    return std::nullopt;
  }
  std::string_view rest = address.substr(schemeEnd);
  // The query and fragment go first, since a slash inside them would otherwise be taken for the
  // last path separator.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t pathStart = rest.find('/');
  if (pathStart == 0 || pathStart == std::string_view::npos) return std::nullopt;  // no host
  std::string_view name = rest.substr(rest.rfind('/') + 1);
  if (name.ends_with(kTableSuffix)) name.remove_suffix(kTableSuffix.size());
  // Checked after the suffix is gone, because ".twl" leaves an empty name and "..twl" leaves ".".
  if (name.empty() || name == "." || name == ".." ||
      !std::all_of(name.begin(), name.end(), IsNameChar)) {
    return std::nullopt;
  }
  return std::string(name);
}

void DownLoadJsonManager::Awake() {
  engine::DontDestroyOnLoad(&Owner());
}

app::MasterDataBase& DownLoadJsonManager::Master() const {
  return master_ != nullptr ? *master_ : app::MasterData::Instance();
}

bool DownLoadJsonManager::SetMasterList(const app::json::value& jo) {
  // Cleared before reading, so a failed read leaves no older list behind to be fetched.
  mstLists.clear();
  std::vector<std::string> fresh;
  const bool read = app::ParseRecord(jo, [&](const app::JsonReader& r) {
    const app::json::value* list = r.Find("masterUrlList");
    // A missing key is a valid, empty list; DownLoadMaster then reports (false, false) at once.
    if (list == nullptr) return true;
    if (!list->is_array()) return false;
    for (const app::json::value& element : list->get_array()) {
      const app::json::object* entry = element.if_object();
      if (entry == nullptr) return false;
      std::string url = app::JsonReader(*entry).Text("url");
      if (!url.empty()) fresh.push_back(std::move(url));
    }
    return true;
  });
  // A list read only in part is not a list to fetch.
  if (read) mstLists = std::move(fresh);
  return read;
}

bool DownLoadJsonManager::DownLoadMaster(OnDownLoadFinish callback) {
  if (enableDownLoad) return false;
  onDownLoadFinish = std::move(callback);
  isSave = false;
  failed_ = false;
  ++run_;
  downloadMasters.clear();
  if (mstLists.empty()) {
    // The member is emptied before the call, so a callback that starts another run can store its
    // own.
    if (auto report = std::exchange(onDownLoadFinish, nullptr)) report(false, false);
    return true;
  }

  // The whole list is checked before anything is fetched.
  std::vector<std::pair<std::string, std::string>> tables;
  for (const std::string& address : mstLists) {
    std::optional<std::string> name = TableNameOf(address);
    if (!name) {
      app::Debug::LogWarning("[" + address + " : refused]");
      // The run still starts, with no requests, and the next Update reports the failure. The
      // caller thus gets true here and the failure through the callback.
      failed_ = true;
      tables.clear();
      break;
    }
    // One download per table: a second address for it is left out.
    const bool known = std::any_of(tables.begin(), tables.end(),
                                   [&](const auto& table) { return table.first == *name; });
    // The first address wins; ".../item" and ".../item.twl" name the same table.
    if (!known) tables.emplace_back(std::move(*name), address);
  }

  const double now = GetEngine().GetClock().UnscaledTime();
  for (auto& [name, address] : tables) {
    JsonDownLoad download;
    download.request = engine::WebRequest::Get(address);
    download.handler = JsonFileDownloadHandler::Attach(*download.request);
    download.downLoadingTime = now;
    download.request->Send();
    downloadMasters.emplace(std::move(name), std::move(download));
  }
  mstLists.clear();
  setMstLists.clear();
  enableDownLoad = true;
  return true;
}

void DownLoadJsonManager::DownLoadNetWorkError(const std::string& /*name*/,
                                               JsonDownLoad& download) {
  // The entry stays in the map; erasing it is left to the caller, which may be iterating over it.
  if (download.request) download.request->Abort();
  if (download.handler) download.handler->FailedFinish();
}

void DownLoadJsonManager::DownLoadRemoveKey(const std::string& name) {
  // Dropping the request cancels a transfer that still runs.
  downloadMasters.erase(name);
}

void DownLoadJsonManager::SetMaster(const std::string& name, std::string body) {
  // Keeps the run open until TakeIn removes the name, although the download itself is already
  // gone.
  setMstLists.push_back(name);
  const std::uint64_t run = run_;
  auto step = [self = engine::WeakRef<DownLoadJsonManager>(this), run, name,
               body = std::move(body)] {
    if (DownLoadJsonManager* manager = self.Get()) manager->TakeIn(run, name, body);
  };
  // The parse waits for the start of the next frame rather than running inside the walk over
  // the downloads.
  GetEngine().MainQueue()->Post(std::move(step));
}

void DownLoadJsonManager::TakeIn(std::uint64_t run, const std::string& name,
                                 const std::string& body) {
  // A job from an ended run must not touch setMstLists, which may already belong to the next run.
  if (run != run_) return;
  // A name without a table is skipped and does not fail the run.
  if (std::shared_ptr<app::IJsonBasedObjectList> table = Master().Get(name)) {
    bool parsed = false;
    if (std::optional<std::string> text = app::Utility::Decrypt(body, passKey)) {
      app::json::error_code ec;
      const app::json::value value = app::json::parse(*text, ec);
      parsed = !ec && table->ParseJSON(&value);
    }
    // A table that did not take the body keeps its records and is not written again.
    if (parsed) {
      Master().AddSaveMstList(name);
    } else {
      failed_ = true;
    }
  }
  std::erase(setMstLists, name);
}

void DownLoadJsonManager::Update() {
  if (!enableDownLoad) return;
  // Tested before completion: when the last table fails to parse, both lists are empty and the run
  // would otherwise count as a success.
  if (failed_) {
    Finish(false, true);
    return;
  }
  if (downloadMasters.empty() && setMstLists.empty()) {
    Finish(isSave, false);
    return;
  }
  // Comes after the completion test, so losing the network once everything is in does no harm.
  if (!Reachable()) {
    Finish(false, true);
    return;
  }

  const double now = GetEngine().GetClock().UnscaledTime();
  for (auto it = downloadMasters.begin(); it != downloadMasters.end();) {
    const std::string& name = it->first;
    JsonDownLoad& download = it->second;
    if (std::find(setMstLists.begin(), setMstLists.end(), name) != setMstLists.end()) {
      ++it;
      continue;
    }
    engine::WebRequest& request = *download.request;
    if (request.isDone() && request.errorKind() != engine::WebError::kNone) {
      app::Debug::Log("[" + request.url() + " : err " + request.error() + "]");
      DownLoadNetWorkError(name, download);
      downloadMasters.erase(it);
      Finish(false, true);
      // Finish has cleared the map and its callback may have started a new run, so the iterator is
      // dead and the walk must stop.
      return;
    }
    if (request.isDone()) {
      download.handler->ReceiveContentLength(ContentLength(request));
      download.handler->CompleteContent();
      // name refers to the key inside the entry erased below, so it is copied first.
      const std::string table = name;
      std::string body = download.handler->GetText();
      it = downloadMasters.erase(it);
      SetMaster(table, std::move(body));
      isSave = true;
      continue;
    }
    // Reached only by unfinished requests: a transfer that completes late is still accepted.
    if (download.IsTimeOut(now)) {
      DownLoadNetWorkError(name, download);
      downloadMasters.erase(it);
      Finish(false, true);
      return;
    }
    ++it;
  }
}

void DownLoadJsonManager::Finish(bool saved, bool failed) {
  // Off before the report, so that the callback may start the next run.
  enableDownLoad = false;
  // Bodies still queued for parsing become stale: a job posted in run 5 finds 6 and returns.
  ++run_;
  for (auto& [name, download] : downloadMasters) DownLoadNetWorkError(name, download);
  downloadMasters.clear();
  setMstLists.clear();
  // Must stay last, since clearing anything after the callback could wipe a run it has just
  // started.
  if (auto report = std::exchange(onDownLoadFinish, nullptr)) report(saved, failed);
}

}  // namespace dobon::content
