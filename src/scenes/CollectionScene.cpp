/*
 * Builds the skin browsing screen and wires it to one skinChanger2, which the arrows, the select,
 * back and lootbox buttons and the swipe object all call or point to. That component is created
 * before the canvas, because the two canvas builders store pointers to their labels, button, menu
 * bar and loading picture in it.
 */
#include "scenes/CollectionScene.h"

#include "game/flow/DolniMenu.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuBar.h"
#include "scenes/PersistentObjects.h"
#include "scenes/ShowcaseStage.h"
#include "scenes/UiKit.h"
#include "skins/OwnedSkinsCounter.h"
#include "skins/skinChanger2.h"
#include "skins/swipe.h"

namespace rc {
namespace {

using namespace palette;

// Replaces the alpha of the parsed colour: dim(kInk, 0.7f) lets 30 percent of what lies behind
// show through.
Color dim(const char* html, float alpha) {
  Color c = colour(html);
  c.a = alpha;
  return c;
}

void buildTexts(GameObject& canvas, skinChanger2& screen) {
  screen.coins = &addCoinCounter(canvas);
  addLabel(canvas, "title", "COLLECTION", {540, 1680}, 100, colour(kPaper), true);
  // Starts empty and is not handed to the screen; the counter component sits on the label's own
  // object.
  addLabel(canvas, "owned", "", {540, 1595}, 44, dim(kPaper, 0.85f), true)
      .gameObject()
      .addComponent<OwnedSkinsCounter>();
  screen.nazev = &addLabel(canvas, "nazev", "", {540, 700}, 76, colour(kPaper), true);
  screen.rarity = &addLabel(canvas, "rarity", "", {540, 615}, 52, colour(kPaper), true);
}

void buildButtons(GameObject& canvas, skinChanger2& screen) {
  Button& back = addButton(canvas, "backButton", "BACK", {925, 1820}, {230, 100}, dim(kInk, 0.85f), 42);
  back.onClick.attach(&screen, &skinChanger2::goToGame);
  Button& left = addButton(canvas, "prevArrow", "<", {95, 1000}, {130, 130}, dim(kInk, 0.7f), 72);
  left.onClick.attach(&screen, &skinChanger2::prev);
  Button& right = addButton(canvas, "nextArrow", ">", {985, 1000}, {130, 130}, dim(kInk, 0.7f), 72);
  right.onClick.attach(&screen, &skinChanger2::next);
  Button& select = addButton(canvas, "buyButton", "", {540, 440}, {560, 160}, colour(kGood), 60);
  select.onClick.attach(&screen, &skinChanger2::buy);
  screen.buyBtn = &select;
  // The button's own caption is left empty and this child carries the text, so the screen can keep
  // a pointer to it. Its position repeats the button's 540, 440, not an offset from it.
  screen.buyButtonText = &addLabel(select.gameObject(), "label", "SELECT", {540, 440}, 60, colour(kPaper), true);
  Button& lootbox =
      addButton(canvas, "lootboxButton", "WIN MORE IN THE LOOTBOX", {540, 290}, {620, 90}, dim(kAccent, 0.9f), 36);
  lootbox.onClick.attach(&screen, &skinChanger2::goToLootbox);
  DolniMenu& bar = addMenuBar(canvas, "COLLECTION");
  screen.dolniMenu = &bar.gameObject();
  // Added last because canvas children draw in hierarchy order and the picture has to cover the
  // buttons and the menu bar. The screen and the bar share this one picture.
  LoadingPicture loading = addLoadingPicture(canvas, false);
  screen.loadingScreen = &loading.screen;
  bar.loadingScreen = &loading.screen;
}

}  // namespace

void buildCollectionScene(World& world, GameAudio* audio) {
  addPersistentObjects(world, audio);
  GameObject& lamp = addShowcaseStage(world);
  GameObject& row = world.createObject("WorldHandler");
  auto& screen = row.addComponent<skinChanger2>();
  screen.WorldHandler = &row;
  screen.movementStep = kRowSpeed;
  screen.sceneLight = &lamp;
  GameObject& input = world.createObject("swipe");
  input.addComponent<swipe>().sch = &screen;
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  buildTexts(canvas, screen);
  buildButtons(canvas, screen);
}

}  // namespace rc
