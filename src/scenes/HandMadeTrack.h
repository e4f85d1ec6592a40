#pragma once
// HandMadeTrack: the level object "level_m" as a hand-made track — the stretch of line the train
// came along, behind the first piece, from x = −12.5 to the first piece's start at x = −2.5. Its
// inner waypoints are tagged "random" and bend sideways when the scene starts; the child "Path"
// carries the path, its pathGenereteOnStart and three pathDrawOnStart (sleepers, left rail,
// right rail), each laying under its own holder, which merges what was laid (meshCombine).
//
//   buildHandMadeTrack(world.createObject("level_m"));   // before the game controller wakes

namespace rc {

class GameObject;

/// Number of drawing layers of the hand-made track.
inline constexpr int kHandMadeLayers = 3;

/// Gives `level` its waypoints, its "Path" with the path and drawing components, and the three
/// holders of the drawn segments, all at the world origin.
void buildHandMadeTrack(GameObject& level);

}  // namespace rc
