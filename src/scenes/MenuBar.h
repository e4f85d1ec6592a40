#pragma once
// The bottom menu bar of the game scene's menu and of the collection screen: COLLECTION, PLAY and
// LOOTBOX, each through the bar's DolniMenu (the click sound, the wait, the loading picture).

namespace rc {

class DolniMenu;
class GameObject;

/// Builds the bar under `parent`; the button of the screen the bar stands on (`here`: "COLLECTION",
/// or "" for none) is shown but does nothing. Its DolniMenu still needs its loading picture.
DolniMenu& addMenuBar(GameObject& parent, const char* here = "");

}  // namespace rc
