#pragma once
// LeaderboardCanvas: the leaderboard screen of the game scene — two columns of 25 rows (rank,
// name, score), the player's own line, a status line and the close button — over every other
// screen of the canvas.

namespace rc {

class GameObject;

/// Adds the (hidden) leaderboard screen to `canvas`.
void buildLeaderboardScreen(GameObject& canvas);

}  // namespace rc
