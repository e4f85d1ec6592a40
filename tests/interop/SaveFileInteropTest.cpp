/*
 * Holds the C++ encoding of saved progress against the .NET peer in both directions. A Record
 * becomes a ProgressData, which goes to the peer as command line arguments. The file the peer
 * writes must match our encoding byte for byte and decode to equal data, and our own file must
 * make the peer print the text that peerText predicts. The other tests cover null lists, null
 * entries and lists restored with a chosen capacity and version. Files go into a folder named
 * after the process, made before a test and removed after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "interop/DotNetPeer.h"
#include "platform/compat/BitCast.h"
#include "platform/storage/AtomicFile.h"
#include "progress/ProgressBinary.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// One record, built the same way on both sides: scalar members set, lists filled by adding.
struct Record {
  const char* name;
  std::vector<std::int32_t> ids;
  std::vector<std::int32_t> skins;
  std::int32_t activeSkinId = 1;
  float maxScore = 0;
  std::int32_t coins = 0;
  bool scalarsSet = false;  // every other member non-zero too
};

// Fills the lists one add at a time, because capacity and version depend on how a list was filled
// and both are compared with the peer.
ProgressData build(const Record& r) {
  ProgressData data;
  data.maxScore = r.maxScore;
  data.coins = r.coins;
  data.activeSkinId = r.activeSkinId;
  // Stays 1 for records without scalarsSet; the block below replaces it with 5.
  data.graphicQuality = 1;
  for (std::int32_t id : r.ids) data.ids.add(id);
  for (std::int32_t id : r.skins) data.boughtSkins.add({id});
  if (r.scalarsSet) {
    data.nextNoDuplicates = 2;
    data.duplicatesInRow = -3;
    data.longetivityIndex = 2147483647;
    data.muteMusic = true;
    data.muteSfx = true;
    data.graphicQuality = 5;
    // Three different values, so that counters swapped on one side would show up in the
    // comparison.
    data.games_since_reward_ad_1 = 1;
    data.games_since_reward_ad_2 = 2;
    data.games_since_reward_ad_3 = 3;
  }
  return data;
}

// Puts commas but no spaces between the values, so a list stays one command line argument: {1, 4,
// 4} gives 1,4,4 and an empty list gives empty text.
std::string joined(const std::vector<std::int32_t>& values) {
  std::string text;
  for (std::int32_t v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text;
}

// Prints capacity and version after the items, so equal text means the list's inner state agrees
// too, as in [1,2] capacity=16 version=41.
template <class List, class Text>
std::string listText(const List& list, Text text) {
  std::string items;
  for (const auto& item : list) items += (items.empty() ? "" : ",") + text(item);
  return "[" + items + "] capacity=" + std::to_string(list.capacity()) +
         " version=" + std::to_string(list.version());
}

// The peer's "read" output for `data`.
std::string peerText(const ProgressData& d) {
  // The score is printed as the integer with the same 32 bits, which keeps decimal rounding out of
  // the comparison: 42.5 gives 1110048768, and -0.0 differs from 0.
  std::ostringstream out;
  out << "maxScoreBits=" << bitCast<std::int32_t>(d.maxScore) << "\n"
      << "coins=" << d.coins << "\n"
      << "ids=" << listText(d.ids, [](std::int32_t v) { return std::to_string(v); }) << "\n"
      << "activeSkinId=" << d.activeSkinId << "\n"
      << "boughtSkins=" << listText(d.boughtSkins, [](const BoughtSkins& s) { return std::to_string(s.id); })
      << "\n"
      << "nextNoDuplicates=" << d.nextNoDuplicates << "\n"
      << "duplicatesInRow=" << d.duplicatesInRow << "\n"
      << "longetivityIndex=" << d.longetivityIndex << "\n"
      << "muteMusic=" << (d.muteMusic ? "true" : "false") << "\n"
      << "muteSfx=" << (d.muteSfx ? "true" : "false") << "\n"
      << "graphicQuality=" << d.graphicQuality << "\n"
      << "games_since_reward_ad_1=" << d.games_since_reward_ad_1 << "\n"
      << "games_since_reward_ad_2=" << d.games_since_reward_ad_2 << "\n"
      << "games_since_reward_ad_3=" << d.games_since_reward_ad_3 << "\n";
  return out.str();
}

// The peer's "write" arguments for `data`.
std::string peerArguments(const ProgressData& d) {
  std::vector<std::int32_t> ids(d.ids.begin(), d.ids.end());
  std::vector<std::int32_t> skins;
  for (const BoughtSkins& s : d.boughtSkins) skins.push_back(s.id);
  std::ostringstream out;
  // The shell splits the command at the spaces, so no value may contain one. Capacity and version
  // are not sent; the peer has to arrive at them by filling its own lists.
  out << "maxScoreBits=" << bitCast<std::int32_t>(d.maxScore) << " coins=" << d.coins
      << " ids=" << joined(ids) << " activeSkinId=" << d.activeSkinId << " boughtSkins=" << joined(skins)
      << " nextNoDuplicates=" << d.nextNoDuplicates << " duplicatesInRow=" << d.duplicatesInRow
      << " longetivityIndex=" << d.longetivityIndex << " muteMusic=" << (d.muteMusic ? "true" : "false")
      << " muteSfx=" << (d.muteSfx ? "true" : "false") << " graphicQuality=" << d.graphicQuality
      << " games_since_reward_ad_1=" << d.games_since_reward_ad_1
      << " games_since_reward_ad_2=" << d.games_since_reward_ad_2
      << " games_since_reward_ad_3=" << d.games_since_reward_ad_3;
  return out.str();
}

// Gives n values that cycle through 1 to 6 and then 0, not 1 to n: nine of them are 1, 2, 3, 4, 5,
// 6, 0, 1, 2.
std::vector<std::int32_t> oneTo(int n) {
  std::vector<std::int32_t> values;
  for (int i = 1; i <= n; ++i) values.push_back(i % 7);
  return values;
}

// The list sizes decide how many unused slots follow the items: 300 in 512 leave 212, a count that
// fits in a byte, while 600 in 1024 leave 424, which does not. Coins reach both ends of the 32-bit
// range; the lower end is written as a subtraction because 2147483648 does not fit an int.
const Record kRecords[] = {
    {"new player", {}, {1}},
    {"duplicates kept", {}, {1, 4, 4}, 4, 12, 650},
    {"empty owned list", {}, {}, 3},
    {"five skins, capacity 8", {}, {1, 2, 3, 4, 5}, 2, 42.5f, 1234},
    {"capacity 16 and ids filled", {9, -1, 7, 8, 2}, oneTo(9), 6, 0.1f, -5, true},
    {"capacity 512: ObjectNullMultiple256", {}, oneTo(300), 1, 3e38f, 2147483647},
    {"capacity 1024: ObjectNullMultiple", {1}, oneTo(600), 1, -0.0f, -2147483647 - 1, true},
};

class SaveFileInterop : public testing::Test {
 protected:
  void SetUp() override {
    // A missing peer fails the test instead of skipping it, and a fatal failure here keeps the
    // test body from running.
    const std::string missing = test::peerMissing();
    ASSERT_TRUE(missing.empty()) << missing;
    // The process id keeps test processes that run at the same time out of each other's files.
    folder_ = fs::path(testing::TempDir()) / ("rc_interop_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string file(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(SaveFileInterop, OurBytesEqualTheDotNetSerialisersAndReadBackOnBothSides) {
  for (const Record& record : kRecords) {
    SCOPED_TRACE(record.name);
    const ProgressData data = build(record);
    const std::string theirs = file("theirs.bin");
    // runPeer waits for the process to end, so the file is finished before it is read below.
    const test::PeerRun write = test::runPeer("write " + theirs + " " + peerArguments(data));
    ASSERT_EQ(write.exitCode, 0) << write.output;
    const Result<std::string> theirBytes = readFile(theirs);
    ASSERT_TRUE(theirBytes) << theirBytes.error();

    const std::string ours = encodeProgress(data);
    EXPECT_EQ(ours, theirBytes.value());

    const Result<ProgressData> decoded = decodeProgress(theirBytes.value());
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), data);

    ASSERT_TRUE(writeFileAtomic(file("ours.bin"), ours));
    const test::PeerRun read = test::runPeer("read " + file("ours.bin"));
    // Checked first, because after a failed run the output would hold an error message instead of
    // the record.
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output, peerText(data));
  }
}

TEST_F(SaveFileInterop, NullListsFromTheDotNetSideReadAsEmptyLists) {
  const test::PeerRun write =
      test::runPeer("write " + file("null.bin") + " coins=9 idsNull=1 boughtSkinsNull=1");
  ASSERT_EQ(write.exitCode, 0) << write.output;
  const Result<ProgressData> decoded = decodeProgress(readFile(file("null.bin")).value_or(""));
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(decoded.value().coins, 9);
  EXPECT_TRUE(decoded.value().ids.empty());
  EXPECT_TRUE(decoded.value().boughtSkins.empty());
}

TEST_F(SaveFileInterop, NullEntriesOfADotNetSkinListAreDroppedAndTheRestKept) {
  // Nulls stand at the start, between the entries and at the end; 1 and 4 must remain in that
  // order.
  const test::PeerRun write =
      test::runPeer("write " + file("holes.bin") + " coins=9 activeSkinId=4 boughtSkins=null,1,null,4,null");
  ASSERT_EQ(write.exitCode, 0) << write.output;
  const Result<ProgressData> decoded = decodeProgress(readFile(file("holes.bin")).value_or(""));
  ASSERT_TRUE(decoded) << decoded.error();
  std::vector<std::int32_t> owned;
  for (const BoughtSkins& skin : decoded.value().boughtSkins) owned.push_back(skin.id);
  EXPECT_EQ(owned, (std::vector<std::int32_t>{1, 4}));
  EXPECT_EQ(decoded.value().coins, 9);
  EXPECT_EQ(decoded.value().activeSkinId, 4);
}

TEST_F(SaveFileInterop, TheDotNetSideReadsAListRestoredWithItsCapacityAndVersion) {
  // A list read from a file keeps the capacity and change counter it had there.
  ProgressData data;
  // Two items with room for 16 and a counter of 41 is a state that two plain adds would not
  // produce, so the peer can report these numbers only by reading them from the file.
  data.boughtSkins = SavedList<BoughtSkins>::restore({{1}, {2}}, 16, 41);
  data.ids = SavedList<std::int32_t>::restore({}, 4, 6);
  ASSERT_TRUE(writeFileAtomic(file("restored.bin"), encodeProgress(data)));
  const test::PeerRun read = test::runPeer("read " + file("restored.bin"));
  ASSERT_EQ(read.exitCode, 0) << read.output;
  EXPECT_EQ(read.output, peerText(data));
}

}  // namespace
}  // namespace rc
