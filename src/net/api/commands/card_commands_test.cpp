/*
 * Drives the card, deck, gacha and exchange commands through a client with scripted answers and
 * compares what was sent and what was read as plain text. The request tests check the exact keys
 * in order, the refusal without a login and the refusal of decks with a wrong slot count. The
 * answer test sends a command, feeds it one JSON text and has Describe turn the finished protocol
 * into one line. A draw is the exception, since its result lands in the shared GameData, which is
 * therefore seeded again before each answer.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/api/commands/card_protocols.h"
#include "net/api/commands/command_test_fixture.h"

namespace dobon::testing {
namespace {

using api::DeckObject;

// 2^40 + 3 = 1099511627779, the number in the expected JSON. It does not fit 32 bits, and a serial
// cut to 32 bits anywhere on the way would show up as 3.
constexpr std::int64_t kBigSerial = (std::int64_t{1} << 40) + 3;

// The array type fixes five slots, so a stamp deck of another length cannot be built here; the
// wrong counts are tried on DeckObject directly.
app::userStampDeck StampDeck(std::int32_t deckId, std::array<std::int32_t, 5> ids) {
  app::userStampDeck deck;
  deck.deckId = deckId;
  deck.stampIds = ids;
  return deck;
}

// The id of this deck type is `cyalumeDeckId`, not `deckId`, and its key in the request differs in
// the same way.
app::userCyalumeDeck CyalumeDeck(std::int32_t deckId, std::array<std::int32_t, 5> ids) {
  app::userCyalumeDeck deck;
  deck.cyalumeDeckId = deckId;
  deck.cyalumeIds = ids;
  return deck;
}

// Three slots instead of five, which gives the keys goodsId1 to goodsId3.
app::userSupportGoodsDeck GoodsDeck(std::int32_t deckId, std::array<std::int32_t, 3> ids) {
  app::userSupportGoodsDeck deck;
  deck.deckId = deckId;
  deck.goodsIds = ids;
  return deck;
}

// A card deck whose slots hold the given serials; no serials at all and `withCards` false
// give a deck without a card list.
std::shared_ptr<app::userIdolCardDeck> CardDeck(std::int32_t deckId, std::int64_t oshi,
                                                std::vector<std::int64_t> serials,
                                                bool withCards = true) {
  auto deck = std::make_shared<app::userIdolCardDeck>();
  deck->cardDeckId = deckId;
  deck->oshiCardSerialNo = oshi;
  // Leaves the card list null, which is a different case from a list that is there but holds no
  // cards.
  if (!withCards) return deck;
  deck->userIdolCardList = std::make_shared<app::userIdolCardList>();
  // A serial of 0 still gets a card record, so {901, 902, 0, 904, kBigSerial} makes five entries
  // and passes the count check.
  for (std::int64_t serial : serials) {
    auto card = std::make_shared<app::userIdolCard>();
    card->cardSerialNo = serial;
    deck->userIdolCardList->Add(std::move(card));
  }
  return deck;
}

// Null decks are added like the others, which lets a test put a hole into the list.
std::shared_ptr<app::userIdolCardDeckList> CardDecks(
    std::vector<std::shared_ptr<app::userIdolCardDeck>> decks) {
  auto list = std::make_shared<app::userIdolCardDeckList>();
  for (auto& deck : decks) list->Add(std::move(deck));
  return list;
}

using Send = std::function<bool(api::Client&, api::Client::OnResultDelegate)>;

// Adds to the common fixture one helper that takes a command from its send to its answer.
class CardCommandTest : public CommandTest {
 protected:
  // Sends, answers with success and returns the request's own keys; "" when it was refused.
  std::string SendAndAnswer(const char* page, const Send& send) {
    // The answer is put in place before the send, so that Run() has something to deliver for this
    // page.
    Answer(page, R"({"resultCode":0})");
    // A refused send ends here, without waiting for an outcome that would not come. The "" differs
    // from "{}", the text of a request that was sent without keys of its own.
    if (!send(*client_, Record())) return "";
    const auto outcome = Run();
    // The outcome is tested before it is read, so a missing one fails the check instead of being
    // dereferenced.
    EXPECT_TRUE(outcome && outcome->result == R::SUCCESS);
    return SentOwnKeys(page);
  }
};

// Runs each case twice: once logged in, where the request's text must match to the letter, and
// once logged out, where nothing may be queued or sent. The comparison is of serialized text, so a
// change in the order of the Add calls fails it as well.
TEST_F(CardCommandTest, EveryCommandSendsItsKeysInOrderAndNeedsALogin) {
  // The 0 in the third slot must appear as "stampId3":0; an empty slot is written, not left out.
  const std::array<app::userStampDeck, 2> stamps = {StampDeck(1, {11, 12, 0, 14, 15}),
                                                    StampDeck(2, {21, 22, 23, 24, 25})};
  const std::array<app::userCyalumeDeck, 1> cyalumes = {CyalumeDeck(3, {1, 2, 3, 4, 5})};
  const std::array<app::userSupportGoodsDeck, 1> goods = {GoodsDeck(1, {70, 0, 72})};
  // The second deck is empty throughout: oshi card 0 and five cards of serial 0. It still has to
  // be sent with all its keys.
  const auto cardDecks = CardDecks(
      {CardDeck(1, 900, {901, 902, 0, 904, kBigSerial}), CardDeck(2, 0, {0, 0, 0, 0, 0})});
  // A list without decks, to be told apart from a null list; both must leave out
  // "userIdolCardDeckList".
  const auto noDecks = CardDecks({});

  // One command with fixed arguments and the JSON text of the keys it must add to the request.
  struct Case {
    const char* page;
    Send send;
    const char* ownKeys;
  };
  // Pages appear more than once where the arguments change the shape of the request. An empty
  // stamp list is sent as "userStampDeckList":[], while an empty card deck list is not sent at
  // all. Zero ids, as in getIdolCardList and changeSyogo, are ordinary values and stay in the
  // request.
  const Case cases[] = {
      {"gacha", [](auto& c, auto cb) { return c.Gacha(5, 12, cb); },
       R"({"gachaId":5,"memberId":12})"},
      {"getGachaInfo", [](auto& c, auto cb) { return c.GetGachaInfo(3, cb); }, R"({"memberId":3})"},
      {"getIdolCardList", [](auto& c, auto cb) { return c.GetIdolCardList(0, cb); },
       R"({"memberId":0})"},
      {"getIdolMovieUrl", [](auto& c, auto cb) { return c.GetIdolMovieUrl(kBigSerial, cb); },
       R"({"cardSerialNo":1099511627779})"},
      {"getCollectionInfoList", [](auto& c, auto cb) { return c.GetCollectionInfoList(cb); }, "{}"},
      {"getAutoSelectDeckList",
       [](auto& c, auto cb) { return c.GetAutoSelectDeckList(2, kBigSerial, cb); },
       R"({"setCardDeckId":2,"setCardSerialNo":1099511627779})"},
      {"setIdolCardDeck",
       [&](auto& c, auto cb) { return c.SetIdolCardDeck(2, cardDecks.get(), cb); },
       R"({"setCardDeckId":2,"userIdolCardDeckList":[)"
       R"({"cardDeckId":1,"cardSerialNo":900,"cardSerialNoN":901,"cardSerialNoR":902,)"
       R"("cardSerialNoSR":0,"cardSerialNoUR":904,"cardSerialNoSEC":1099511627779},)"
       R"({"cardDeckId":2,"cardSerialNo":0,"cardSerialNoN":0,"cardSerialNoR":0,)"
       R"("cardSerialNoSR":0,"cardSerialNoUR":0,"cardSerialNoSEC":0}]})"},
      // Only the selection changed: no deck list at all.
      {"setIdolCardDeck", [&](auto& c, auto cb) { return c.SetIdolCardDeck(3, noDecks.get(), cb); },
       R"({"setCardDeckId":3})"},
      {"setIdolCardDeck", [](auto& c, auto cb) { return c.SetIdolCardDeck(4, nullptr, cb); },
       R"({"setCardDeckId":4})"},
      {"changeHomeLockCard", [](auto& c, auto cb) { return c.ChangeHomeLockCard(kBigSerial, cb); },
       R"({"cardSerialNo":1099511627779})"},
      {"changeOshiIdolCard", [](auto& c, auto cb) { return c.ChangeOshiIdolCard(77, cb); },
       R"({"cardSerialNo":77})"},
      {"selectOshiMember", [](auto& c, auto cb) { return c.SelectOshiMember(9, cb); },
       R"({"memberId":9})"},
      {"changeSyogo", [](auto& c, auto cb) { return c.ChangeSyogo(0, cb); }, R"({"syogoId":0})"},
      {"setStampDeck", [&](auto& c, auto cb) { return c.SetStampDeck(2, stamps, cb); },
       R"({"deckId":2,"userStampDeckList":[)"
       R"({"deckId":1,"stampId1":11,"stampId2":12,"stampId3":0,"stampId4":14,"stampId5":15},)"
       R"({"deckId":2,"stampId1":21,"stampId2":22,"stampId3":23,"stampId4":24,"stampId5":25}]})"},
      {"setStampDeck", [](auto& c, auto cb) { return c.SetStampDeck(1, {}, cb); },
       R"({"deckId":1,"userStampDeckList":[]})"},
      {"setCyalumeDeck", [&](auto& c, auto cb) { return c.SetCyalumeDeck(3, cyalumes, cb); },
       R"({"cyalumeDeckId":3,"userCyalumeDeckList":[{"cyalumeDeckId":3,"cyalumeId1":1,)"
       R"("cyalumeId2":2,"cyalumeId3":3,"cyalumeId4":4,"cyalumeId5":5}]})"},
      {"setIngameItemDeck",
       [&](auto& c, auto cb) {
         // Takes the first of the two stamp decks only, so the expected list holds deck 1 and no
         // deck 2. The stamp and glow-stick lists are thus seen to be written independently, each
         // after its own id.
         return c.SetIngameItemDeck(1, std::span(stamps).first(1), 3, cyalumes, cb);
       },
       R"({"stampDeckId":1,"userStampDeckList":[)"
       R"({"deckId":1,"stampId1":11,"stampId2":12,"stampId3":0,"stampId4":14,"stampId5":15}],)"
       R"("cyalumeDeckId":3,"userCyalumeDeckList":[{"cyalumeDeckId":3,"cyalumeId1":1,)"
       R"("cyalumeId2":2,"cyalumeId3":3,"cyalumeId4":4,"cyalumeId5":5}]})"},
      {"setSupportGoodsDeck", [&](auto& c, auto cb) { return c.SetSupportGoodsDeck(2, goods, cb); },
       R"({"deckId":2,"userSupportGoodsDeckList":[)"
       R"({"deckId":1,"goodsId1":70,"goodsId2":0,"goodsId3":72}]})"},
      {"exchange", [](auto& c, auto cb) { return c.Exchange(31, cb); }, R"({"goodsId":31})"},
      {"getExchangeInfo", [](auto& c, auto cb) { return c.GetExchangeInfo(cb); }, "{}"},
      // The match-item page clears stamps and glow sticks at once.
      {"resetNewFlg", [](auto& c, auto cb) { return c.ResetNewFlg("4|7", "0|0", cb); },
       R"({"targetTypes":"4|7","targetIds":"0|0"})"},
      {"resetNewFlg", [](auto& c, auto cb) { return c.ResetNewFlg("1", "12", cb); },
       R"({"targetTypes":"1","targetIds":"12"})"},
  };
  for (const Case& c : cases) {
    // Names the page and the expected keys in a failure, since several cases share a page.
    SCOPED_TRACE(std::string(c.page) + " " + c.ownKeys);
    EXPECT_EQ(SendAndAnswer(c.page, c.send), c.ownKeys);

    // The second half of the case repeats the very same send without a login.
    LogOut();
    // Counted after the logout, so that only requests from the refused send could raise it.
    const std::size_t sent = SentCount();
    EXPECT_FALSE(c.send(*client_, Record()));
    EXPECT_EQ(client_->QueuedCount(), 0u);
    // Gives the client a few frames in which a wrongly accepted request would go out.
    StepFrames(3);
    EXPECT_EQ(SentCount(), sent);
    // Restores the login for the next case; without it the next first send would be refused.
    LogIn();
  }
}

// Covers the ways a card deck can fall short of five entries. In two of the longer lists a
// well-formed deck comes first, so a refusal there shows that one bad deck stops the whole request
// rather than being skipped.
TEST_F(CardCommandTest, ACardDeckThatIsNotFiveCardsIsNeverSent) {
  const auto good = CardDeck(1, 900, {1, 2, 3, 4, 5});
  struct Case {
    const char* name;
    std::shared_ptr<app::userIdolCardDeckList> decks;
  };
  // The lists are owned by the cases, which keeps the raw pointers handed to SetIdolCardDeck valid
  // throughout the loop.
  const Case cases[] = {
      {"no card list", CardDecks({good, CardDeck(2, 0, {}, false)})},
      {"four cards", CardDecks({CardDeck(1, 900, {1, 2, 3, 4})})},
      {"six cards", CardDecks({good, CardDeck(2, 0, {1, 2, 3, 4, 5, 6})})},
      {"no deck", CardDecks({good, nullptr})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(client_->SetIdolCardDeck(1, c.decks.get(), Record()));
  }
  // Checked once after all cases: none of them may have left anything in the queue.
  EXPECT_EQ(client_->QueuedCount(), 0u);
  StepFrames(3);
  EXPECT_TRUE(SentRequest("setIdolCardDeck").empty());
}

// Stamp and glow-stick decks hold exactly five slots by their type; the writer still refuses
// any other count, since the server knows the slot keys 1 to 5 only.
TEST_F(CardCommandTest, ADeckIsWrittenOnlyWithItsFullSlotCount) {
  // One slot too few, the right number and one too many, around the count of five.
  const std::vector<std::int32_t> four = {1, 2, 3, 4}, five = {1, 2, 3, 4, 5},
                                  six = {1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(DeckObject("deckId", 1, "stampId", four, 5));
  EXPECT_FALSE(DeckObject("deckId", 1, "stampId", six, 5));
  const auto deck = DeckObject("cyalumeDeckId", 2, "cyalumeId", five, 5);
  // Stops the test here if the deck is missing, because the next check dereferences it.
  ASSERT_TRUE(deck);
  // The id comes first and the slots are numbered from 1, not 0.
  EXPECT_EQ(boost::json::serialize(*deck),
            R"({"cyalumeDeckId":2,"cyalumeId1":1,"cyalumeId2":2,"cyalumeId3":3,)"
            R"("cyalumeId4":4,"cyalumeId5":5})");
}

// The ids of a list in order, or "none" without a list.
template <class List, class Field>
std::string Ids(const std::shared_ptr<List>& list, Field field) {
  // Telling a null list from an empty one matters here: "none" stands for a key that was missing
  // or null, "[]" for a value that was there but gave no entries.
  if (!list) return "none";
  std::string text = "[";
  for (const auto& record : *list) {
    // A size above 1 means that something follows the opening bracket. For the ids 4 and 6 the
    // text grows from "[" to "[4" and then to "[4,6".
    if (text.size() > 1) text += ",";
    // std::invoke lets a pointer to a data member serve as the field, so one helper reads ids of
    // different record types.
    text += std::to_string(std::invoke(field, *record));
  }
  return text + "]";
}

// The user state's draw fields, told as one line.
std::string DrawState() {
  // GameData is one shared instance, so this line shows whatever the last draw or SeedDrawState
  // left there.
  const app::GameData& data = app::GameData::Instance();
  std::string prizes;
  for (const auto& prize : data.gacha_winPrizeList) {
    // A new prize gets an "n" after its id: prize 101 marked new and prize 102 not marked give
    // "101n,102,". The comma after the last prize is part of the expected texts.
    prizes += std::to_string(prize->prizeId) + (prize->isNew ? "n" : "") + ",";
  }
  std::string omake;
  for (const auto& reward : data.gacha_omakeList) omake += reward->description + ",";
  return "type=" + std::to_string(data.gacha_prizeType) + " prizes=" + prizes +
         " kirameki=" + std::to_string(data.getKiramekiPt) + " omake=" + omake +
         " levelUps=" + Ids(data._cardLevelUpInfoList, &app::cardLevelUpInfo::cardId) +
         " goods=" + Ids(data._supportGoodsInfoList, &app::supportGoodsInfo::goodsId) +
         " evolutions=" +
         Ids(data._supportGoodsEvolutionInfoList, &app::supportGoodsEvolutionInfo::goodsId) +
         " over=" + std::to_string(data.overEvolvedKiramekiPt);
}

// A user state left by an earlier draw.
void SeedDrawState() {
  // Gives the draw fields values that the scripted answers do not contain, so a field that a draw
  // failed to replace is easy to spot.
  app::GameData& data = app::GameData::Instance();
  data.gacha_prizeType = 9;
  auto prize = std::make_shared<app::winPrize>();
  prize->prizeId = 999;
  data.gacha_winPrizeList = {prize};
  data.getKiramekiPt = 99;
  auto reward = std::make_shared<app::GachaReward>();
  reward->description = "old";
  data.gacha_omakeList = {reward};
  data._cardLevelUpInfoList = std::make_shared<app::cardLevelUpInfoList>();
  auto levelUp = std::make_shared<app::cardLevelUpInfo>();
  levelUp->cardId = 998;
  data._cardLevelUpInfoList->Add(levelUp);
  // The goods list is empty and the evolution list null, so kOldDraw shows both "[]" and "none".
  // After a successful draw neither may be null any longer.
  data._supportGoodsInfoList = std::make_shared<app::supportGoodsInfoList>();
  data._supportGoodsEvolutionInfoList = nullptr;
  data.overEvolvedKiramekiPt = 97;
}

// Must match the values of SeedDrawState; it is what an unsuccessful draw has to leave behind.
constexpr const char* kOldDraw =
    "type=9 prizes=999, kirameki=99 omake=old, levelUps=[998] goods=[] evolutions=none over=97";
// What a successful draw without readable keys leaves: zeros and lists that are empty but never
// "none".
constexpr const char* kEmptyDraw =
    "type=0 prizes= kirameki=0 omake= levelUps=[] goods=[] evolutions=[] over=0";

std::string Describe(const api::Protocol& protocol) {
  // A draw reports into the user state only.
  if (dynamic_cast<const api::gacha*>(&protocol)) return DrawState();
  // The remaining answers are read from the fields of the protocol object itself. The casts find
  // its type, and a type without a branch ends as "?", so a new answer case needs a branch here.
  if (auto* p = dynamic_cast<const api::getGachaInfo*>(&protocol)) {
    return "tickets=" + std::to_string(p->cardGachaTicketCnt) +
           " member=" + std::to_string(p->memberId) + " remain=" + std::to_string(p->remainCnt) +
           " groups=" + Ids(p->mstGachaGroupList, &app::mstGachaGroup::gachaGroupId);
  }
  if (auto* p = dynamic_cast<const api::getIdolCardList*>(&protocol)) {
    // Level, points and maximum as in "3/40/100", or "none" when no whole record was read.
    const std::string intimacy = p->intimacy ? std::to_string(p->intimacy->level) + "/" +
                                                   std::to_string(p->intimacy->exp) + "/" +
                                                   std::to_string(p->intimacy->maxExp)
                                             : "none";
    return "intimacy=" + intimacy +
           " cards=" + Ids(p->userIdolCardList, &app::userIdolCard::cardSerialNo);
  }
  if (auto* p = dynamic_cast<const api::getIdolMovieUrl*>(&protocol)) {
    return "url=" + p->movieUrl;
  }
  if (auto* p = dynamic_cast<const api::getCollectionInfoList*>(&protocol)) {
    return "members=" + Ids(p->userCollectionList, &app::userCollection::memberId) +
           " archive=" + std::to_string(p->archiveCardCnt);
  }
  if (auto* p = dynamic_cast<const api::getAutoSelectDeckList*>(&protocol)) {
    // Uses the 64-bit serial of the SEC slot, so the answer 1099511627779 also checks that
    // proposals keep their full width.
    return "decks=" + Ids(p->autoIdolCardDeckList, &app::autoIdolCardDeck::cardSerialNoSEC) +
           " cards=" + Ids(p->autoIdolCardList, &app::userIdolCard::cardId) +
           " level=" + std::to_string(p->intimacyLevel);
  }
  if (auto* p = dynamic_cast<const api::getExchangeInfo*>(&protocol)) {
    return "events=" + Ids(p->mstExchangeList, &app::mstExchange::eventId);
  }
  return "?";
}

// Feeds each page complete, missing, null and wrongly typed keys and compares the result code
// together with the text from Describe. The same kind of bad value can have different outcomes: a
// text for "remainCnt" fails the gacha info, while a text for "prizeType" in a draw becomes 0 and
// the draw succeeds.
TEST_F(CardCommandTest, AnswersReadTheirKeysWithNullAsMissing) {
  // `described` is compared for failed answers too, where it shows the fields still at their
  // defaults or, for a draw, the seeded state.
  struct Case {
    const char* name;
    const char* page;
    Send send;
    const char* answer;
    R result;
    const char* described;
  };
  // The arguments of these senders do not matter to the cases, because the answer is scripted by
  // page.
  const Send gachaInfo = [](auto& c, auto cb) { return c.GetGachaInfo(1, cb); };
  const Send cardList = [](auto& c, auto cb) { return c.GetIdolCardList(1, cb); };
  const Send movie = [](auto& c, auto cb) { return c.GetIdolMovieUrl(1, cb); };
  const Send collection = [](auto& c, auto cb) { return c.GetCollectionInfoList(cb); };
  const Send autoDeck = [](auto& c, auto cb) { return c.GetAutoSelectDeckList(1, 1, cb); };
  const Send exchange = [](auto& c, auto cb) { return c.GetExchangeInfo(cb); };
  const Send draw = [](auto& c, auto cb) { return c.Gacha(2, 0, cb); };
  // In the draw with broken elements, null and a text id both become prizes with id 0, so three
  // elements give "0,0,4," and no prize drops out. In the case of another kind, 1e99 does not fit
  // a 32-bit integer and reads as 0. An answer of "masterDataInfo":{} gives "[]", whereas null
  // gives "none".
  const Case cases[] = {
      {"a full draw", "gacha", draw,
       R"({"resultCode":0,"prizeType":1,"winPrizeList":[{"prizeId":101,"isNew":true},)"
       R"({"prizeId":102}],"getKiramekiPt":30,"omakeList":[{"description":"bonus"}],)"
       R"("cardLevelUpInfoList":[{"cardId":101}],"supportGoodsInfoList":[{"goodsId":7}],)"
       R"("supportGoodsEvolutionInfoList":[{"goodsId":8}],"overEvolvedKiramekiPt":5})",
       R::SUCCESS,
       "type=1 prizes=101n,102, kirameki=30 omake=bonus, levelUps=[101] goods=[7] "
       "evolutions=[8] over=5"},
      {"draw keys missing", "gacha", draw, R"({"resultCode":0})", R::SUCCESS, kEmptyDraw},
      {"draw keys null", "gacha", draw,
       R"({"prizeType":null,"winPrizeList":null,"getKiramekiPt":null,"omakeList":null,)"
       R"("cardLevelUpInfoList":null,"supportGoodsInfoList":null,)"
       R"("supportGoodsEvolutionInfoList":null,"overEvolvedKiramekiPt":null})",
       R::SUCCESS, kEmptyDraw},
      // The draw is made: what cannot be read is left at its default, never a failure.
      {"draw keys of another kind", "gacha", draw,
       R"({"prizeType":"card","winPrizeList":{},"getKiramekiPt":[],"omakeList":3,)"
       R"("cardLevelUpInfoList":"x","supportGoodsInfoList":true,)"
       R"("supportGoodsEvolutionInfoList":{},"overEvolvedKiramekiPt":1e99})",
       R::SUCCESS, kEmptyDraw},
      // Every element counts, even one that does not read.
      {"draw broken elements", "gacha", draw,
       R"({"prizeType":3,"winPrizeList":[null,{"prizeId":"x"},{"prizeId":4}]})", R::SUCCESS,
       "type=3 prizes=0,0,4, kirameki=0 omake= levelUps=[] goods=[] evolutions=[] "
       "over=0"},
      {"draw a failed answer", "gacha", draw,
       R"({"resultType":1,"prizeType":1,"winPrizeList":[{"prizeId":101}],"getKiramekiPt":30})",
       R::API_FIALED, kOldDraw},
      {"draw a failed common answer", "gacha", draw, R"({"resultCode":"zero","prizeType":1})",
       R::API_FIALED, kOldDraw},
      {"gacha groups inside masterDataInfo", "getGachaInfo", gachaInfo,
       R"({"cardGachaTicketCnt":3,"memberId":12,"remainCnt":1,"masterDataInfo":)"
       R"({"mstGachaGroupList":[{"gachaGroupId":4},{"gachaGroupId":6}]}})",
       R::SUCCESS, "tickets=3 member=12 remain=1 groups=[4,6]"},
      {"masterDataInfo is the array", "getGachaInfo", gachaInfo,
       R"({"masterDataInfo":[{"gachaGroupId":8}]})", R::SUCCESS,
       "tickets=0 member=0 remain=0 groups=[8]"},
      {"masterDataInfo without the list", "getGachaInfo", gachaInfo,
       R"({"remainCnt":2,"masterDataInfo":{"mstGachaList":[]}})", R::SUCCESS,
       "tickets=0 member=0 remain=2 groups=[]"},
      {"group list not an array", "getGachaInfo", gachaInfo,
       R"({"masterDataInfo":{"mstGachaGroupList":7}})", R::SUCCESS,
       "tickets=0 member=0 remain=0 groups=[]"},
      {"gacha info keys null", "getGachaInfo", gachaInfo,
       R"({"cardGachaTicketCnt":null,"memberId":null,"remainCnt":null,"masterDataInfo":null})",
       R::SUCCESS, "tickets=0 member=0 remain=0 groups=none"},
      {"a count of another kind", "getGachaInfo", gachaInfo, R"({"remainCnt":"two"})",
       R::API_FIALED, "tickets=0 member=0 remain=0 groups=none"},
      {"a failed answer is not read", "getGachaInfo", gachaInfo,
       R"({"resultType":1,"cardGachaTicketCnt":3,"masterDataInfo":[{"gachaGroupId":8}]})",
       R::API_FIALED, "tickets=0 member=0 remain=0 groups=none"},
      {"cards and intimacy", "getIdolCardList", cardList,
       R"({"intimacy":{"level":3,"exp":40,"maxExp":100},)"
       R"("userIdolCardList":[{"cardSerialNo":5},{"cardSerialNo":0}]})",
       R::SUCCESS, "intimacy=3/40/100 cards=[5,0]"},
      {"cards keys null", "getIdolCardList", cardList,
       R"({"intimacy":null,"userIdolCardList":null})", R::SUCCESS, "intimacy=none cards=none"},
      {"intimacy not read whole, cards not an array", "getIdolCardList", cardList,
       R"({"intimacy":{"level":"high"},"userIdolCardList":{}})", R::SUCCESS,
       "intimacy=none cards=[]"},
      {"movie address", "getIdolMovieUrl", movie, R"({"movieUrl":"https://m.example/1.mp4"})",
       R::SUCCESS, "url=https://m.example/1.mp4"},
      {"movie address null", "getIdolMovieUrl", movie, R"({"movieUrl":null})", R::SUCCESS, "url="},
      {"collection", "getCollectionInfoList", collection,
       R"({"userCollectionList":[{"memberId":2},{"memberId":5}],"archiveCardCnt":4})", R::SUCCESS,
       "members=[2,5] archive=4"},
      {"collection keys missing", "getCollectionInfoList", collection, "{}", R::SUCCESS,
       "members=none archive=0"},
      {"collection keys null", "getCollectionInfoList", collection,
       R"({"userCollectionList":null,"archiveCardCnt":null})", R::SUCCESS,
       "members=none archive=0"},
      {"automatic proposals", "getAutoSelectDeckList", autoDeck,
       R"({"userIdolCardDeckList":[{"cardSerialNoSEC":1099511627779}],)"
       R"("userIdolCardList":[{"cardId":31}],"intimacyLevel":6})",
       R::SUCCESS, "decks=[1099511627779] cards=[31] level=6"},
      {"automatic proposals null", "getAutoSelectDeckList", autoDeck,
       R"({"userIdolCardDeckList":null,"userIdolCardList":null,"intimacyLevel":null})", R::SUCCESS,
       "decks=none cards=none level=0"},
      {"exchange events", "getExchangeInfo", exchange,
       R"({"masterDataInfo":{"mstExchangeList":[{"eventId":21}]}})", R::SUCCESS, "events=[21]"},
      {"exchange without the list", "getExchangeInfo", exchange, R"({"masterDataInfo":{}})",
       R::SUCCESS, "events=[]"},
      {"exchange info null", "getExchangeInfo", exchange, R"({"masterDataInfo":null})", R::SUCCESS,
       "events=none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded anew for each case, since a successful draw before it has overwritten the shared
    // state.
    SeedDrawState();
    Answer(c.page, c.answer);
    // The checks below need an outcome, so a refused send ends the test instead of going on.
    ASSERT_TRUE(c.send(*client_, Record()));
    const auto outcome = Run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, c.result);
    // Read from the protocol that comes with the outcome, after its Parse has run.
    EXPECT_EQ(Describe(*outcome->protocol), c.described);
  }
}

}  // namespace
}  // namespace dobon::testing
