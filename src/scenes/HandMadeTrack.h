#pragma once
// HandMadeTrack: the level object "level_m" as a hand-made track — the line ahead, 5 units from
// the newest piece's end on, seen beyond its barricade (TrackAhead moves it on with every piece).
// All its waypoints but the joint are tagged "random" and bend sideways by up to 0.5 units (more
// once the difficulty swings the pieces wider); the child "Path" carries the path, its
// pathGenereteOnStart and three pathDrawOnStart (sleepers, left rail, right rail), each laying
// under its own holder at the origin, which merges what was laid (meshCombine).
//
//   buildHandMadeTrack(world.createObject("level_m"));   // before the game controller wakes

namespace rc {

class GameObject;

/// Number of drawing layers of the hand-made track.
inline constexpr int kHandMadeLayers = 3;

/// Gives `level` its waypoints, its "Path" with the path and drawing components, the three
/// holders of the drawn segments (at the world origin) and its TrackAhead.
void buildHandMadeTrack(GameObject& level);

}  // namespace rc
