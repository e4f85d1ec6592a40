/*
 * Lays out a piece's waypoints once, as it wakes, by copying a template marker under its own
 * object. The markers are made strictly from start to end, because child order becomes list order.
 * The start offset, the first bend and the stubs depend on joint state left in the paths manager
 * by the previous piece, and this piece overwrites that state for its successor, so pieces must be
 * created in track order.
 */
#include "game/track/WaypointsOrganizer.h"

#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc {
namespace {

// The straight stubs at a joint lie this far and twice this far from it.
constexpr float kStub = 0.1f;
// The end offset lies within the band's half-width divided by this.
constexpr float kEndOffsetDivisor = 2.1f;

}  // namespace

void WaypointsOrganizer::awake() {
  const GameDifficultyController* difficulty = GameDifficultyController::inst();
  PathsManager* paths = PathsManager::inst();
  if (!difficulty || !paths) {
    log::warn("WaypointsOrganizer: no {} in the scene; the piece gets no waypoints",
              !difficulty ? "GameDifficultyController" : "PathsManager");
    return;
  }
  if (!waypoint.isValid()) {
    log::warn("WaypointsOrganizer: no waypoint template; the piece gets no waypoints");
    return;
  }
  _length = difficulty->pathLength;
  _curves = difficulty->pathCurves;
  _distance = paths->Distance();
  _helperWaypoints = paths->helperWaypoints;
  build(*paths, difficulty->currentRailOffset);
  _waypoints.clear();
  for (const auto& child : gameObject().children()) _waypoints.push_back(child->handle());
}

void WaypointsOrganizer::build(PathsManager& paths, float railOffset) {
  // The old end offset is read before it is replaced, and the new one is stored before the bends
  // because the last bend needs it.
  const float start = paths.CurrentEndOffset();
  const float end = Random::range(-railOffset / kEndOffsetDivisor, railOffset / kEndOffsetDivisor);
  paths.setCurrentEndOffset(end);

  makeWaypoint("start_0", _distance, start);
  if (_helperWaypoints) {
    makeWaypoint("start_11", _distance + kStub, start);
    makeWaypoint("start_1", _distance + 2 * kStub, start);
  }
  if (_curves >= 1) {
    // C bends leave C + 1 equal gaps: length 2.5 with 2 curves puts them at about 0.83 and 1.67.
    const float spacing = _length / static_cast<float>(_curves + 1);
    for (int i = 1; i <= _curves; ++i) makeBend(paths, i, spacing, start, railOffset);
  }
  // The last bend has set this flag for the joint at this end, so it can differ from its value at
  // the start stubs.
  if (_helperWaypoints) {
    makeWaypoint("end_0", _distance + _length - 2 * kStub, end);
    makeWaypoint("end_00", _distance + _length - kStub, end);
  }
  makeWaypoint("end_1", _distance + _length, end);
}

// Bend i: drawn from the band, or for the first bend after an askew joint the reflection of the
// previous piece's last bend (after which the joint state is back to its neutral form). The last
// bend decides the next joint.
void WaypointsOrganizer::makeBend(PathsManager& paths, int i, float spacing, float start, float railOffset) {
  const float drawn = Random::range(-railOffset, railOffset);
  float offset = drawn;
  if (i == 1 && !paths.helperWaypoints) {
    switch (paths.offsetType) {
      case OffsetType::LOWER:
        // An old bend at 0.1 with its end at 0.3 left LOWER and 0.2; this piece starts at 0.3, so
        // its first bend goes to 0.5.
        offset = start + paths.firstWaypointOffset;
        break;
      case OffsetType::HIGHER:
        offset = start - paths.firstWaypointOffset;
        break;
      case OffsetType::SAME:
        break;
    }
    // This reset comes before the last-bend check below, which overwrites it at once when the
    // piece has a single bend.
    _helperWaypoints = true;
    paths.helperWaypoints = true;
    paths.firstWaypointOffset = 0.0f;
    paths.offsetType = OffsetType::SAME;
    makeWaypoint("middle_1", _distance + spacing, offset);
  } else {
    makeWaypoint("middle_" + std::to_string(i), _distance + spacing * static_cast<float>(i), offset);
  }
  if (i == _curves) canContinueAskew(offset, paths.CurrentEndOffset(), railOffset);
}

void WaypointsOrganizer::canContinueAskew(float _offset, float _endOffset, float _maxOffset) {
  PathsManager* paths = PathsManager::inst();
  bool askew = false;
  float firstOffset = 0.0f;
  OffsetType side = OffsetType::SAME;
  // The reflected bend is 2 * end - offset. With half-width 1, offset 0.8 and end 0.1 reflect to
  // -0.6, which fits; end -0.2 gives -1.2 and needs stubs. Equal offsets match neither branch and
  // get stubs too.
  if (_offset > _endOffset && _endOffset - (_offset - _endOffset) >= -_maxOffset) {
    askew = true;
    firstOffset = _offset - _endOffset;
    side = OffsetType::HIGHER;
  } else if (_offset < _endOffset && _endOffset + (_endOffset - _offset) <= _maxOffset) {
    askew = true;
    firstOffset = _endOffset - _offset;
    side = OffsetType::LOWER;
  }
  _helperWaypoints = !askew;
  if (!paths) return;
  paths->helperWaypoints = !askew;
  paths->firstWaypointOffset = firstOffset;
  paths->offsetType = side;
}

void WaypointsOrganizer::makeWaypoint(std::string name, float x, float z) {
  GameObject* marker = instantiate(waypoint, Vec3(x, 0.0f, z), kIdentityRotation, &gameObject());
  if (marker) marker->setName(std::move(name));
}

}  // namespace rc
