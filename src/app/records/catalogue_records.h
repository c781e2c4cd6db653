#pragma once

// Catalogues the server sends with its own commands rather than as master tables: banners,
// news, exchange events and gacha groups. They are neither cached nor registered.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/json_based.h"
#include "app/json_based_list.h"
#include "app/records/gacha_records.h"
#include "app/records/goods_records.h"

namespace dobon::app {

struct mstBanner : IJsonBasedObject {
  std::int32_t bannerId = 0;
  std::string bannerUrl;
  std::string webUrl;
  std::int32_t bannerType = 0;  // the banner's action
  // The news detail a banner can open; each none when its key is missing.
  std::optional<std::string> title;
  std::optional<std::string> body;
  std::optional<std::string> imageUrl;
  std::optional<std::string> dispDt;
  bool ParseJSON(const json::value& jo) override;
};
struct mstBannerList : NamedList<mstBanner, "mstBannerList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstBanner::bannerId, id); }
};

struct mstBannerModeSelect : IJsonBasedObject {
  std::int32_t bannerId = 0;
  std::int32_t bannerType = 0;
  std::string bannerUrl;
  std::string webUrl;
  std::string title;
  std::string body;
  std::string imageUrl;
  std::string dispDt;
  bool ParseJSON(const json::value& jo) override;
};
struct mstBannerModeSelectList : NamedList<mstBannerModeSelect, "mstBannerModeSelectList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstBannerModeSelect::bannerId, id); }
};

struct mstNotice : IJsonBasedObject {
  std::int32_t noticeId = 0;
  std::string title;
  std::string body;
  std::string imageUrl;  // the row shows a picture only when set
  std::string postingBeginDt;
  mstNotice() = default;
  mstNotice(std::int32_t id, std::string title, std::string body, std::string imageUrl,
            std::string postingBeginDt);
  bool ParseJSON(const json::value& jo) override;
};
struct mstNoticeList : NamedList<mstNotice, "mstNoticeList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstNotice::noticeId, id); }
};

struct mstEventNotice : IJsonBasedObject {
  std::int32_t noticeId = 0;
  std::string title;
  std::string body;
  std::string imageUrl;
  std::string dispDt;
  mstEventNotice() = default;
  mstEventNotice(std::int32_t id, std::string title, std::string body, std::string imageUrl,
                 std::string dispDt);
  bool ParseJSON(const json::value& jo) override;
};
struct mstEventNoticeList : NamedList<mstEventNotice, "mstEventNoticeList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstEventNotice::noticeId, id); }
};

struct mstExchange : IJsonBasedObject {
  std::int32_t eventId = 0;
  std::int32_t exchangeType = 0;  // 3: paid with Azurite, else with coins
  std::string dispDt;
  std::string imageUrl;
  std::optional<std::vector<ExchangeGoods>> goodsList;  // none when missing or null
  bool ParseJSON(const json::value& jo) override;
};
struct mstExchangeList : NamedList<mstExchange, "mstExchangeList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstExchange::eventId, id); }
};

struct mstGacha : IJsonBasedObject {
  std::int32_t gachaId = 0;
  std::string gachaName;
  std::int32_t costType = 0;
  std::int32_t cost = 0;
  std::int32_t lotCnt = 0;  // cards per draw
  bool ParseJSON(const json::value& jo) override;
};
struct mstGachaList : NamedList<mstGacha, "mstGachaList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstGacha::gachaId, id); }
  Ptr FindByLotCnt(std::int32_t count) const { return FindBy(&mstGacha::lotCnt, count); }
};

struct mstGachaGroup : IJsonBasedObject {
  std::int32_t gachaGroupId = 0;
  std::int32_t gachaType = 0;
  std::int32_t dispIndex = 0;  // display order, ascending
  std::string dispDt;
  std::string imageUrl;
  app::gachaDetail gachaDetail;    // new on every parse, filled when the key is present
  app::mstGachaList mstGachaList;  // new on every parse, filled when the key is present
  bool ParseJSON(const json::value& jo) override;
};
struct mstGachaGroupList : NamedList<mstGachaGroup, "mstGachaGroupList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&mstGachaGroup::gachaGroupId, id); }
  Ptr FindByDispIndex(std::int32_t index) const { return FindBy(&mstGachaGroup::dispIndex, index); }
};

}  // namespace dobon::app
