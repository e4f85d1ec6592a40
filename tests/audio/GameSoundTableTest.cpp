/*
 * Checks that the table built from the sound set has an entry for each listed name, using the
 * set's own clip, with music and effects told apart by the "music_" prefix.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/GameSoundTable.h"
#include "audio/GameSounds.h"
#include "platform/audio/synth/SoundSet.h"

namespace rc {
namespace {

TEST(GameSoundTable, HasAClipForEveryNameTheGamePlaysWithTheTracksInTheMusicGroup) {
  SoundSet set(synth::gameSoundRecipes());
  const std::vector<Sound> table = gameSoundTable(set);
  const char* played[] = {"release",    "coin_1",    "newhighscore", "bad_1",      "special_7", "click_1",
                          "click_2",    "click_bad", "chest_1",      "firework_2", "win_1",     "win_2",
                          "transition", "music_1",   "music_2",      "music_3",    "music_4"};
  for (const char* name : played) {
    auto entry = std::find_if(table.begin(), table.end(), [&](const Sound& s) { return s.name == name; });
    ASSERT_NE(entry, table.end()) << name;
    EXPECT_EQ(entry->clip, set.clip(name)) << name;
    bool music = std::string_view(name).starts_with("music_");
    EXPECT_EQ(entry->mixerGroup, music ? AudioGroup::Music : AudioGroup::Sfx) << name;
    // Music has to keep its exact pitch, while effects vary by a tenth of theirs.
    EXPECT_EQ(entry->pitchVariance, music ? 0.0f : 0.1f) << name;
  }
  // All 17 names were found above, so an equal size rules out extra or duplicate entries.
  EXPECT_EQ(table.size(), std::size(played));
}

}  // namespace
}  // namespace rc
