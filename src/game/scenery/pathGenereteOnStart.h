#pragma once
// pathGenereteOnStart: builds the engine's path of a hand-made track object from the waypoints
// placed in the scene (Czech: generate on start). Waypoints tagged "random" take a sideways
// offset when the component is created, so the same track bends differently in every run; the
// smooth power-up calls generuj(false), which puts them back on the centre line (z = 0.01).
//
//   auto& gen = pathObject.addComponent<pathGenereteOnStart>();
//   gen.trackPath = &pathObject.addComponent<TrackPathHolder>();
//   gen.waypoints = {&a, &b, &c};          // set before the object wakes
//   gen.generuj(false);                    // later: straighten and rebuild

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class GameDifficultyController;
class TrackPathHolder;

class pathGenereteOnStart : public Component {
 public:
  /// Smallest sideways offset of a "random" waypoint, and where generuj(false) puts it.
  static constexpr float kStraight = 0.01f;

  /// Receives the built path.
  Handle<TrackPathHolder> trackPath;
  /// The path closes back to its first waypoint.
  bool closedLoop = true;
  /// The waypoints, in order.
  std::vector<Handle<GameObject>> waypoints;
  /// The widest bend of a "random" waypoint is at least this, whatever the difficulty (a scene
  /// value for a track that must bend visibly from the first piece on); 0: the difficulty's band.
  float minRailOffset = 0;

  /// Builds the path (Czech: generate): offsets the "random" waypoints (or straightens them when
  /// `_random` is false), then a flat TrackPath through every waypoint goes to `trackPath`.
  void generuj(bool _random);
  /// Sets the world z of every waypoint tagged "random": a random offset of 0.01 to the difficulty
  /// controller's `currentRailOffset` (or `minRailOffset`, the larger) on either side, or 0.01
  /// when `_random` is false. Both random numbers are drawn either way, so a straightening keeps
  /// the sequence as a bending would; they come from the sequence for looks (Random::looks), as
  /// the bends change only what is seen.
  void RandomPos(bool _random);

 protected:
  void awake() override { generuj(true); }

 private:
  float railOffset();

  Handle<GameDifficultyController> gameDiffController;
};

}  // namespace rc
