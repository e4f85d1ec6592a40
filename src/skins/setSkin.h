#pragma once
// setSkin: a world piece that takes its part of the active theme before its first frame.
//
//   GameObject& look = engine.addChild("skin");
//   look.addComponent<setSkin>().type = "train";          // the theme's locomotive, under `look`
//   auto& ground = tile.addChild("ground").addComponent<setSkin>();
//   ground.type = "ground";
//   ground.firstLevel = true;                              // the ground a game starts on
//
// By `type` (compared exactly; any other value does nothing):
//   "train", "vagon", "vagon2"  the theme's locomotive / wagon, at this piece, under it;
//   "koleje", "prazce"          the theme's rail segment / sleeper, at this piece, under its parent;
//   "ground"                    the theme's ground, at this piece, under it — only while it has no
//                               child, so a second "ground" on the same object places nothing;
//   "visual"                    the ground of skin 0 whatever theme is active (logs "ground skin set");
//   "background"                the theme's backdrop at the template's own pose under "BG"
//                               (nothing when the theme has none).

#include <string>

#include "platform/core/Component.h"

namespace rc {

class setSkin : public Component {
 public:
  /// Which part of the theme this piece takes.
  std::string type;
  /// The piece belongs to the first level (the scenery spawner reads it).
  bool firstLevel = false;

 protected:
  void start() override;
};

}  // namespace rc
