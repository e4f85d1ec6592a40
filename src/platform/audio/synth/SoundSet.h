#pragma once
// The synthesised clips of the game, made when the game starts: quick recipes at once on the
// calling thread, background recipes (the music) one after another on a worker thread. Clips of
// background recipes exist (with their length) at once and become ready when made, so a source
// can be asked to play them early; it starts when the clip is ready.
//
//   rc::SoundSet sounds(gameRecipes);        // the game's SoundRecipes
//   auto coin = sounds.clip("coin_1");       // ready
//   auto music = sounds.clip("music_1");     // pending for a moment
//   sounds.update();                          // once a frame: reports the worker's failures
//
// A recipe that throws or writes an invalid sample fails: one warning, its clip plays as silence.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/SoundRecipe.h"

namespace rc {

class SoundSet {
 public:
  /// Makes the quick clips now and starts the worker for the background ones. With `make` false
  /// (nothing could hear them: no sound device) no clip is made: each keeps its name and length
  /// and plays as silence.
  explicit SoundSet(std::vector<synth::SoundRecipe> recipes, bool make = true);
  /// Asks the worker to stop and waits for it (a track being made stops within a few ms).
  ~SoundSet();
  SoundSet(const SoundSet&) = delete;
  SoundSet& operator=(const SoundSet&) = delete;

  /// The clip of that name; nullptr for a name not in the set.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  /// The names of every clip, in recipe order.
  std::vector<std::string> names() const;

  /// Main thread, once a frame: writes the warnings of clips the worker failed to make.
  void update();
  /// Blocks until every background clip is settled (for tools and benchmarks; never in a frame).
  void waitForBackground();

 private:
  struct Entry {
    synth::SoundRecipe recipe;
    std::shared_ptr<AudioClip> clip;
  };

  void runWorker(const std::stop_token& stop);

  std::vector<Entry> entries_;
  std::mutex failuresMutex_;
  std::vector<std::string> failures_;  // the worker's warnings, written by `update`
  std::jthread worker_;
};

namespace synth {

/// Makes one recipe's samples into its clip; on failure marks the clip failed and returns the
/// warning to write (empty on success, also when stopped).
std::string bake(const SoundRecipe& recipe, AudioClip& clip, const std::stop_token& stop);

}  // namespace synth
}  // namespace rc
