/*
 * Pins down the JSON reading rules with a small record and a named list of it. Parse hands back
 * both the record and its parse answer, so a test can check a failure and the fields it left
 * behind separately. Single records and nested arrays come first; the list tests then cover where
 * the array is taken from, what survives a rejected input and how records are found.
 */
#include "app/json_based.h"

#include <gtest/gtest.h>

#include "app/json_based_list.h"

namespace dobon::app {
namespace {

struct Sample : IJsonBasedObject {
  std::int32_t id = 0;
  std::int64_t big = 0;
  float ratio = 0;
  bool flag = false;
  std::string text;
  std::optional<std::string> note;
  std::array<std::int32_t, 3> slots{};
  bool ParseJSON(const json::value& jo) override {
    // Keys are read in this order whatever their order in the JSON, and the failure cases below
    // depend on it. The body returns nothing, so the answer is true unless a read throws.
    return ParseRecord(jo, [&](const JsonReader& r) {
      r("id", id);
      r("big", big);
      r("ratio", ratio);
      r("flag", flag);
      r("text", text);
      r("note", note);
      r.Slots("slot", slots);
    });
  }
};

struct SampleList : NamedList<Sample, "sampleList"> {
  Ptr FindById(std::int32_t id) const { return FindBy(&Sample::id, id); }
};

// Malformed text makes json::parse throw, so a typing error in a test's JSON can't pass for a
// record that answered false.
Sample Parse(std::string_view text, bool* ok = nullptr) {
  Sample s;
  bool result = s.ParseJSON(json::parse(text));
  if (ok) *ok = result;
  return s;
}

TEST(JsonReaderTest, MissingAndNullGiveDefaults) {
  for (const char* text : {R"({})",
                           R"({"id":null,"big":null,"ratio":null,"flag":null,"text":null,
                               "note":null,"slot1":null})"}) {
    // Starts as the opposite of the expected answer, so a flag that was never written fails the
    // check.
    bool ok = false;
    Sample s = Parse(text, &ok);
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.big, 0);
    EXPECT_EQ(s.ratio, 0);
    EXPECT_FALSE(s.flag);
    EXPECT_EQ(s.text, "");
    EXPECT_FALSE(s.note.has_value());
    EXPECT_EQ(s.slots, (std::array<std::int32_t, 3>{}));
  }
}

TEST(JsonReaderTest, NumbersConvertLikeTheReaderDoes) {
  // The value of big is 2^53 + 1, which a double can't hold, so it proves that integers are read
  // without passing through one.
  Sample s = Parse(R"({"id":12.9,"big":9007199254740993,"ratio":3,"flag":1,"text":12.75,
                       "note":"x","slot1":4,"slot3":-2.5,"slot4":9})");
  EXPECT_EQ(s.id, 12);  // cut towards zero
  EXPECT_EQ(s.big, 9007199254740993);
  EXPECT_FLOAT_EQ(s.ratio, 3);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.text, "12.75");
  EXPECT_EQ(s.note, "x");
  EXPECT_EQ(s.slots, (std::array<std::int32_t, 3>{4, 0, -2}));  // slot4 is beyond the slots
}

TEST(JsonReaderTest, AWrongValueEndsTheParseKeepingWhatWasRead) {
  struct Case {
    const char* text;
    std::int32_t id;
    std::int64_t big;
  };
  // The numbers are what id and big hold once the parse has stopped. With "big":"7" the id 5 is
  // already stored, while big stays 0 and text is never reached; 2147483648 fails at id itself, so
  // both stay 0.
  const Case cases[] = {
      {R"({"id":5,"big":"7","text":"t"})", 5, 0},
      {R"({"id":5,"big":[1]})", 5, 0},
      {R"({"id":5,"big":7,"ratio":"x"})", 5, 7},
      {R"({"id":2147483648})", 0, 0},
      {R"({"id":-2147483649})", 0, 0},
      {R"({"id":5,"big":18446744073709551615})", 5, 0},
      {R"({"id":1e300})", 0, 0},
      {R"({"id":5,"flag":"yes"})", 5, 0},
      {R"({"id":5,"text":{"a":1}})", 5, 0},
      // Numbers that are not finite, or beyond what the field holds.
      {R"({"id":5,"big":7,"ratio":1e999})", 5, 7},
      {R"({"id":5,"big":7,"ratio":-1e39})", 5, 7},
      {R"({"id":5,"big":7,"flag":1e999})", 5, 7},
      {R"({"id":5,"big":7,"text":-1e999})", 5, 7},
      {R"({"id":5,"big":1e999})", 5, 0},
  };
  for (const Case& c : cases) {
    bool ok = true;
    Sample s = Parse(c.text, &ok);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(s.id, c.id) << c.text;
    EXPECT_EQ(s.big, c.big) << c.text;
    // Holds in each case because ratio is either absent or the value that fails, and a failed read
    // assigns nothing.
    EXPECT_EQ(s.ratio, 0) << c.text;
    EXPECT_EQ(s.text, "") << c.text;
  }
}

