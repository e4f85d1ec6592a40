/*
 * Follows the mute flags from the buttons and the AudioManager to the mixer levels, the labels and
 * the save file. A toggle changes the flag in the progress store, sets the group's level and
 * saves; a label shows the flag and is brought up to date as frames run. The tests therefore
 * advance a frame before reading a label but can read the mixer straight after a toggle. The last
 * test covers the plain click sound.
 */
#include <gtest/gtest.h>

#include "audio/AudioScene.h"
#include "audio/justClick.h"
#include "audio/muteMusicTxt.h"
#include "audio/muteSfxTxt.h"

namespace rc {
namespace {

using test::AudioGame;
using test::Session;

TEST_F(AudioGame, TheSavedMusicMuteSilencesTheMusicFromTheFirstFrameAfterARestart) {
  {
    // The inner block ends the first session before the second is built. The fixture's data folder
    // outlives both, so the mute is carried over by the save file.
    Session first;
    first.createStore();
    first.createManager();
    auto [button, label] = first.createButton<muteMusicTxt>("MuteMusic");
    first.run(test::kFrame);
    EXPECT_EQ(label->text, "MUSIC ON");
    button->MuteMusic();
  }
  Session second;
  second.createStore();
  second.createManager();
  auto [button, label] = second.createButton<muteMusicTxt>("MuteMusic");
  // A single frame: the saved mute must already be applied, with no moment of audible music.
  second.world.advance(test::kFrame);
  EXPECT_EQ(second.mixer.getFloat("musicVol"), -80.0f);
  // The effects keep their own level, which shows that only the muted group was touched.
  EXPECT_EQ(second.mixer.getFloat("sfxVol"), test::kSfxOwnLevel);
  EXPECT_EQ(label->text, "MUSIC OFF");
}

// The flag is a pointer to a member, so one test body can read either flag. The toggle is a plain
// function pointer, so the lambdas given for it cannot capture anything.
struct ToggleCase {
  const char* what;
  const char* parameter;
  float ownLevel;
  bool ProgressHandler::*flag;
  void (*toggle)(AudioManager&);
};

class MuteToggle : public AudioGame, public testing::WithParamInterface<ToggleCase> {};

TEST_P(MuteToggle, MutesThenGoesToFullLevelAndSavesEachTime) {
  const ToggleCase& c = GetParam();
  Session session;
  ProgressHandler& progress = session.createStore();
  AudioManager& audio = session.createManager();
  session.run(test::kFrame);
  EXPECT_EQ(session.mixer.getFloat(c.parameter), c.ownLevel);
  c.toggle(audio);
  EXPECT_EQ(session.mixer.getFloat(c.parameter), -80.0f);
  EXPECT_TRUE(progress.*c.flag);
  // The member pointer also selects which saved flag to read. The fixture's helper waits for
  // pending saves before it opens the file.
  EXPECT_TRUE(c.flag == &ProgressHandler::muteMusic ? savedMuteMusic() : savedMuteSfx());
  c.toggle(audio);
  // Unmuting sets the level to 0 and does not go back to the -12 or -6 the group started with.
  EXPECT_EQ(session.mixer.getFloat(c.parameter), 0.0f);
  EXPECT_FALSE(progress.*c.flag);
  EXPECT_FALSE(c.flag == &ProgressHandler::muteMusic ? savedMuteMusic() : savedMuteSfx());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, MuteToggle,
    testing::Values(ToggleCase{"music", "musicVol", test::kMusicOwnLevel, &ProgressHandler::muteMusic,
                               [](AudioManager& a) { a.MuteMusic(); }},
                    ToggleCase{"sfx", "sfxVol", test::kSfxOwnLevel, &ProgressHandler::muteSfx,
                               [](AudioManager& a) { a.MuteSfx(); }}),
    [](const auto& info) { return info.param.what; });

TEST_F(AudioGame, TheMuteButtonsToggleTheirGroupClickAndLabelTheSavedFlag) {
  Session session;
  ProgressHandler& progress = session.createStore();
  session.createManager();
  auto [music, musicLabel] = session.createButton<muteMusicTxt>("MuteMusic");
  auto [sfx, sfxLabel] = session.createButton<muteSfxTxt>("MuteSfx");
  session.run(test::kFrame);
  EXPECT_EQ(musicLabel->text, "MUSIC ON");
  EXPECT_EQ(sfxLabel->text, "SOUND ON");

  sfx->MuteSfx();
  // The label is read only after a frame has passed since the press.
  session.run(test::kFrame);
  EXPECT_EQ(sfxLabel->text, "SOUND OFF");
  EXPECT_EQ(musicLabel->text, "MUSIC ON");
  EXPECT_EQ(session.mixer.getFloat("sfxVol"), -80.0f);
  // One press gives one click, even though the effects group has just been muted: the mixer still
  // records the play.
  EXPECT_EQ(session.plays("click_1"), 1);

  // A change of the flag from elsewhere (a cloud download) shows on the label at once but does
  // not reach the mixer.
  progress.muteMusic = true;
  session.run(test::kFrame);
  EXPECT_EQ(musicLabel->text, "MUSIC OFF");
  // Still -12: the level follows a toggle, not the flag itself.
  EXPECT_EQ(session.mixer.getFloat("musicVol"), test::kMusicOwnLevel);
}

TEST_F(AudioGame, APlainClickPlaysClickOne) {
  Session session;
  session.createStore();
  session.createManager();
  justClick* click = nullptr;
  session.world.instantiate(
      Template{"Button", [&](GameObject& root) { click = &root.addComponent<justClick>(); }});
  session.run(test::kFrame);
  click->ClickSound();
  // Guards the calls to back() below and shows that one click starts one sound.
  ASSERT_EQ(session.mixer.played().size(), 1u);
  EXPECT_EQ(session.mixer.played().back().name, "click_1");
  EXPECT_EQ(session.mixer.played().back().group, AudioGroup::Sfx);
}

}  // namespace
}  // namespace rc
