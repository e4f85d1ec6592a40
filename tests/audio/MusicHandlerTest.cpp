/*
 * Drives MusicHandler's playlist through simulated time and checks when it changes track, what a
 * missing track does, that muting does not halt it, and which tracks are held in memory. The
 * handler plays through the session's AudioManager, so store and manager are created before it,
 * and the first advance starts the first track. Expected times follow from clip lengths, counted
 * in 0.02 s frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "audio/AudioScene.h"
#include "audio/GameSoundTable.h"
#include "audio/MusicHandler.h"
#include "platform/audio/synth/SoundSet.h"

namespace rc {
namespace {

using test::AudioGame;
using test::Session;
using test::silentClip;

// Four tracks of different lengths, so each wait shows which clip it was measured from.
const std::map<std::string, double> kLengths = {
    {"music_1", 1.0}, {"music_2", 1.5}, {"music_3", 2.0}, {"music_4", 2.5}};

// Names must be keys of kLengths, since at() throws for others.
std::vector<Sound> musicTable(const std::set<std::string>& names) {
  std::vector<Sound> sounds;
  for (const std::string& name : names) {
    sounds.push_back(
        {.name = name, .clip = silentClip(name, kLengths.at(name)), .mixerGroup = AudioGroup::Music});
  }
  return sounds;
}

MusicHandler& createHandler(Session& session) {
  MusicHandler* handler = nullptr;
  session.world.instantiate(
      Template{"Music", [&](GameObject& root) { handler = &root.addComponent<MusicHandler>(); }});
  return *handler;
}

// On entering each round, exactly track + 1 plays are on record and the newest has just begun. For
// music_1 the round runs 45 frames, expects no change, then runs the 5 that complete its 1 s.
TEST_F(AudioGame, ThePlaylistPicksTheNextTrackWhenTheClipsLengthIsOver) {
  Session session;
  session.createStore();
  session.createManager(musicTable({"music_1", "music_2", "music_3", "music_4"}));
  MusicHandler& handler = createHandler(session);
  session.world.advance(test::kFrame);
  std::set<std::string> heard;
  for (int track = 0; track < 24; ++track) {
    const std::string playing = handler.currentTrack;
    ASSERT_EQ(session.mixer.played().size(), static_cast<std::size_t>(track + 1));
    EXPECT_EQ(session.mixer.played().back().name, playing);
    EXPECT_EQ(session.mixer.played().back().group, AudioGroup::Music);
    heard.insert(playing);
    const double length = kLengths.at(playing);
    session.run(length - 0.1);
    EXPECT_EQ(session.mixer.played().size(), static_cast<std::size_t>(track + 1))
        << "too early after " << playing;
    session.run(0.1);
  }
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(log_.warnings(), 0);
}

// Only music_1 can play, so the playlist goes on until another name is picked.
TEST_F(AudioGame, ATrackMissingFromTheTableWarnsTwiceAndStopsThePlaylist) {
  Session session;
  session.createStore();
  session.createManager(musicTable({"music_1"}));
  MusicHandler& handler = createHandler(session);
  session.world.advance(test::kFrame);
  session.run(30);
  const std::string missing = handler.currentTrack;
  ASSERT_NE(missing, "music_1");
  EXPECT_EQ(log_.count("Sound: " + missing + " not found!"), 2);
  EXPECT_EQ(log_.warnings(), 2);
  // Counted only now, as music_1 may have played several times, or not at all, before the missing
  // name came up.
  const std::size_t plays = session.mixer.played().size();
  session.run(10);
  EXPECT_EQ(session.mixer.played().size(), plays);
  EXPECT_EQ(handler.currentTrack, missing);
}

TEST_F(AudioGame, MutingTheMusicLeavesThePlaylistRunning) {
  Session session;
  session.createStore();
  AudioManager& audio = session.createManager(musicTable({"music_1", "music_2", "music_3", "music_4"}));
  createHandler(session);
  session.world.advance(test::kFrame);
  audio.MuteMusic();
  session.run(6);
  // Even if the 2.5 s track came every time, plays would start at about 0, 2.5 and 5 s, which
  // makes three within 6 s.
  EXPECT_GE(session.mixer.played().size(), 3u);
  EXPECT_EQ(session.mixer.getFloat("musicVol"), -80.0f);
}

// Tracks made on request: the playing one is held, the next one from `kMakeAhead` seconds before
// the change, and a track that no longer plays is freed.
TEST_F(AudioGame, OnlyThePlayingTrackAndFromShortlyBeforeTheChangeTheNextOneAreMade) {
  const double seconds = MusicHandler::kMakeAhead + 10;
  std::vector<synth::SoundRecipe> recipes;
  for (const std::string name : {"music_1", "music_2", "music_3", "music_4"}) {
    recipes.push_back({.name = name, .sampleRate = 100, .seconds = seconds, .background = true,
                       .render = [](std::span<float>, const StopToken&) {}});
  }
  // Declared before the session so that it is destroyed after it: the manager keeps a pointer to
  // this set.
  SoundSet set(std::move(recipes), SoundMaking::OnRequest);
  Session session;
  session.createStore();
  AudioManager& audio = session.createManager(gameSoundTable(set));
  audio.soundSet = &set;
  MusicHandler& handler = createHandler(session);
  auto made = [&] {
    // Tracks are made in the background, so their states are settled only after this wait.
    set.waitForBackground();
    std::set<std::string> names;
    for (const std::string& name : set.names()) {
      if (set.clip(name)->state() == ClipState::Ready) names.insert(name);
    }
    return names;
  };
  session.world.advance(test::kFrame);
  for (int track = 0; track < 6; ++track) {
    const std::string playing = handler.currentTrack;
    const std::string next = handler.nextTrack;
    // From the second round on, this also shows that the track before was freed.
    EXPECT_EQ(made(), std::set<std::string>{playing}) << "track " << track;
    // Stops 9 s in, 1 s before the next track is due to be made. The 2 s run below ends 1 s past
    // that point, and the last run brings the total to exactly the clip's length, where the change
    // must happen.
    session.run(seconds - MusicHandler::kMakeAhead - 1);
    EXPECT_EQ(made(), std::set<std::string>{playing});
    session.run(2);
    EXPECT_EQ(made(), (std::set<std::string>{playing, next}));
    session.run(MusicHandler::kMakeAhead - 1);
    ASSERT_EQ(handler.currentTrack, next);
    EXPECT_EQ(session.mixer.played().back().name, next);
  }
  EXPECT_EQ(log_.warnings(), 0);
}

}  // namespace
}  // namespace rc
