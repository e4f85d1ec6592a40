#pragma once
// QualityInUse: the small line beside the quality button that says which level is drawn now and
// whether the automatic tuning is still running ("In use: Very High · automatic"). The button
// names only Low, Medium and High, and keeps its label at a level above High that the tuning
// chose; this line tells the player what they actually see, and that the tuning may still change a
// level picked by hand.
//
//   auto& inUse = settingsPanel.addComponent<QualityInUse>();
//   inUse.line = &smallText;                      // a Text just under the quality button
//
// Rewritten every frame while the panel shows, so a step of the tuning or a click shows at once.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class QualityInUse : public Component {
 public:
  Handle<Text> line;

 protected:
  void update() override;
};

}  // namespace rc
