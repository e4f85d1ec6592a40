#pragma once
// PathsManager: the scene's single source of track. Each generateNextPath lays one track piece at the
// far end of the line, with the engine's path over that piece and the wagons' path over the previous
// piece and this one; it also keeps the joint state that joins one piece to the next, lays ground
// tiles ahead, and replaces the newest piece on request.
//
//   PathsManager& paths = obj.addComponent<PathsManager>();   // after GameDifficultyController
//   paths.pathsHolder = holder.handle();
//   paths.path = trackPieceTemplate(waypointTemplate());
//   paths.generateNextPath(false);                 // the piece from -pathLength to 0
//   paths.generateNextPath(true);                  // the piece from 0 to pathLength, with coins
//   paths.GenerateNextGround(groundTile, &groundHolder);
//   TrackPathHolder* engine = paths.currentPath.get();
//
// The piece's waypoint builder reads and rewrites the joint state (CurrentEndOffset, helperWaypoints,
// firstWaypointOffset, offsetType) while the piece is created. The state as it was before the newest
// piece is kept, so that generateNewPath's replacement joins the previous piece exactly instead of
// starting where the replaced piece ended. Trimming old pieces and tiles is the caller's: it may
// destroy any child of pathsHolder except the two newest pieces, whose waypoints the paths use.

#include "game/track/OffsetType.h"
#include "game/track/TrackPathHolder.h"
#include "game/track/WaypointList.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"

namespace rc {

class PathsManager : public SceneSingleton<PathsManager> {
 public:
  /// Length of a ground tile along x; tiles are laid this far apart.
  static constexpr float kGroundTileLength = 5.0f;

  /// Parent of every track piece.
  Handle<GameObject> pathsHolder;
  /// The track-piece template.
  Template path;
  /// The engine's path: the newest piece only.
  Handle<TrackPathHolder> currentPath;
  /// The wagons' path: the previous piece followed by the newest.
  Handle<TrackPathHolder> currentPathVagony;
  /// Waypoints of the newest piece.
  WaypointList currentWaypoints;
  /// Waypoints of the piece before it.
  WaypointList previousWaypoints;
  /// The next joint is made with straight stubs.
  bool helperWaypoints = true;
  /// When continuing askew: how far the next piece's first bend lies from its start offset.
  float firstWaypointOffset = 0.0f;
  /// When continuing askew: on which side of the start offset that bend lies.
  OffsetType offsetType = OffsetType::SAME;
  /// Raised by a dummy run that reached a coin of the newest piece; listeners are scene wiring.
  Event CantFinishPath;
  /// Most times replaceNewestPiece replaces one piece.
  int maxReplacements = 10;

  /// The x at which the next piece will start.
  float Distance() const { return _distance; }
  void setDistance(float value) { _distance = value; }
  /// The x at which the laid ground ends.
  float GroundDistance() const { return _groundDistance; }
  void setGroundDistance(float value) { _groundDistance = value; }
  /// Length of the newest piece.
  float CurrentPathLength() const { return _currentPathLength; }
  void setCurrentPathLength(float value) { _currentPathLength = value; }
  /// The sideways offset at which the newest piece ends.
  float CurrentEndOffset() const { return _currentEndOffset; }
  void setCurrentEndOffset(float value) { _currentEndOffset = value; }

  /// Adds one piece at Distance, builds both paths and moves Distance on by pathLength; with
  /// `_makeCoinsEtc` the coins and the barricade are placed on it. Refused, with a warning, without
  /// a track-piece template, a paths holder or a difficulty controller.
  void generateNextPath(bool _makeCoinsEtc);
  /// Replaces the newest piece in place: removes the dummy runs and the piece's coins, restores the
  /// joint state from before that piece and builds a new one that joins the previous piece.
  void generateNewPath(bool _makeCoinsEtc);
  /// The scene's CantFinishPath listener: replaces the newest piece with coins, at most
  /// maxReplacements times per piece. A piece the player is charging for or running on is kept
  /// (its own run decides); by the time the train stands again a newer piece has been laid.
  void replaceNewestPiece();
  /// How often the newest piece was replaced.
  int replacementsOfNewest() const { return replacements_; }
  /// Lays one tile of `groundTile` under `groundHolder` when the ground reaches less than 5 units
  /// beyond Distance; otherwise does nothing.
  void GenerateNextGround(const Template& groundTile, GameObject* groundHolder);

 protected:
  void awake() override;

 private:
  // What joins the newest piece to the one before it.
  struct JointState {
    float endOffset = 0.0f;
    bool helperWaypoints = true;
    float firstWaypointOffset = 0.0f;
    OffsetType offsetType = OffsetType::SAME;
  };

  bool canGenerate() const;
  JointState joint() const;
  void restoreJoint(const JointState& state);
  void createPiece();
  void removeDummyRuns();
  void clearCoins();
  void placeCoins();
  void notifyTrain();

  Handle<GameObject> pt;  // the newest piece
  float _distance = 0.0f;
  float _groundDistance = 7.5f;
  float _currentPathLength = 0.0f;
  float _currentEndOffset = 0.0f;
  int replacements_ = 0;
  JointState jointBeforeNewest_;
};

}  // namespace rc
