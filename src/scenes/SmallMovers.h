#pragma once
// SmallMovers: the game scene's little things that move or change by themselves, around the
// start of the line where the run's first view shows them:
//   - a knock-away zone on the engine's front (pushToFly): scenery beside the line that the train
//     brushes past flies off, spinning;
//   - a small station beside the first piece, merged into one draw two seconds after the scene
//     loads (meshCombineUvodni), with an open coal crate, a box turned inside out (MeshInverter);
//   - a balloon set loose across the view (moveMe) and a bird going round above the line on a
//     closed loop of its own (pathGenereteOnStartVagony, rotateByPath);
//   - in development mode, a row of fence posts that grows by one with every press of the space
//     key (pathCreat).
// The LOOTBOX button's wiggle (wigle_me) is the menu bar's, the smoke's quality switch (particle)
// the locomotive's.
//
//   addKnockZone(engine);
//   addStartDecor(world, game.developmentMode);

namespace rc {

class GameObject;
class World;

/// Puts the knock-away zone "knockZone" on `engine`'s front.
void addKnockZone(GameObject& engine);

/// Creates the station, the crate, the balloon, the bird and (in development mode) the fence
/// posts' first link.
void addStartDecor(World& world, bool developmentMode);

}  // namespace rc
