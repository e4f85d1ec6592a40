#pragma once
// CameraAim: on the camera's holder — frames the newest piece, the one the train waits on. Each
// frame it puts the holder where the camera is heading (the camera's own height and side, xOffset
// beyond the next piece's start) and turns it so that the whole piece, from the last wagon of the
// train standing at its start to the barricade, fills the band of a portrait screen between the
// HUD's top texts and its charge bar, the last wagon at the band's foot;
// the camera, which turns towards the holder, pans after the track's sideways swing. When a winding
// piece is wider than that band, the camera's field of view widens (and narrows again after it).
//
// A power-up jump lays each piece as its leg sets off, a whole piece ahead of the flying train:
// heading for the newest piece then, the camera would glide past the train and lose it below the
// picture. So while the train is in the air, the piece framed is the one it flies over, and the
// camera's follow offset is taken back by the newest piece's length until it has landed.
//
//   auto& aim = holder.addComponent<CameraAim>();   // before the camera's MoveCamera, so each
//   aim.camera = &cameraObject;                     // frame's offset is set before it moves
//
// Visual only: nothing of the game reads the holder but the camera.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace rc {

class MoveCamera;
class PathsManager;
class TrackPathHolder;

class CameraAim : public Component {
 public:
  /// The camera that turns towards this holder; its Camera's field of view is set here.
  Handle<GameObject> camera;
  /// Share of the screen's height, from the top, where the far end of the piece may reach.
  float top = 0.31f;
  /// Share of the screen's height, from the top, where the train's last wagon may reach (the
  /// charge bar and the menu's hint lie below it).
  float bottom = 0.78f;
  /// Length of the train behind the engine's spot, along the wagons' path: the two wagons and
  /// the second one's own half length.
  float trainTail = 1.05f;
  /// Width over height of the screen the piece must fit (the game's portrait window).
  float aspect = 540.0f / 960.0f;
  /// Narrowest and widest vertical field of view, in degrees.
  float minFieldOfView = 50.0f;
  float maxFieldOfView = 78.0f;
  /// Fastest change of the field of view, in degrees per second.
  float zoomRate = 20.0f;

 protected:
  void start() override;
  void update() override;

 private:
  /// The newest piece, which the train waits on; during a jump, the piece the train flies over.
  static const TrackPathHolder* framedPiece(const PathsManager& paths);
  /// The wagons' path of the train standing at the start of `piece`.
  static const TrackPathHolder* framedWagons(const PathsManager& paths, const TrackPathHolder& piece);
  /// Points the camera's follow at `piece`: its offset beyond the newest piece, less the lag.
  void follow(MoveCamera& move, const PathsManager& paths, const TrackPathHolder& piece) const;
  /// Measures the piece and the train standing at its start from `eye` again, only when the piece
  /// or the eye changed since last time.
  void measure(const TrackPathHolder& piece, const TrackPathHolder* wagons, const Vec3& eye);

  float followOffset_ = 0;  // the camera's own xOffset, beyond the newest piece
  Handle<const TrackPathHolder> measuredPiece_;
  Vec3 measuredEye_{0.0f};
  float measuredWagonsLength_ = 0;  // the wagons' path is laid after the piece at the start
  bool framed_ = false;              // the camera has been put on its first framing
  // Angles (radians) the piece spans seen from the eye: sideways from +x towards +z, and down.
  float sidewaysLow_ = 0, sidewaysHigh_ = 0, downLow_ = 0, downHigh_ = 0;
};

}  // namespace rc
