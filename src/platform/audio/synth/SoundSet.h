#pragma once
// The synthesised clips of the game, made when the game starts: quick recipes at once on the
// calling thread, background recipes (the music) one after another on a worker (a thread; in
// the browser build, the page's main loop between frames, a few milliseconds at a time). Clips of background recipes exist (with their length) at
// once and become ready when made, so a source can be asked to play them early; it starts when
// the clip is ready. Made on request, only the
// background clips named by the latest `hold` are made, and the others give their samples back.
//
//   rc::SoundSet sounds(gameRecipes);        // the game's SoundRecipes
//   auto coin = sounds.clip("coin_1");       // ready
//   auto music = sounds.clip("music_1");     // pending for a moment
//   sounds.update();                          // once a frame: reports the worker's failures
//
//   rc::SoundSet game(gameRecipes, rc::SoundMaking::OnRequest);
//   game.hold({"music_3", "music_1"});       // music_3 is made, then music_1; the rest are freed
//
// A recipe that throws or writes an invalid sample fails: one warning, its clip plays as silence.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/SoundRecipe.h"
#include "platform/compat/Worker.h"

namespace rc {

/// Which clips a sound set makes.
enum class SoundMaking {
  None,       ///< none (nothing could hear them: no sound device); each plays as silence
  All,        ///< the quick ones at once, then every background one on the worker
  OnRequest,  ///< the quick ones at once; background ones only while `hold` names them
};

class SoundSet {
 public:
  /// Makes the quick clips now and starts the worker for the background ones. A clip that is not
  /// made keeps its name and length.
  explicit SoundSet(std::vector<synth::SoundRecipe> recipes, SoundMaking making = SoundMaking::All);
  /// Asks the worker to stop and waits for it (a track being made stops within a few ms).
  ~SoundSet();
  SoundSet(const SoundSet&) = delete;
  SoundSet& operator=(const SoundSet&) = delete;

  /// The clip of that name; nullptr for a name not in the set.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  /// The names of every clip, in recipe order.
  std::vector<std::string> names() const;

  /// The background clips to keep made, in the order to make them; any other background clip
  /// gives its samples back at the next `update` (the caller no longer plays it). Main thread.
  void hold(const std::vector<std::string>& names);

  /// Main thread, once a frame: writes the warnings of clips the worker failed to make and frees
  /// the background clips no longer held.
  void update();
  /// Blocks until every held background clip is settled (for tools and benchmarks; never in a
  /// frame).
  void waitForBackground();

 private:
  struct Entry {
    synth::SoundRecipe recipe;
    std::shared_ptr<AudioClip> clip;
    bool held = false;   // a background clip wanted made
    bool tried = false;  // the worker has made it (or tried to) since it was last freed
    synth::StreamStep preparing{};  // the worker's: a streamed clip's preparation under way
  };

  void makeHeld(const StopToken& stop);
  Entry* claimNext();
  Entry* firstUnmade() const;
  void freeUnheld();

  std::vector<Entry> entries_;
  std::vector<Entry*> order_;  // the held background entries, in the order to make them
  std::mutex mutex_;           // guards the entries' flags, the order and the failures
  std::condition_variable changed_;  // a clip the worker made is settled
  Entry* making_ = nullptr;            // the entry on the worker now (or stopped half made, between slices)
  std::vector<std::string> failures_;  // the worker's warnings, written by `update`
  std::optional<Worker> worker_;  // last: only with background recipes; started once the rest exists
};

}  // namespace rc
