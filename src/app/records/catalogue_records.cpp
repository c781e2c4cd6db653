/*
 * Fills the banner, notice, exchange and gacha group records from the JSON of the server's
 * commands. Flat records just read their keys in a ParseRecord lambda. An exchange passes a
 * failure in its goods up to the caller, while a gacha group ignores the results of its nested
 * parts. Both notice types can also be built directly from values.
 */
#include "app/records/catalogue_records.h"

#include <utility>

namespace dobon::app {

// The last four fields are optionals, so a missing key can be told from an empty text;
// mstBannerModeSelect reads the same keys into plain strings, where it cannot.
bool mstBanner::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("bannerId", bannerId);
    r("bannerUrl", bannerUrl);
    r("webUrl", webUrl);
    r("bannerType", bannerType);
    r("title", title);
    r("body", body);
    r("imageUrl", imageUrl);
    r("dispDt", dispDt);
  });
}

bool mstBannerModeSelect::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("bannerId", bannerId);
    r("bannerType", bannerType);
    r("bannerUrl", bannerUrl);
    r("webUrl", webUrl);
    r("title", title);
    r("body", body);
    r("imageUrl", imageUrl);
    r("dispDt", dispDt);
  });
}

// The parameters share the members' names: in title(std::move(title)) the outer name is the member
// and the inner one the parameter. Texts are taken by value and moved, which spares a second copy.
mstNotice::mstNotice(std::int32_t id, std::string title, std::string body, std::string imageUrl,
                     std::string postingBeginDt)
    : noticeId(id),
      title(std::move(title)),
      body(std::move(body)),
      imageUrl(std::move(imageUrl)),
      postingBeginDt(std::move(postingBeginDt)) {}

bool mstNotice::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("noticeId", noticeId);
    r("title", title);
    r("body", body);
    r("imageUrl", imageUrl);
    r("postingBeginDt", postingBeginDt);
  });
}

mstEventNotice::mstEventNotice(std::int32_t id, std::string title, std::string body,
                               std::string imageUrl, std::string dispDt)
    : noticeId(id),
      title(std::move(title)),
      body(std::move(body)),
      imageUrl(std::move(imageUrl)),
      dispDt(std::move(dispDt)) {}

bool mstEventNotice::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("noticeId", noticeId);
    r("title", title);
    r("body", body);
    r("imageUrl", imageUrl);
    r("dispDt", dispDt);
  });
}

bool mstExchange::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("eventId", eventId);
    r("exchangeType", exchangeType);
    r("dispDt", dispDt);
    r("imageUrl", imageUrl);
    const json::value* goods = r.Find("goodsList");
    // Missing or null goods are no failure and leave goodsList as it stands, which is none on a
    // new record.
    if (goods == nullptr) return true;
    goodsList.emplace();
    // Reading stops at the first entry that fails: the record answers false and keeps the entries
    // before it.
    return ReadElements(*goods, *goodsList);
  });
}

bool mstGacha::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("gachaId", gachaId);
    r("gachaName", gachaName);
    r("costType", costType);
    r("cost", cost);
    r("lotCnt", lotCnt);
  });
}

bool mstGachaGroup::ParseJSON(const json::value& jo) {
  return ParseRecord(jo, [&](const JsonReader& r) {
    r("gachaGroupId", gachaGroupId);
    r("gachaType", gachaType);
    r("dispIndex", dispIndex);
    r("dispDt", dispDt);
    r("imageUrl", imageUrl);
    // Both are new on every parse; the detail is kept whatever its own parse answers.
    gachaDetail = app::gachaDetail();
    // A detail without "keyGoodsList" answers false although its texts were read, so that answer
    // must not fail the group.
    if (const json::value* detail = r.Find("gachaDetail")) gachaDetail.ParseJSON(*detail);
    // The app:: is needed because the member hides the type of the same name. Starting anew keeps
    // draws of an earlier parse from lingering.
    mstGachaList = app::mstGachaList();
    if (const json::value* draws = r.Find("mstGachaList")) mstGachaList.ParseJSON(draws);
  });
}

}  // namespace dobon::app
