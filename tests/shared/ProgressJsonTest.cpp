// The progress JSON rules the game and the cloud service share.

#include "shared/ProgressJson.h"

#include <gtest/gtest.h>

#include "shared/JsonDepth.h"
#include "shared/ProgressTexts.h"

namespace rc::shared {
namespace {

// One table row per turn; the row's name goes into the trace because a failure inside the loop
// would otherwise not tell which text caused it.
TEST(ProgressJson, AcceptsWholeSnapshotsInRangeAndRefusesTheRestSayingWhy) {
  for (const test::ProgressText& c : test::progressTexts()) {
    SCOPED_TRACE(c.what);
    const ProgressCheck check = checkProgressJson(c.text);
    if (c.refusal.empty()) {
      EXPECT_TRUE(check.ok()) << check.error;
      EXPECT_EQ(check.json.size(), kProgressMembers.size());
    } else {
      EXPECT_FALSE(check.ok());
      EXPECT_NE(check.error.find(c.refusal), std::string::npos) << check.error;
      EXPECT_TRUE(check.json.is_null());
    }
  }
}

TEST(ProgressJson, TheCheckedObjectKeepsTheMembersInTheTablesOrder) {
  const ProgressCheck check = checkProgressJson(test::newPlayerSnapshot().dump());
  ASSERT_TRUE(check.ok()) << check.error;
  std::size_t i = 0;
  // The index stays inside the table because an accepted object has exactly as many members as the
  // table.
  for (const auto& item : check.json.items()) EXPECT_EQ(item.key(), kProgressMembers[i++].name);
}

// In the third text the escaped quote does not end the string, so only the outer brace counts. The
// second argument caps the count: 100000 brackets give 10. Closers without an opener stay at 0, so
// "]]]{" gives 1.
TEST(JsonDepth, CountsBracketsOutsideStringsOnly) {
  EXPECT_EQ(jsonNestingDepth("1"), 0u);
  EXPECT_EQ(jsonNestingDepth(R"({"a":[{"b":[]}]})"), 4u);
  EXPECT_EQ(jsonNestingDepth(R"({"a":"[[[[\"[[["})"), 1u);
  EXPECT_EQ(jsonNestingDepth(std::string(100000, '['), 10), 10u);
  EXPECT_EQ(jsonNestingDepth("]]]{"), 1u);
}

}  // namespace
}  // namespace rc::shared
