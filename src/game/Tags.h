#pragma once
// The tags of the game's objects: the scene builders set them and the components that meet those
// objects (in a contact, a search or a zone) test for them, all by these names.
//
//   root.setTag(tag::kCoin);
//   if (other.compareTag(tag::kBarricade)) crash();

namespace rc::tag {

inline constexpr char kCoin[] = "coin";
inline constexpr char kBigCoin[] = "bigCoin";
inline constexpr char kBarricade[] = "barikada";
inline constexpr char kMagnet[] = "magnet";
inline constexpr char kChallenge[] = "challenge";
inline constexpr char kPopup[] = "popup";
/// A piece's stand-in train, removed when the piece is replaced.
inline constexpr char kDummyTrain[] = "dummyTrain";
/// The zone along the rails that clears the scenery.
inline constexpr char kRailCollider[] = "railCollider";
/// A waypoint the track builder bends anew.
inline constexpr char kRandomWaypoint[] = "random";
/// A ground's pond marker, and the dry band beside the track.
inline constexpr char kWater[] = "water";
inline constexpr char kNotWater[] = "notWater";
inline constexpr char kEnvironmentObject[] = "environmentObject";
/// Kept where it is by a fling zone (Czech: do not delete).
inline constexpr char kKeep[] = "nemazat";

}  // namespace rc::tag
