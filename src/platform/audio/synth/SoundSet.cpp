#include "platform/audio/synth/SoundSet.h"

#include <malloc.h>

#include <cmath>
#include <exception>

#include "platform/log/Log.h"

namespace rc {

namespace synth {

namespace {

// Renders the recipe's float samples into the clip; the problem when they are unusable.
std::string bakeFloats(const SoundRecipe& recipe, AudioClip& clip, const std::stop_token& stop) {
  std::vector<float> samples(clip.frames() * static_cast<std::size_t>(clip.channels()));
  recipe.render(samples, stop);
  if (stop.stop_requested()) return {};
  for (float s : samples) {
    if (!std::isfinite(s)) return "it produced an invalid sample";
  }
  return clip.setSamples(samples) ? "" : "it produced the wrong number of samples";
}

}  // namespace

std::string bake(const SoundRecipe& recipe, AudioClip& clip, const std::stop_token& stop) {
  std::string problem;
  try {
    if (recipe.renderPcm) {
      std::vector<std::int16_t> samples(clip.frames() * static_cast<std::size_t>(clip.channels()));
      if (!recipe.renderPcm(samples, stop) || stop.stop_requested()) return {};
      clip.setSamples(std::move(samples));
      return {};
    }
    problem = bakeFloats(recipe, clip, stop);
    if (problem.empty()) return {};
  } catch (const std::exception& e) {
    problem = e.what();
  }
  clip.markFailed();
  return fmt::format("Audio: could not make the sound {} ({}); it stays silent", recipe.name, problem);
}

}  // namespace synth

SoundSet::SoundSet(std::vector<synth::SoundRecipe> recipes, bool make) {
  bool anyBackground = false;
  for (synth::SoundRecipe& recipe : recipes) {
    auto frames = static_cast<std::size_t>(std::lround(recipe.seconds * recipe.sampleRate));
    auto clip = std::make_shared<AudioClip>(AudioClipDef{
        .name = recipe.name, .sampleRate = recipe.sampleRate, .channels = recipe.channels, .frames = frames});
    anyBackground = anyBackground || recipe.background;
    entries_.push_back({std::move(recipe), std::move(clip)});
  }
  if (!make) {
    for (Entry& entry : entries_) entry.clip->markFailed();
    log::info("Audio: no sound device, so the game's sounds are not made");
    return;
  }
  for (Entry& entry : entries_) {
    if (entry.recipe.background) continue;
    std::string warning = synth::bake(entry.recipe, *entry.clip, {});
    if (!warning.empty()) log::warn("{}", warning);
  }
  if (anyBackground) worker_ = std::jthread([this](const std::stop_token& stop) { runWorker(stop); });
}

SoundSet::~SoundSet() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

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

void SoundSet::update() {
  std::vector<std::string> failures;
  {
    std::lock_guard lock(failuresMutex_);
    failures.swap(failures_);
  }
  for (const std::string& warning : failures) log::warn("{}", warning);
}

void SoundSet::waitForBackground() {
  if (worker_.joinable()) worker_.join();
  update();
}

void SoundSet::runWorker(const std::stop_token& stop) {
  for (Entry& entry : entries_) {
    if (!entry.recipe.background) continue;
    if (stop.stop_requested()) return;
    std::string warning = synth::bake(entry.recipe, *entry.clip, stop);
    // The worker's allocator keeps what a track's mix freed (its voices and effect lines); give
    // it back to the system rather than hold it for a game that never needs it again.
    malloc_trim(0);
    if (warning.empty()) continue;
    std::lock_guard lock(failuresMutex_);
    failures_.push_back(std::move(warning));
  }
}

}  // namespace rc
