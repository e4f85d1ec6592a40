#pragma once
// OffsetType: at an askew joint, on which side of the joint's sideways offset the next piece's first
// bend goes.
//
//   if (paths.offsetType == OffsetType::LOWER) z = start + paths.firstWaypointOffset;
//
// LOWER: the old piece's last bend lay below the end offset, so the new first bend goes above it.
// HIGHER: the reverse. SAME: the joint does not continue askew.

namespace rc {

/// The side of the next piece's first bend at an askew joint (stored as int: 0, 1, 2).
enum class OffsetType : int { LOWER = 0, SAME = 1, HIGHER = 2 };

}  // namespace rc
