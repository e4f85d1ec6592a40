#include "game/scenery/CameraAim.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/MoveCamera.h"
#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace rc {
namespace {

// The piece is sampled this many times along its path.
constexpr int kSamples = 24;
// The train's tail behind the piece's start is sampled this many times.
constexpr int kTailSamples = 4;
// Share of the view's width the piece may use, leaving a margin at both sides.
constexpr float kWidthUse = 0.86f;

// Angles (radians) of a span of directions: the least and the most.
struct Span {
  float low = 1e9f;
  float high = -1e9f;
  void add(float angle) {
    low = std::min(low, angle);
    high = std::max(high, angle);
  }
  float middle() const { return 0.5f * (low + high); }
  float width() const { return high - low; }
};

}  // namespace

void CameraAim::measure(const TrackPathHolder& piece, const TrackPathHolder* wagons, const Vec3& eye) {
  const float wagonsLength = wagons ? wagons->length() : 0.0f;
  if (measuredPiece_.get() == &piece && measuredEye_ == eye && measuredWagonsLength_ == wagonsLength) return;
  measuredPiece_ = &piece;
  measuredEye_ = eye;
  measuredWagonsLength_ = wagonsLength;
  // Sideways angle from +x towards +z and downward angle of every sample, seen from the eye.
  Span sideways;
  Span down;
  auto add = [&](const Vec3& point) {
    const Vec3 to = point - eye;
    const float ground = std::max(std::hypot(to.x, to.z), 1e-3f);
    sideways.add(std::atan2(to.z, to.x));
    down.add(std::atan2(-to.y, ground));
  };
  for (int i = 0; i <= kSamples; ++i) add(piece.pointAtTime(static_cast<float>(i) / kSamples, EndOfPath::Stop));
  // The wagons trail behind the engine's spot at the piece's start, on the piece before.
  if (wagons && wagons->length() > 0) {
    const float start = wagons->closestDistanceAlongPath(piece.pointAtTime(0, EndOfPath::Stop));
    for (int i = 1; i <= kTailSamples; ++i) {
      const float back = start - trainTail * static_cast<float>(i) / kTailSamples;
      // The first piece's wagons' path begins at its start: the tail lies straight behind it.
      const Vec3 at = back >= 0 ? wagons->pointAtDistance(back, EndOfPath::Stop)
                                : wagons->pointAtDistance(0, EndOfPath::Stop) + Vec3(back, 0, 0);
      add(at);
    }
  }
  sidewaysLow_ = sideways.low;
  sidewaysHigh_ = sideways.high;
  downLow_ = down.low;
  downHigh_ = down.high;
}

void CameraAim::start() {
  const GameObject* follower = camera.get();
  if (const MoveCamera* move = follower ? follower->getComponent<MoveCamera>() : nullptr) followOffset_ = move->xOffset;
}

const TrackPathHolder* CameraAim::framedWagons(const PathsManager& paths, const TrackPathHolder& piece) {
  const TrainController* train = TrainController::inst();
  if (train && train->Path() == &piece && train->PathVagony()) return train->PathVagony();
  return &piece == paths.currentPath.get() ? paths.currentPathVagony.get() : nullptr;
}

const TrackPathHolder* CameraAim::framedPiece(const PathsManager& paths) {
  const TrainController* train = TrainController::inst();
  if (train && train->PowerUpJump > 0 && train->Path()) return train->Path();
  return paths.currentPath.get();
}

void CameraAim::follow(MoveCamera& move, const PathsManager& paths, const TrackPathHolder& piece) const {
  const float lag = &piece == paths.currentPath.get() ? 0.0f : paths.CurrentPathLength();
  move.xOffset = followOffset_ - lag;
}

void CameraAim::update() {
  const PathsManager* paths = PathsManager::inst();
  const TrackPathHolder* piece = paths ? framedPiece(*paths) : nullptr;
  GameObject* follower = camera.get();
  MoveCamera* move = follower ? follower->getComponent<MoveCamera>() : nullptr;
  if (!piece || !move || piece->length() <= 0) return;
  follow(*move, *paths, *piece);
  const Vec3 now = follower->transform().position();
  const Vec3 eye{paths->Distance() + move->xOffset, now.y, now.z};
  transform().setPosition(eye);

  measure(*piece, framedWagons(*paths, *piece), eye);
  const Span sideways{sidewaysLow_, sidewaysHigh_};
  const Span down{downLow_, downHigh_};
  // The field of view that fits both spans: the downward one into the band between `top` and
  // `bottom`, the sideways one into the width (which is `aspect` of the height, in tangents).
  const float band = std::max(bottom - top, 0.1f);
  const float forHeight = down.width() / band;
  const float forWidth = 2.0f * std::atan(std::tan(0.5f * sideways.width() / kWidthUse) / aspect);
  const float wanted =
      std::clamp(glm::degrees(std::max(forHeight, forWidth)), minFieldOfView, maxFieldOfView);
  auto* lens = follower->getComponent<Camera>();
  float fov = wanted;
  if (lens) {
    // The first frame starts framed; later changes glide.
    lens->fieldOfView = framed_ ? lens->fieldOfView + std::clamp(wanted - lens->fieldOfView,
                                                                 -zoomRate * Time::deltaTime(),
                                                                 zoomRate * Time::deltaTime())
                                : wanted;
    fov = lens->fieldOfView;
  }
  // The train's last wagon sits `bottom` from the view's top edge: the view's middle lies above it
  // by that share less half the view. The far end then lies at `top` or below it, as the field of
  // view is just tall enough for the piece or taller (a winding piece widens it); anchored at the
  // far end instead, a wide view would lift the train and bring the track behind it into view.
  const float pitch = down.high - glm::radians(fov) * (bottom - 0.5f);
  const float yaw = sideways.middle();
  const Vec3 forward{std::cos(pitch) * std::cos(yaw), -std::sin(pitch), std::cos(pitch) * std::sin(yaw)};
  transform().setRotation(lookRotation(forward));
  if (!framed_) follower->transform().setRotation(transform().rotation());
  framed_ = true;
}

}  // namespace rc
