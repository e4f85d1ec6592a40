/*
 * Checks how a set of sound recipes turns into clips: effects that are ready once the set is
 * built, background clips finished by a worker, streamed clips prepared in steps, and clips made
 * only while held. Small synthetic recipes with captured counters and flags show what ran and in
 * which order, while the real game recipes cover the catalogue and the audible result. Tests that
 * depend on background work call waitForBackground() before reading clip states or captured
 * variables. Playback is checked by rendering a loopback mixer into a buffer, so the samples can
 * be compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>

#include "platform/audio/AudioMixer.h"
#include "audio/GameMusic.h"
#include "audio/GameSounds.h"
#include "platform/audio/synth/Composer.h"
#include "platform/audio/synth/SongRenderer.h"
#include "platform/audio/synth/SoundSet.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

using synth::SoundRecipe;
using synth::StreamStep;

// Half a second at 8000 Hz is 4000 frames, short enough to render quickly yet long enough to check
// lengths against.
SoundRecipe recipe(const std::string& name, bool background,
                   std::function<void(std::span<float>, const StopToken&)> render) {
  return {.name = name,
          .sampleRate = 8000,
          .seconds = 0.5,
          .background = background,
          .render = std::move(render)};
}

// Stays within -0.5 to 0.5 and is always finite, so a clip made from it has no reason to fail. It
// ignores the stop token because the loop is short.
void tone(std::span<float> out, const StopToken&) {
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * std::sin(0.3f * static_cast<float>(i));
}

TEST(SoundSet, MadeForNobodyItRendersNothingButKeepsEveryNameAndLength) {
  bool rendered = false;
  auto render = [&](std::span<float>, const StopToken&) { rendered = true; };
  SoundSet sounds({recipe("click", false, render), recipe("music", true, render)}, SoundMaking::None);
  // Waiting first gives a wrongly started background render time to set the flag, so the check
  // below covers both recipes.
  sounds.waitForBackground();
  EXPECT_FALSE(rendered);
  for (const char* name : {"click", "music"}) {
    ASSERT_NE(sounds.clip(name), nullptr) << name;
    EXPECT_EQ(sounds.clip(name)->state(), ClipState::Failed) << name << ": plays as silence";
    // The length comes from the recipe's seconds, not from rendered samples, so it is known even
    // for a clip that was never made.
    EXPECT_DOUBLE_EQ(sounds.clip(name)->length(), 0.5) << name;
  }
}

TEST(SoundSet, HasEveryGameSoundWithTheEffectsReadyAtOnceAndLongStereoMusic) {
  SoundSet sounds(synth::gameSoundRecipes());
  const std::vector<std::string> effects = {"release",    "coin_1",  "newhighscore", "bad_1",   "special_7",
                                            "click_1",    "click_2", "click_bad",    "chest_1", "win_1",
                                            "firework_2", "win_2",   "transition"};
  // There is no wait before this loop: effects must be Ready as soon as the constructor returns.
  for (const std::string& name : effects) {
    auto clip = sounds.clip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->state(), ClipState::Ready) << name;
    EXPECT_GT(clip->length(), 0.05) << name;
    EXPECT_LT(clip->length(), 3.0) << name;
  }
  // Music may still be in the making here, so only its length and channel count are checked, not
  // its state.
  for (const char* name : {"music_1", "music_2", "music_3", "music_4"}) {
    auto clip = sounds.clip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GE(clip->length(), 60.0) << name;
    EXPECT_EQ(clip->channels(), 2) << name;
  }
  // 13 effects and 4 tracks make 17 names. An exact count also catches a recipe added without
  // being listed here; an unknown name gives null.
  EXPECT_EQ(sounds.names().size(), effects.size() + 4);
  EXPECT_EQ(sounds.clip("coin_2"), nullptr);
}

TEST(SoundSet, ARecipeThatThrowsFailsWithOneWarningAndPlaysAsSilence) {
  // Must exist before the set, because these recipes run, and warn, during its construction.
  log::Capture capture;
  SoundSet sounds(
      {recipe("boom", false,
              [](std::span<float>, const StopToken&) { throw std::runtime_error("out of ideas"); }),
       recipe("fine", false, tone)});
  // The exception stays inside the set: construction completes and the recipe after the failing
  // one is still made.
  EXPECT_EQ(sounds.clip("boom")->state(), ClipState::Failed);
  EXPECT_EQ(sounds.clip("fine")->state(), ClipState::Ready);
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains("boom"));
  EXPECT_TRUE(capture.contains("out of ideas"));

  AudioMixer mixer({.output = AudioOutput::Loopback});
  auto source = mixer.createSource({.name = "boom", .clip = sounds.clip("boom")});
  source->play();
  std::vector<float> stereo(2048);
  mixer.render(stereo);
  for (float s : stereo) ASSERT_EQ(s, 0.0f);
}

TEST(SoundSet, ARecipeWritingAnInvalidSampleFails) {
  log::Capture capture;
  SoundSet sounds({recipe("nan", false, [](std::span<float> out, const StopToken&) {
    // A single NaN halfway through is enough to fail the whole clip.
    out[out.size() / 2] = std::numeric_limits<float>::quiet_NaN();
  })});
  EXPECT_EQ(sounds.clip("nan")->state(), ClipState::Failed);
  EXPECT_TRUE(capture.contains("invalid sample"));
}

TEST(SoundSet, MakesBackgroundClipsOnTheWorkerAndReportsTheirFailuresOnTheMainThread) {
  log::Capture capture;
  SoundSet sounds(
      {recipe("music", true, tone), recipe("broken", true, [](std::span<float>, const StopToken&) {
         throw std::runtime_error("no tune");
       })});
  // Read before the wait: the length does not depend on the worker having finished.
  EXPECT_GT(sounds.clip("music")->length(), 0.49);
  sounds.waitForBackground();
  EXPECT_EQ(sounds.clip("music")->state(), ClipState::Ready);
  EXPECT_EQ(sounds.clip("broken")->state(), ClipState::Failed);
  EXPECT_EQ(capture.warnings(), 1);
  // The failure was already counted after the wait, so a further update must not report it a
  // second time.
  sounds.update();
  EXPECT_EQ(capture.warnings(), 1);
}

// A long clip prepared to be streamed, a step at a time: ready once its steps give the readers,
// which write exactly what its recipe's do (and no samples held); failed with one warning when a
// step throws (a track whose mix goes bad).
TEST(SoundSet, StreamedClipsAreReadyOrFailedAsTheirStepsEnd) {
  log::Capture capture;
  auto streamed = [](const std::string& name, std::function<StreamStep(std::size_t)> prepare) {
    return SoundRecipe{.name = name, .sampleRate = 8000, .channels = 2, .seconds = 0.5, .background = true,
                       .stream = std::move(prepare)};
  };
  // Both counters are captured by reference and so are declared before the set, which makes them
  // outlive its worker.
  std::size_t framesAsked = 0;
  int steps = 0;
  SoundSet sounds({streamed("ramp",
                            [&](std::size_t frames) -> StreamStep {
                              framesAsked = frames;
                              // Taken in recipe order, this stream returns nothing on calls 1 and
                              // 2 and its factory on call 3; the other returns nothing on call 4
                              // and throws on call 5, hence the total of 5.
                              return [&steps]() -> std::optional<ClipReaderFactory> {
                                if (++steps < 3) return std::nullopt;
                                return [] {
                                  // The counter lives in the reader, so each reader the factory
                                  // makes starts again from sample 0.
                                  return [i = 0](std::span<std::int16_t> out) mutable {
                                    for (std::int16_t& s : out) s = static_cast<std::int16_t>(i++ % 1000);
                                  };
                                };
                              };
                            }),
                   streamed("bad", [&](std::size_t) -> StreamStep {
                     return [&steps]() -> std::optional<ClipReaderFactory> {
                       if (++steps < 5) return std::nullopt;
                       throw std::runtime_error("it produced an invalid sample");
                     };
                   })});
  sounds.waitForBackground();
  const auto ramp = sounds.clip("ramp");
  ASSERT_EQ(ramp->state(), ClipState::Ready);
  // The stream is asked for frames, not samples: 0.5 s at 8000 Hz is 4000 frames, which in stereo
  // fill the 8000 samples read below.
  EXPECT_EQ(framesAsked, 4000u);
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(ramp->isStreamed());
  EXPECT_TRUE(ramp->samples().empty());
  std::vector<std::int16_t> read(8000);
  // The first call fetches the factory, the second makes a reader and the third fills the buffer.
  // Sample 1999 is then 1999 % 1000 = 999.
  ramp->readerFactory()()(read);
  EXPECT_EQ(read[1999], 999);
  EXPECT_EQ(sounds.clip("bad")->state(), ClipState::Failed);
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains("could not make the sound bad (it produced an invalid sample)"));
}

// Both kinds: a render that runs until it is stopped, and a stream whose steps never end.
TEST(SoundSet, StopsTheWorkerWhenDestroyedAndLeavesItsClipsPending) {
  // Declared outside the block so that the clips outlive the set and their final state can still
  // be read.
  std::shared_ptr<const AudioClip> rendered, streamed;
  {
    SoundSet sounds({recipe("endless", true,
                            [](std::span<float>, const StopToken& stop) {
                              while (!stop.stopRequested()) std::this_thread::yield();
                            }),
                     SoundRecipe{.name = "endless stream", .background = true, .stream = [](std::size_t) -> StreamStep {
                                   // A step receives no stop token, so ending this stream relies
                                   // on the set not asking for another step once it is being
                                   // destroyed.
                                   return []() -> std::optional<ClipReaderFactory> {
                                     std::this_thread::yield();
                                     return std::nullopt;
                                   };
                                 }}});
    rendered = sounds.clip("endless");
    streamed = sounds.clip("endless stream");
  }
  // Being stopped counts neither as success nor as failure, even though the stopped render returns
  // normally.
  EXPECT_EQ(rendered->state(), ClipState::Pending);
  EXPECT_EQ(streamed->state(), ClipState::Pending);
}

TEST(SoundSet, AGameSoundPlayedThroughTheLoopbackIsHeard) {
  SoundSet sounds(synth::gameSoundRecipes());
  AudioMixer mixer({.output = AudioOutput::Loopback});
  for (const char* name : {"coin_1", "release", "click_1"}) {
    auto source = mixer.createSource({.name = name, .clip = sounds.clip(name)});
    source->play();
    std::vector<float> stereo(2 * 2048);
    mixer.render(stereo);
    double sum = 0;
    for (float s : stereo) sum += double(s) * s;
    // Root mean square over 4096 interleaved samples, so one stray click of tiny amplitude does
    // not pass as sound.
    EXPECT_GT(std::sqrt(sum / stereo.size()), 0.02) << name;
    // Keeps the rest of this sound out of the next one's measurement.
    source->stop();
  }
}

// Made on request, a background clip exists only while it is held: made in the order named, freed
// at the first update after it is let go, made again when it is held again.
TEST(SoundSet, OnRequestMakesOnlyTheHeldBackgroundClipsAndFreesTheOthers) {
  // Background renders append to this list, so it is read only after a wait.
  std::vector<std::string> made;
  auto logged = [&made](const std::string& name) {
    // The name is captured by value because the render runs after this helper has returned.
    return recipe(name, true, [&made, name](std::span<float> out, const StopToken& stop) {
      made.push_back(name);
      tone(out, stop);
    });
  };
  SoundSet sounds({recipe("click", false, tone), logged("a"), logged("b"), logged("c")}, SoundMaking::OnRequest);
  sounds.waitForBackground();
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(sounds.clip("click")->state(), ClipState::Ready);
  // Held in the reverse of recipe order, to show that the order of the request decides what is
  // made first.
  sounds.hold({"c", "a"});
  sounds.waitForBackground();
  EXPECT_EQ(made, (std::vector<std::string>{"c", "a"}));
  // A new hold replaces the previous one: "c" is let go, "a" is kept without being made again, and
  // only "b" is added to the list.
  sounds.hold({"a", "b"});
  sounds.waitForBackground();
  // A freed clip goes back to Pending with no samples, and the clip object itself can still be
  // looked up.
  EXPECT_EQ(sounds.clip("c")->state(), ClipState::Pending);
  EXPECT_TRUE(sounds.clip("c")->samples().empty());
  EXPECT_EQ(sounds.clip("a")->state(), ClipState::Ready);
  EXPECT_EQ(sounds.clip("b")->state(), ClipState::Ready);
  sounds.hold({"c"});
  sounds.waitForBackground();
  // The second "c" shows that a freed clip is rendered afresh. "click" is not a background clip,
  // so holds never free it.
  EXPECT_EQ(made, (std::vector<std::string>{"c", "a", "b", "c"}));
  EXPECT_EQ(sounds.clip("c")->state(), ClipState::Ready);
  EXPECT_EQ(sounds.clip("a")->state(), ClipState::Pending);
  EXPECT_EQ(sounds.clip("click")->state(), ClipState::Ready);
}

// What the player hears of a track, mixed a chunk at a time as it plays and streamed to OpenAL a
// few buffers at a time, is the whole track as the renderer writes it in one go, to the last
// sample; the clip itself holds none of them.
TEST(SoundSet, AStreamedGameTrackIsHeardSampleForSampleAsRendered) {
  const synth::MusicDesign& design = synth::gameMusic()[2];
  SoundSet sounds(synth::gameSoundRecipes(), SoundMaking::OnRequest);
  sounds.hold({design.name});
  sounds.waitForBackground();
  const auto clip = sounds.clip(design.name);
  ASSERT_TRUE(clip->isStreamed());
  EXPECT_TRUE(clip->samples().empty());
  // Two interleaved samples for each stereo frame.
  std::vector<std::int16_t> whole(clip->frames() * 2);
  ASSERT_TRUE(synth::renderSong(synth::composeSong(design.style), synth::kMusicRate, whole, {}));
  // The loopback runs at the music's own rate, since resampling would break the one-to-one
  // comparison.
  AudioMixer mixer({.output = AudioOutput::Loopback, .loopbackSampleRate = synth::kMusicRate});
  auto source = mixer.createSource({.name = design.name, .clip = clip, .group = AudioGroup::Music});
  source->play();
  std::vector<float> heard(whole.size());
  mixer.render(heard);
  std::size_t wrong = 0;
  // Dividing a 16-bit sample by 32768 is exact in float (16384 gives 0.5), so plain inequality
  // works. Mismatches are counted to give one failure instead of one for each sample.
  for (std::size_t i = 0; i < whole.size(); ++i) wrong += heard[i] != whole[i] / 32768.0f;
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace rc
