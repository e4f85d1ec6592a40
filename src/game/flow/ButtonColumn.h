#pragma once
// ButtonColumn: keeps a column of buttons closed up when one of them is not there (the leaderboard's,
// which goes for the scene while the game services have not answered): the rows that show are
// stacked `gap` apart and the column is centred on `middle`, so no hole is left where a missing
// row would stand.
//
//   auto& column = pauseScreen.addComponent<ButtonColumn>();
//   column.rows = {&resumeObject, &leaderboardObject, &settingsObject};   // top to bottom
//   column.middle = 1130;                                                   // canvas units
//
// A row is an object whose own UiElement (a Button) gives its height; the row moves with every
// element under it. Rows are placed again every frame the column is active.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class ButtonColumn : public Component {
 public:
  /// The rows from top to bottom; a destroyed or inactive one takes no room.
  std::vector<Handle<GameObject>> rows;
  /// Canvas y of the column's centre.
  float middle = 960;
  /// Canvas units between one row's bottom edge and the next one's top.
  float gap = 30;

 protected:
  void update() override;
};

}  // namespace rc
