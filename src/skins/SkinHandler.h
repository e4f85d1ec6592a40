#pragma once
// SkinHandler: the catalogue of world themes, a persistent singleton. The scene that creates it
// first sets `skins`, before the handler wakes (in a scene's build, or on an inactive object); a
// copy in a later scene removes itself.
//
//   auto& catalogue = createObject("SkinHandler").addComponent<SkinHandler>();
//   catalogue.skins = worldSkinCatalogue();            // in catalogue order
//   const WorldSkin* skin = SkinHandler::activeSkin(); // what the world pieces build
//   const WorldSkin* won = SkinHandler::inst()->najdiSkin(4);
//
// The active skin is the first entry, in catalogue order, whose `id` equals `activeSkinId` of the
// progress store — or the id given with `--skin` for this run (showRunSkin), which never touches
// the save. An id the catalogue lacks shows the starter theme (id 1) and is logged once; the save
// keeps it, so a theme from a newer catalogue comes back when that catalogue does.
//
// At awake the catalogue is checked once: an entry with an empty template takes the starter
// theme's, a spawn rule with no count or a negative size is dropped, and light skins that are
// switched on without colours are switched off — each with a warning naming the theme.

#include <optional>
#include <vector>

#include "platform/core/Singleton.h"
#include "skins/WorldSkin.h"

namespace rc {

class SkinHandler : public PersistentSingleton<SkinHandler> {
 public:
  /// The catalogue, in the order set in the scene.
  std::vector<WorldSkin> skins;

  /// The entry of the first skin whose `id` is `_id` (najdiSkin = find skin); nullptr (and a
  /// warning) for an id the catalogue lacks, which callers never pass.
  const WorldSkin* najdiSkin(int _id) const;

  /// The skin the world wears now: see the file comment. nullptr without a catalogue, or when
  /// neither the id nor the starter theme is in it.
  static const WorldSkin* activeSkin();
  /// The first entry whose `id` is 0 (the ground of "visual" pieces), or nullptr.
  static const WorldSkin* groundSkin();

  /// `--skin ID`: every later lookup of the active skin uses `id` instead of the store's, for this
  /// run only; std::nullopt goes back to the store's.
  static void showRunSkin(std::optional<int> id);

 protected:
  void awake() override;

 private:
  const WorldSkin* active() const;
  void checkCatalogue();

  mutable std::optional<int> reportedMissingId_;
};

}  // namespace rc