TEST(JsonReaderTest, ANonObjectIsNotARecord) {
  for (const char* text : {"null", "3", R"("a")", "[1]"}) {
    bool ok = true;
    Parse(text, &ok);
    EXPECT_FALSE(ok) << text;
  }
}

TEST(JsonReaderTest, NestedElementsStopAtTheFirstFailure) {
  std::vector<Sample> out;
  // The second element fails, so the first stays and the third is never tried.
  EXPECT_FALSE(ReadElements(json::parse(R"([{"id":1},{"id":"x"},{"id":3}])"), out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, 1);
  // ReadElements appends, so the earlier record has to go before the next check for an empty
  // result.
  out.clear();
  EXPECT_FALSE(ReadElements(json::parse(R"({"id":1})"), out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(ReadElements(json::parse("[]"), out));
}

TEST(JSonBasedListTest, TakesTheArrayItselfOrUnderItsName) {
  SampleList list;
  EXPECT_EQ(list.Name(), "sampleList");
  ASSERT_TRUE(list.ParseJSON(json::parse(R"([{"id":1},{"id":2}])")));
  EXPECT_EQ(list.size(), 2u);
  // A second parse replaces the records instead of adding to them, so the size drops from 2 to 1.
  ASSERT_TRUE(list.ParseJSON(json::parse(R"({"sampleList":[{"id":7}],"other":1})")));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->id, 7);
  ASSERT_TRUE(list.joList());
  // Only the array is kept; the object around it and its other keys are not.
  EXPECT_EQ(json::serialize(*list.joList()), R"([{"id":7}])");
}

TEST(JSonBasedListTest, ANonArrayLeavesTheListAsItWas) {
  SampleList list;
  ASSERT_TRUE(list.ParseJSON(json::parse(R"([{"id":1}])")));
  // {"id":2} lacks the list's name, so the object itself is taken and refused; under "sampleList",
  // null is found as a member and refused as a non-array.
  for (const char* text :
       {R"({"sampleList":{"id":2}})", R"({"sampleList":null})", R"({"id":2})", "5", "null"}) {
    EXPECT_FALSE(list.ParseJSON(json::parse(text))) << text;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->id, 1);
    EXPECT_EQ(json::serialize(*list.joList()), R"([{"id":1}])");
  }
  // A bare nullptr picks the pointer overload, as that conversion ranks above building a JSON null
  // from it.
  EXPECT_FALSE(list.ParseJSON(nullptr));
}

TEST(JSonBasedListTest, EveryElementBecomesARecordWhateverItsParseAnswers) {
  SampleList list;
  // 5 and null are not objects, yet each leaves a default record, so positions in the list still
  // match the JSON array.
  ASSERT_TRUE(list.ParseJSON(json::parse(R"([{"id":1}, 5, null, {"id":4,"big":"x"}])")));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1]->id, 0);
  EXPECT_EQ(list[2]->id, 0);
  EXPECT_EQ(list[3]->id, 4);  // read before the failure
}

TEST(JSonBasedListTest, FindAndPositionAnswerTheFirstMatchOrNone) {
  SampleList list;
  ASSERT_TRUE(list.ParseJSON(json::parse(R"([{"id":3,"text":"a"},{"id":3,"text":"b"}])")));
  ASSERT_TRUE(list.FindById(3));
  // Both records have id 3; the search goes in list order and stops at "a".
  EXPECT_EQ(list.FindById(3)->text, "a");
  EXPECT_EQ(list.FindById(4), nullptr);
  EXPECT_EQ(list.At(1)->text, "b");
  EXPECT_EQ(list.At(2), nullptr);
  // The position is signed, so -1 is refused before it could turn into a huge index.
  EXPECT_EQ(list.At(-1), nullptr);
}

}  // namespace
}  // namespace dobon::app
