#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/json_based.h"
#include "content/json_file_download_handler.h"
#include "engine/singleton.h"
#include "engine/web_request.h"

namespace dobon::app {
class MasterDataBase;
}

namespace dobon::content {

// Downloads master tables from a list of addresses straight into the master data. The title's
// login chain fetches the master data itself, so nothing in the app starts a run.
//
// A run: SetPassKey and SetMasterList, then DownLoadMaster. Every address is fetched at once;
// each frame the finished downloads are deciphered and parsed into their tables (in the
// frame after they finish, on the main thread) and the tables are marked for the next save.
// The callback runs once per run, from this object's Update:
//   (false, false)   there was no address list (at once, from DownLoadMaster)
//   (saved, false)   every table arrived; `saved` when at least one was taken in
//   (false, true)    the network went away, a download failed or ran for 60 s, a table did
//                    not decipher or parse, or the list held an address that is refused
// A run that stops cancels the downloads still running. A table the master data does not
// know is downloaded and counts as taken in, but nothing is parsed.
//
// Addresses must be http or https, and the table name (the last path segment without
// ".twl") a plain name: letters, digits, "_", "-" and ".". Table names only ever select a
// registered table; no file is named after them.
//
// A long-lived scene object: the first copy to wake is the instance and is kept across scene
// loads; a later copy destroys itself.
class DownLoadJsonManager : public engine::Singleton<DownLoadJsonManager> {
 public:
  using OnDownLoadFinish = std::function<void(bool saved, bool failed)>;

  struct JsonDownLoad {
    static constexpr double kTimeOutSec = 60;

    std::shared_ptr<engine::WebRequest> request;
    std::shared_ptr<JsonFileDownloadHandler> handler;
    // Unscaled engine time at the start, so that a paused game does not stop the time-out.
    double downLoadingTime = 0;

    bool IsTimeOut(double now) const { return now - downLoadingTime >= kTimeOutSec; }
  };

  // The per-frame step runs only while true.
  bool enableDownLoad = false;
  // Pass phrase of the downloaded tables; never logged.
  std::string passKey;
  // At least one table was taken in during this run.
  bool isSave = false;
  // The table addresses of the next run.
  std::vector<std::string> mstLists;
  // Downloads in flight, by table name.
  std::map<std::string, JsonDownLoad> downloadMasters;
  // Tables waiting to be parsed.
  std::vector<std::string> setMstLists;
  OnDownLoadFinish onDownLoadFinish;

  // The table name of an address (last path segment, ".twl" removed); none for an address
  // that is refused.
  static std::optional<std::string> TableNameOf(std::string_view address);

  void SetPassKey(std::string key) { passKey = std::move(key); }
  // mstLists becomes the non-empty "url" texts of the "masterUrlList" array. False, with an
  // empty list, when the value is not an object or a member has the wrong kind.
  bool SetMasterList(const app::json::value& jo);
  // Starts a run. False, and no callback, while a run is under way.
  bool DownLoadMaster(OnDownLoadFinish callback);
  // Aborts the download and closes its receiver.
  void DownLoadNetWorkError(const std::string& name, JsonDownLoad& download);
  // Drops the download of that name (a transfer still running is cancelled).
  void DownLoadRemoveKey(const std::string& name);
  // Takes one table in: parsed at the start of the next frame, then marked for saving.
  void SetMaster(const std::string& name, std::string body);

  // The master data to fill; the process's own unless set. It must outlive this object.
  void SetMasterData(app::MasterDataBase* master) { master_ = master; }
  // The device's network reachability, asked every frame of a run; none = reachable.
  void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  app::MasterDataBase& Master() const;
  bool Reachable() const { return !reachable_ || reachable_(); }
  void TakeIn(std::uint64_t run, const std::string& name, const std::string& body);
  // Ends the run: cancels what still runs, then reports.
  void Finish(bool saved, bool failed);

  app::MasterDataBase* master_ = nullptr;
  std::function<bool()> reachable_;
  // Which run a parse belongs to; a parse left over from a stopped run is dropped.
  std::uint64_t run_ = 0;
  // A table of this run did not decipher or parse, or an address was refused.
  bool failed_ = false;
};

}  // namespace dobon::content
