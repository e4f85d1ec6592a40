/*
 * Finds themes by id and mends the catalogue once, when the handler wakes. The active skin is
 * worked out anew at each call, so a changed run id or store id counts from the next lookup.
 * Lookups return pointers into the skins vector, which stay good only while that vector is not
 * resized or reordered; the mending therefore edits entries in place and removes none.
 */
#include "skins/SkinHandler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "progress/ProgressHandler.h"

namespace rc {
namespace {

constexpr int kStarterSkinId = 1;

// Set by --skin for the whole run; read at every lookup.
std::optional<int> gRunSkinId;

const WorldSkin* firstWithId(const std::vector<WorldSkin>& skins, int id) {
  const auto found =
      std::find_if(skins.begin(), skins.end(), [id](const WorldSkin& s) { return s.id == id; });
  return found == skins.end() ? nullptr : &*found;
}

// A rule that would place nothing sensible: no count, or rows with a negative spacing or width.
const char* ruleFault(const EnvironmentObject& rule) {
  if (!rule.objectTemplate.isValid()) return "has no template";
  if (!(rule.number > 0)) return "places no object (count 0 or less)";
  // Zero passes for the spacings and widths; only negative values are refused.
  if (rule.rozestupyX < 0 || rule.rozestupyZ < 0 || rule.sirkaX < 0 || rule.ochranyPasZ < 0) {
    return "has a negative size";
  }
  return nullptr;
}

}  // namespace

const WorldSkin* SkinHandler::najdiSkin(int _id) const {
  const WorldSkin* skin = firstWithId(skins, _id);
  if (!skin) log::warn("Skin {} is not in the catalogue", _id);
  return skin;
}

const WorldSkin* SkinHandler::activeSkin() {
  const SkinHandler* catalogue = inst();
  return catalogue ? catalogue->active() : nullptr;
}

const WorldSkin* SkinHandler::groundSkin() {
  const SkinHandler* catalogue = inst();
  // Goes past najdiSkin, so a catalogue without skin 0 gives nullptr with no warning.
  return catalogue ? firstWithId(catalogue->skins, 0) : nullptr;
}

void SkinHandler::showRunSkin(std::optional<int> id) { gRunSkinId = id; }

const WorldSkin* SkinHandler::active() const {
  const ProgressHandler* progress = ProgressHandler::inst();
  // The test is whether a run id is set, not its value, so a run id of 0 also wins over the store.
  const int id = gRunSkinId ? *gRunSkinId : (progress ? progress->activeSkinId : kStarterSkinId);
  if (const WorldSkin* skin = firstWithId(skins, id)) return skin;
  // Holds only the last id reported, so repeated lookups of 9 warn once, while a switch to a
  // missing 12 warns again.
  if (reportedMissingId_ != id) {
    log::warn("Skin {} is not in the catalogue; the starter theme is shown (the save keeps {})", id, id);
    reportedMissingId_ = id;
  }
  return firstWithId(skins, kStarterSkinId);
}

void SkinHandler::awake() {
  // A copy that does not become the singleton stops here, before its catalogue is checked.
  if (!claimPersistent()) return;
  checkCatalogue();
}

void SkinHandler::checkCatalogue() {
  const WorldSkin* starter = firstWithId(skins, kStarterSkinId);
  if (!starter) log::warn("The skin catalogue has no starter theme (id {})", kStarterSkinId);
  // Copies of the starter's templates, taken before any entry (the starter included) is mended.
  const WorldSkin fallback = starter ? *starter : WorldSkin{};
  for (WorldSkin& skin : skins) {
    // The ground-only skin supplies nothing but its ground.
    const bool groundOnly = skin.id == 0;
    // Fills only an empty template. A part that the starter lacks too stays empty after the
    // warning.
    const auto mend = [&](Template& part, const Template& spare, const char* what) {
      if (part.isValid()) return;
      log::warn("Skin {} ({}) has no {}; it takes the starter theme's", skin.id, skin.name, what);
      part = spare;
    };
    mend(skin.ground, fallback.ground, "ground");
    if (!groundOnly) {
      mend(skin.train, fallback.train, "train");
      mend(skin.koleje, fallback.koleje, "rails");
      mend(skin.prazce, fallback.prazce, "sleepers");
      // This also decides what counts as collectable, since hasShowcase tests this template; skin
      // 0 is left out of the mending and so gains no showcase.
      mend(skin.shopPrefab, fallback.shopPrefab, "showcase");
      mend(skin.vagon, fallback.vagon, "first wagon");
      mend(skin.vagon2, fallback.vagon2, "second wagon");
    }
    if (skin.hasLightSkin && skin.lightSkins.empty()) {
      log::warn("Skin {} ({}) has light skins switched on but none listed; it keeps its own light", skin.id,
                skin.name);
      skin.hasLightSkin = false;
    }
    // The predicate warns and decides in one pass; the rules that remain keep their order.
    std::erase_if(skin.objects, [&skin](const EnvironmentObject& rule) {
      const char* fault = ruleFault(rule);
      if (fault) log::warn("A scenery rule of skin {} ({}) {}; it is left out", skin.id, skin.name, fault);
      return fault != nullptr;
    });
  }
}

}  // namespace rc
