/*
 * Lays out the bar from a small table, in which each entry pairs a button with the DolniMenu
 * method its click calls. The entry for the current screen is disabled and gets no listener, and
 * an active LOOTBOX button also gets the pulse. The caller receives the menu component to finish
 * its setup.
 */
#include "scenes/MenuBar.h"

#include <string_view>

#include "game/flow/DolniMenu.h"
#include "game/scenery/Wiggle.h"
#include "game/scenery/wigle_me.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/UiKit.h"

namespace rc {
namespace {

// Seconds from the button's rest size to its largest and back again.
constexpr float kWiggleSeconds = 0.4f;

// The LOOTBOX button pulses while the coins buy a box, and stops for good once they do not.
void wiggleWhileAffordable(GameObject& button) {
  button.addComponent<CanvasGroup>();
  auto& anim = button.addComponent<Animator>();
  anim.transitionSeconds = kWiggleSeconds;
  button.addComponent<Wiggle>();
  // Takes the animator made above, so that one has to be added first.
  button.addComponent<wigle_me>().anim = &anim;
}

}  // namespace

DolniMenu& addMenuBar(GameObject& parent, const char* here) {
  using namespace palette;
  GameObject& bar = parent.addChild("DolniMenu");
  auto& menu = bar.addComponent<DolniMenu>();
  Color plate = colour(kInk);
  plate.a = 0.6f;
  addPanel(bar, "plate", {540, 95}, {1080, 190}, plate);
  struct Entry {
    const char* name;
    const char* label;
    float x;
    const char* colour;
    void (DolniMenu::*go)();
  };
  // Centres 350 apart with buttons 330 wide leave gaps of 20, and margins of 25 in the 1080 wide
  // bar.
  const Entry entries[] = {
      {"collectionButton", "COLLECTION", 190, "#5352ed", &DolniMenu::GoToCollection},
      {"gameButton", "PLAY", 540, kGood, &DolniMenu::GoToGame},
      {"lootboxButton", "LOOTBOX", 890, kAccent, &DolniMenu::GoToLootbox},
  };
  for (const Entry& e : entries) {
    Button& button = addButton(bar, e.name, e.label, {e.x, 95}, {330, 120}, colour(e.colour), 44);
    // Matched against the visible label, not the object's name, so "" matches none.
    if (std::string_view(e.label) == here) {
      button.interactable = false;
      continue;
    }
    button.onClick.attach(&menu, e.go);
    if (e.go == &DolniMenu::GoToLootbox) wiggleWhileAffordable(button.gameObject());
  }
  return menu;
}

}  // namespace rc
