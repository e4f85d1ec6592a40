#pragma once
// pathDrawOnStart: lays rail or sleeper segments along a hand-made track's path (Czech: draw on
// start), two a frame so a long track does not stall a frame, and has its meshCombine merge them
// once the last one is down. Generate() again (the smooth power-up) clears what was drawn — the
// segments, a merge still pending and the mesh of the last merge — and draws anew along the
// path as it is then.
//
//   auto& rails = pathObject.addComponent<pathDrawOnStart>();
//   rails.segmentTemplate = railSegment;     rails.spacing = 0.1f;
//   rails.holder = &railHolder;              rails.holder2 = &railHolder.addComponent<meshCombine>();
//   rails.trackPath = &pathHolder;           // drawn before the first frame

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace rc {

class TrackPathHolder;
class meshCombine;

class pathDrawOnStart : public Component {
 public:
  /// Smallest spacing between segments.
  static constexpr float minSpacing = 0.001f;

  /// The rail or sleeper segment.
  Template segmentTemplate;
  /// Parent of the segments.
  Handle<GameObject> holder;
  /// Merges the segments when the drawing ends (may be empty: the segments stay).
  Handle<meshCombine> holder2;
  /// Distance between segments along the path.
  float spacing = 0;
  /// The path to draw along.
  Handle<TrackPathHolder> trackPath;

  /// Removes the old segments and starts drawing; does nothing unless the path, the template and
  /// the holder are all set.
  void Generate();
  /// Destroys every segment under `holder` at once, the last first.
  void DestroyObjects();
  /// True while segments are still being laid.
  bool drawing() const { return drawing_; }

 protected:
  void start() override { Generate(); }

 private:
  /// The drawing routine (Czech: draw): two segments a frame, then the merge.
  Routine Vykresli();
  void placeSegment(const TrackPathHolder& path, float distance);

  bool drawing_ = false;
};

}  // namespace rc
