#include "skins/setSkin.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "skins/SkinHandler.h"

namespace rc {
namespace {

// The template a piece of this type takes from `skin`, or nullptr for a type that takes none.
const Template* partFor(const WorldSkin& skin, const std::string& type) {
  if (type == "train") return &skin.train;
  if (type == "vagon") return &skin.vagon;
  if (type == "vagon2") return &skin.vagon2;
  if (type == "koleje") return &skin.koleje;
  if (type == "prazce") return &skin.prazce;
  if (type == "ground") return &skin.ground;
  return nullptr;
}

}  // namespace

void setSkin::start() {
  Transform& self = transform();
  if (type == "visual") {
    if (const WorldSkin* zero = SkinHandler::groundSkin()) {
      instantiate(zero->ground, self.position(), self.rotation(), &gameObject());
      log::info("ground skin set");
    }
    return;
  }
  const WorldSkin* skin = SkinHandler::activeSkin();
  if (!skin) return;
  if (type == "background") {
    GameObject* bg = findObject("BG");
    if (bg && skin->background.isValid()) instantiate(skin->background, bg);
    return;
  }
  const Template* part = partFor(*skin, type);
  if (!part) return;
  if (type == "ground" && self.childCount() > 0) return;
  // Rails and sleepers are laid as siblings of their piece, the rest under it.
  const bool besidePiece = type == "koleje" || type == "prazce";
  GameObject* parent = besidePiece ? (self.parent() ? &self.parent()->gameObject() : nullptr) : &gameObject();
  instantiate(*part, self.position(), self.rotation(), parent);
}

}  // namespace rc
