/*
 * Builds the lootbox screen as separate parts and joins them by pointers and events.
 * buildLootboxScene creates the chest, the handler, its UI and the ad component, then passes them
 * in a Screen to buildTexts and buildButtons, which store the labels and groups they make in those
 * components. wire comes last and subscribes to the handler's events: one for the start of a roll
 * and two for its end, a new theme or a duplicate. From then on a press on the buy button enters
 * at LootboxHandler::openLootbox, and the events drive chest, texts and buttons. wire copies the
 * "OPENING..." handle, so buildTexts has to run before it.
 */
#include "scenes/LootboxScene.h"

#include "game/flow/GameController.h"
#include "game/flow/MenuHelper.h"
#include "game/flow/startMe.h"
#include "game/scenery/Spin.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameLooks.h"
#include "scenes/PersistentObjects.h"
#include "scenes/ShowcaseStage.h"
#include "scenes/UiKit.h"
#include "skins/AnotherLootboxAd.h"
#include "skins/LootboxHandler.h"
#include "skins/LootboxInstance.h"
#include "skins/LootboxUI.h"
#include "skins/isEnoughCoins.h"
#include "skins/lootboxPrice.h"
#include "skins/lootboxSkinSetLight.h"

namespace rc {
namespace {

using namespace palette;

// Skin 0 only lends its ground to other themes: it is not a prize.
constexpr int kGroundOnlySkin = 0;
// A full turn takes 360 / 25 = 14.4 seconds.
constexpr float kShowcaseTurn = 25.0f;  // degrees per second

// The given alpha replaces the one from colour(), it does not multiply it: dim(kInk, 0.85f) has an
// alpha of exactly 0.85.
Color dim(const char* html, float alpha) {
  Color c = colour(html);
  c.a = alpha;
  return c;
}

// An empty parent whose active flag shows or hides everything put under it, so the UI needs one
// pointer per group.
GameObject& group(GameObject& parent, const char* name, bool shown) {
  GameObject& g = parent.addChild(name);
  g.setActive(shown);
  return g;
}

// Confetti over the stage; its renderer is off until its startMe finds the roll's flag.
Template celebration() {
  return {"celebration", [](GameObject& root) {
            root.transform().setLocalPosition({0, 1.6f, 0});
            auto& ps = root.addComponent<ParticleSystem>();
            // With an emission rate of 0 the particles come from the single burst, and its 140 fit
            // under the limit of 160. The end colour has zero alpha, so they fade out instead of
            // vanishing.
            ps.def = {.maxParticles = 160, .emissionRate = 0, .burst = 140, .duration = 3.0f, .looping = false,
                      .lifetimeMin = 1.4f, .lifetimeMax = 2.4f, .speedMin = 1.5f, .speedMax = 3.2f,
                      .spreadDegrees = 60.0f, .gravity = {0, -2.5f, 0}, .drag = 0.6f, .sizeStart = 0.07f,
                      .sizeEnd = 0.05f, .colorStart = {1.0f, 0.8f, 0.25f, 1.0f},
                      .colorEnd = {1.0f, 0.35f, 0.55f, 0.0f}, .spinMax = 6.0f, .seed = 11};
            ps.setRendererEnabled(false);
            root.addComponent<startMe>();
          }};
}

// References to components that live on the world's objects. The struct itself is a local of
// buildLootboxScene and is gone when that returns, so event listeners must capture what it refers
// to and not the struct.
struct Screen {
  LootboxHandler& handler;
  LootboxUI& ui;
  LootboxInstance& chest;
  AnotherLootboxAd& ad;
  Handle<GameObject> rolling{};  // "OPENING..." while the chest shakes
};

// The mesh sits on a child while the shaker is on the parent. The parent is also what the UI
// receives as its lootbox.
LootboxInstance& buildChest(World& world) {
  GameObject& chest = world.createObject("Lootbox");
  chest.transform().setPosition({0, kStageTop, 0});
  showMesh(chest.addChild("look"), chestMesh());
  auto& shaker = chest.addComponent<LootboxInstance>();
  shaker.amount = 0.06f;
  return shaker;
}

// The button's own label stays empty because its face has two lines: "Buy" at y 370 above the coin
// and price at y 290. Both lie inside the button, which spans y 235 to 425 (330 plus or minus half
// of 190).
void buildBuyButton(GameObject& canvas, Screen& s) {
  Button& buy = addButton(canvas, "buyButton", "", {540, 330}, {620, 190}, colour(kAccent));
  buy.onClick.attach(&s.handler, &LootboxHandler::openLootbox);
  GameObject& object = buy.gameObject();
  Text& line = addLabel(object, "notEnough", "Buy", {540, 370}, 56, colour(kPaper), true);
  addPanel(object, "coinIcon", {430, 290}, {52, 52}, colour(kPaper), 26).sprite = "coin";
  Text& price = addLabel(object, "price", "", {560, 290}, 50, colour(kPaper), true);
  price.size = {220, 70};
  s.handler.BuyButtonText = &price;
  auto& check = object.addComponent<isEnoughCoins>();
  // Here notEnough is the line that reads "Buy", and price is the handler's object, not the price
  // label.
  check.notEnough = &line;
  check.price = &s.handler.gameObject();
  s.ui.buyButton = &object;
}

// Apart from the title, subtitle and coin counter, the texts start inactive and wait for a roll or
// for the UI to show them.
void buildTexts(GameObject& canvas, Screen& s) {
  s.handler.coinUI = &addCoinCounter(canvas);
  addLabel(canvas, "title", "LOOTBOX", {540, 1680}, 110, colour(kPaper), true);
  addLabel(canvas, "subtitle", "a new world for your train", {540, 1590}, 42, dim(kPaper, 0.8f));
  Text& name = addLabel(canvas, "lootboxText", "", {540, 700}, 76, colour(kPaper), true);
  name.gameObject().setActive(false);
  s.ui.lootboxText = &name;
  Text& rarity = addLabel(canvas, "skinRarityText", "", {540, 615}, 52, colour(kPaper), true);
  rarity.gameObject().setActive(false);
  s.ui.skinRarityText = &rarity;
  GameObject& duplicate = group(canvas, "duplicateText", false);
  addLabel(duplicate, "text", "ALREADY IN YOUR COLLECTION", {540, 530}, 40, colour(kCoinGold), true);
  s.ui.duplicateText = &duplicate;
  // Its line at y 640 falls between the theme's name (700) and rarity (615) and would overlap
  // them, so the reveal hides it first.
  GameObject& rolling = group(canvas, "rollingText", false);
  addLabel(rolling, "text", "OPENING...", {540, 640}, 64, colour(kCoinGold), true);
  s.rolling = &rolling;
  // This shares the centre {540, 330} with the buy button and OK, so no two of the three should be
  // active together.
  Text& everything = addLabel(canvas, "ownEverythingText", "YOU OWN EVERY WORLD!", {540, 330}, 56,
                              colour(kCoinGold), true);
  everything.gameObject().setActive(false);
  s.ui.ownEverythingText = &everything;
}

void buildButtons(GameObject& canvas, Screen& s) {
  buildBuyButton(canvas, s);
  GameObject& back = group(canvas, "backButton", true);
  Button& leave = addButton(back, "back", "BACK", {170, 110}, {270, 120}, dim(kInk, 0.85f), 46);
  leave.onClick.attach(&s.handler, &LootboxHandler::goBack);
  // The menu helper lives on the handler's object. Its loading screen is filled in at the end of
  // this function, once the picture exists.
  auto& menu = s.handler.gameObject().addComponent<MenuHelper>();
  Button& shop = addButton(back, "collection", "COLLECTION", {880, 110}, {330, 120}, colour("#5352ed"), 44);
  shop.onClick.attach(&menu, &MenuHelper::goToShop);
  s.ui.backButton = &back;

  GameObject& ok = group(canvas, "okButton", false);
  addButton(ok, "ok", "OK", {540, 330}, {500, 170}, colour(kGood), 70)
      .onClick.attach(&s.ui, &LootboxUI::resetShopState);
  s.ui.okButton = &ok;

  GameObject& again = group(canvas, "adGroup", false);
  Button& another = addButton(again, "openAnother", "", {540, 150}, {620, 130}, dim("#5352ed", 0.95f));
  another.onClick.attach(&s.ad, &AnotherLootboxAd::showAd);
  // The parts sit side by side in the button's x range of 230 to 850: the label takes 240 to 640,
  // the coin 650 to 694 and the price 715 to 825.
  addLabel(again, "label", "OPEN ANOTHER", {440, 150}, 44, colour(kPaper), true).size = {400, 80};
  addPanel(again, "coinIcon", {672, 150}, {44, 44}, colour(kPaper), 22).sprite = "coin";
  Text& price = addLabel(again, "price", "", {770, 150}, 40, colour(kCoinGold), true);
  price.size = {110, 70};
  // This price has its own lootboxPrice component, whereas the buy button's price label is handed
  // to the handler.
  price.gameObject().addComponent<lootboxPrice>();
  addLabel(again, "adNote", "after a short ad", {540, 60}, 32, dim(kPaper, 0.75f));
  s.ui.adGroup = &again;

  // One picture, hidden at first, serves both ways of leaving: through the UI and through the menu
  // helper.
  LoadingPicture loading = addLoadingPicture(canvas, false);
  s.ui.loadingScreen = &loading.screen;
  menu.loadingScreen = &loading.screen;
}

// The roll's steps: the buttons go and the chest shakes; at the end the chest gives way to the
// won theme's turning showcase, with confetti for a new one.
void wire(Screen& s) {
  LootboxHandler& h = s.handler;
  LootboxUI& ui = s.ui;
  LootboxInstance& chest = s.chest;
  // Copied by value because the listeners outlive the Screen. The handle is looked up at each use,
  // so a destroyed text is skipped.
  const Handle<GameObject> rolling = s.rolling;
  const auto showRolling = [rolling](bool shown) {
    if (GameObject* text = rolling.get()) text->setActive(shown);
  };
  h.startedRolling.attach(&ui, &LootboxUI::hideButtons);
  h.startedRolling.attach(&chest, &LootboxInstance::startShaking);
  h.startedRolling.attach(&h, [showRolling] { showRolling(true); });
  // Shared by both endings. The references captured here bind to the components themselves, not to
  // the Screen. The handler must create the won world before its worldPrefab is read for the spin;
  // if there is no model, the spin is left out.
  const auto reveal = [&h, &ui, &chest, showRolling] {
    showRolling(false);
    chest.stopShaking();
    ui.hideLootbox();
    h.createWonWorldPrefabAndSetText();
    if (GameObject* model = h.worldPrefab.get()) model->addComponent<Spin>().degreesPerSecond = kShowcaseTurn;
  };
  h.stoppedRolling.attach(&h, [reveal, &ui] {
    reveal();
    // The flag has to be set before the confetti is created, since that is what its startMe looks
    // for.
    GameController::LootBoxParticle = true;
    instantiate(celebration());
    ui.showButtonAfterRoll(false);
  });
  AnotherLootboxAd& ad = s.ad;
  h.stoppedRollingIsDuplicate.attach(&h, [reveal, &ui, &ad] {
    reveal();
    ui.showButtonAfterRoll(true);
    // The offer to open another box depends on the ad component, so a duplicate may end with no
    // such group.
    if (ad.offered()) ui.showAdGroup();
  });
}

}  // namespace

void buildLootboxScene(World& world, GameAudio* audio) {
  addPersistentObjects(world, audio);
  GameObject& lamp = addShowcaseStage(world);
  LootboxInstance& chest = buildChest(world);
  GameObject& object = world.createObject("LootboxHandler");
  auto& handler = object.addComponent<LootboxHandler>();
  auto& ui = object.addComponent<LootboxUI>();
  handler.lootboxUI = &ui;
  handler.disabledSkinId = {kGroundOnlySkin};
  // These are separate chances per rarity, not shares of one total: together they come to 100 + 50
  // + 25 + 10 = 185.
  handler.commonChance = 100;
  handler.rareChance = kRareChance;
  handler.epicChance = kEpicChance;
  handler.legendaryChance = kLegendaryChance;
  ui.lootbox = &chest.gameObject();
  ui.light = &lamp.addComponent<lootboxSkinSetLight>();
  auto& another = object.addComponent<AnotherLootboxAd>();
  another.ui = &ui;
  // The rolling handle is still empty here; buildTexts fills it.
  Screen s{handler, ui, chest, another};
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  buildTexts(canvas, s);
  buildButtons(canvas, s);
  wire(s);
}

}  // namespace rc
