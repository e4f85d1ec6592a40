#pragma once
// GenerateRails: lays copies of a small segment (a rail piece or a sleeper) along a track piece's
// path, `spacing` apart, under `holder`. During a game the segments appear a step at a time, with
// `pauza` seconds between steps, so the track is seen being laid ahead of the train; the pieces of
// a game's start and those jumped over by the jump power-up are laid at once.
//
// Sleepers (prazce; `prazec` set) keep one rhythm across the joints between pieces: each piece's
// sleeper generator records in the game controller's `prazec_vzdalenost` how much of its piece
// lies beyond its last sleeper, and the next piece's starts `spacing` minus that, so the gap across
// the joint is exactly `spacing`. Pieces whose root lies at negative x (the first piece of a game)
// neither read nor write that gap.
//
// A copy that carries a RailSegment is bent along the path from its own distance to the next, so
// rail copies join into one continuous rail however far apart they are laid.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace rc {

class TrackPathHolder;

class GenerateRails : public Component {
 public:
  /// The segment to copy.
  Template segmentTemplate;
  /// This generator lays sleepers and keeps their rhythm across joints (Czech: sleeper).
  bool prazec = false;
  /// Parent of the copies.
  Handle<GameObject> holder;
  /// Distance along the path between consecutive copies; raised to 0.001 when smaller.
  float spacing = 0;
  /// Seconds between the steps of the gradual laying (0: two copies per frame).
  float pauza = 0;
  /// The path to lay along.
  Handle<TrackPathHolder> trackPath;

  /// Lays every copy at once.
  void GenerateQuick();
  /// The gradual laying, one step (two with a zero pause) per wait.
  Routine Generate();

 protected:
  void start() override;

 private:
  float prepare();
  bool keepsRhythm() const;
  float placeCopy(const TrackPathHolder& path, float distance);

  float minSpacing = 0.001f;
};

}  // namespace rc
