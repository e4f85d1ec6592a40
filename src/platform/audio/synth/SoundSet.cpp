#include "platform/audio/synth/SoundSet.h"


#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/compat/FreedMemory.h"
#include "platform/log/Log.h"

namespace rc {

namespace {

using synth::SoundRecipe;
using synth::StreamStep;

// Renders the recipe's float samples into the clip; the problem when they are unusable.
std::string bakeFloats(const SoundRecipe& recipe, AudioClip& clip, const StopToken& stop) {
  std::vector<float> samples(clip.frames() * static_cast<std::size_t>(clip.channels()));
  recipe.render(samples, stop);
  if (stop.stopRequested()) return {};
  for (float s : samples) {
    if (!std::isfinite(s)) return "it produced an invalid sample";
  }
  return clip.setSamples(samples) ? "" : "it produced the wrong number of samples";
}

// Readies a streamed clip, a step at a time until `stop`; `preparing` keeps where it is between
// calls. The problem when it gives no way to read it.
std::string prepareStream(const SoundRecipe& recipe, AudioClip& clip, StreamStep& preparing, const StopToken& stop) {
  if (!preparing) preparing = recipe.stream(clip.frames());
  while (!stop.stopRequested()) {
    std::optional<ClipReaderFactory> readers = preparing();
    if (!readers) continue;
    preparing = nullptr;
    return clip.setStream(std::move(*readers)) ? "" : "it gave no way to read its samples";
  }
  return {};
}

// Makes one recipe's samples (or stream) into its clip; on failure marks the clip failed and
// returns the warning to write (empty on success, also when stopped: a streamed clip's
// preparation then waits in `preparing`).
std::string bake(const SoundRecipe& recipe, AudioClip& clip, StreamStep& preparing, const StopToken& stop) {
  std::string problem;
  try {
    problem = recipe.stream ? prepareStream(recipe, clip, preparing, stop) : bakeFloats(recipe, clip, stop);
    if (problem.empty()) return {};
  } catch (const std::exception& e) {
    problem = e.what();
  }
  preparing = nullptr;
  clip.markFailed();
  return fmt::format("Audio: could not make the sound {} ({}); it stays silent", recipe.name, problem);
}

}  // namespace

SoundSet::SoundSet(std::vector<synth::SoundRecipe> recipes, SoundMaking making) {
  bool anyBackground = false;
  for (synth::SoundRecipe& recipe : recipes) {
    auto frames = static_cast<std::size_t>(std::lround(recipe.seconds * recipe.sampleRate));
    auto clip = std::make_shared<AudioClip>(AudioClipDef{
        .name = recipe.name, .sampleRate = recipe.sampleRate, .channels = recipe.channels, .frames = frames});
    anyBackground = anyBackground || recipe.background;
    entries_.push_back({std::move(recipe), std::move(clip)});
  }
  if (making == SoundMaking::None) {
    for (Entry& entry : entries_) entry.clip->markFailed();
    log::info("Audio: no sound device, so the game's sounds are not made");
    return;
  }
  for (Entry& entry : entries_) {
    if (entry.recipe.background) continue;
    std::string warning = bake(entry.recipe, *entry.clip, entry.preparing, {});
    if (!warning.empty()) log::warn("{}", warning);
  }
  if (anyBackground) worker_.emplace([this](const StopToken& stop) { makeHeld(stop); }, Threadless::BetweenFrames);
  if (making == SoundMaking::All) hold(names());
}

// worker_ goes first: asked to stop, it ends the track it is making within a few ms.
SoundSet::~SoundSet() = default;

std::shared_ptr<const AudioClip> SoundSet::clip(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.recipe.name == name) return entry.clip;
  }
  return nullptr;
}

std::vector<std::string> SoundSet::names() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.recipe.name);
  return names;
}

void SoundSet::hold(const std::vector<std::string>& names) {
  std::unique_lock lock(mutex_);
  order_.clear();
  for (Entry& entry : entries_) entry.held = false;
  for (const std::string& name : names) {
    for (Entry& entry : entries_) {
      if (!entry.recipe.background || entry.held || entry.recipe.name != name) continue;
      entry.held = true;
      order_.push_back(&entry);
    }
  }
  lock.unlock();  // the browser build's worker makes the clips inside wake
  if (worker_) worker_->wake();
}

void SoundSet::update() {
  std::vector<std::string> failures;
  {
    std::lock_guard lock(mutex_);
    failures.swap(failures_);
    freeUnheld();
  }
  for (const std::string& warning : failures) log::warn("{}", warning);
}

void SoundSet::waitForBackground() {
  {
    // This scope has to close before update, which locks the same mutex.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return making_ == nullptr && firstUnmade() == nullptr; });
  }
  update();
}

// A track held whole is one large block, which the allocator may keep for the next one; a
// freed one is given back to the system at once. A streamed track holds no samples to give back.
void SoundSet::freeUnheld() {
  bool freed = false;
  for (Entry& entry : entries_) {
    if (!entry.recipe.background || entry.held || &entry == making_) continue;
    freed = freed || !entry.clip->samples().empty();
    entry.clip->dropSamples();
    entry.tried = false;
  }
  if (freed) giveFreedMemoryBack();
}

SoundSet::Entry* SoundSet::firstUnmade() const {
  auto unmade = std::find_if(order_.begin(), order_.end(), [](const Entry* entry) {
    return !entry->tried && entry->clip->state() == ClipState::Pending;
  });
  return unmade == order_.end() ? nullptr : *unmade;
}

// For the worker: the clip it stopped half way through, while it is still held (one no longer
// held drops its preparation), else the first held clip not made yet; nullptr when there is none.
SoundSet::Entry* SoundSet::claimNext() {
  std::lock_guard lock(mutex_);
  if (making_ != nullptr && making_->held) return making_;
  if (making_ != nullptr) {
    making_->preparing = nullptr;
    making_->tried = false;
  }
  making_ = firstUnmade();
  if (making_ != nullptr) making_->tried = true;
  return making_;
}

// Makes the held clips, one after another, until none is left or the set goes (or, between
// frames, the slice is spent: the clip under way goes on at the next one).
void SoundSet::makeHeld(const StopToken& stop) {
  while (!stop.stopRequested()) {
    Entry* entry = claimNext();
    if (entry == nullptr) return;
    std::string warning = bake(entry->recipe, *entry->clip, entry->preparing, stop);
    if (entry->preparing) return;
    // The worker's allocator keeps what a track's mix freed (its voices and effect lines); give
    // it back to the system rather than hold it for a game that never needs it again.
    giveFreedMemoryBack();
    std::lock_guard lock(mutex_);
    making_ = nullptr;
    if (!warning.empty()) failures_.push_back(std::move(warning));
    changed_.notify_all();
  }
}

}  // namespace rc
