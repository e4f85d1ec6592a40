/*
 * Paints the house ads' cards and builds the coins offer from plain panels and labels. addHouseAds
 * gives HouseAds two callables: one asks the player's settings whether ads may show, the other
 * paints a card and counts its calls. paintHouseAd turns that count into a choice between a card
 * for each theme not yet owned and the lootbox card. The painters append children to the area they
 * get, and later children cover earlier ones, so the order of the calls is the layering.
 * coinsRewardPanel stands apart from this path: its buttons call the CoinsReward component on its
 * own root.
 */
#include "scenes/AdCards.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/RunInputs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerSettings.h"
#include "progress/ProgressHandler.h"
#include "scenes/ThemeTable.h"
#include "services/ads/CoinsReward.h"
#include "services/ads/HideIfNoRewardAd.h"
#include "scenes/UiKit.h"

namespace rc {
namespace {

using namespace palette;


// A lootbox chest of rounded blocks, with coins spilling over its rim, centred on `at`.
void paintChest(GameObject& area, Vec2 at) {
  // A rounding of half the side makes each glow a disc; where the two translucent discs overlap,
  // the middle looks brighter.
  addPanel(area, "glow", at + Vec2(0, 40), {560, 560}, withAlpha(kCoinGold, 0.18f), 280);
  addPanel(area, "glowInner", at + Vec2(0, 40), {400, 400}, withAlpha(kCoinGold, 0.22f), 200);
  addPanel(area, "body", at + Vec2(0, -70), {420, 230}, colour("#8e5b34"), 28);
  addPanel(area, "bodyShade", at + Vec2(0, -150), {420, 70}, colour("#6f4426"), 28);
  addPanel(area, "lid", at + Vec2(0, 90), {450, 130}, colour("#a0683c"), 40);
  // The bands reach from 195 below `at` to 155 above it, so they cross the body and end level with
  // the lid's top. They must follow both to stay visible.
  addPanel(area, "bandLeft", at + Vec2(-150, -20), {44, 350}, colour(kCoinGold), 10);
  addPanel(area, "bandRight", at + Vec2(150, -20), {44, 350}, colour(kCoinGold), 10);
  // The body ends at +45 and the lid begins at +25; the rim, from +15 to +45, hides that overlap.
  addPanel(area, "rim", at + Vec2(0, 30), {460, 30}, colour("#5a3620"), 12);
  addPanel(area, "lock", at + Vec2(0, 10), {80, 100}, colour(kCoinGold), 16);
  addPanel(area, "keyhole", at + Vec2(0, 0), {20, 40}, colour("#5a3620"), 10);
  // Offsets from `at`. The lowest coins reach down to about +140, just below the lid's top at
  // +155, and being added last they lie over it.
  const Vec2 coins[] = {{-120, 190}, {0, 230}, {120, 185}, {-55, 290}, {70, 300}};
  for (const Vec2& c : coins) addPanel(area, "coin", at + c, {96, 96}, colour(kPaper), 48).sprite = "coin";
}

// Drops the fourth component, so a theme colour is painted opaque whatever its own alpha is.
Color tone(const Vec4& c) { return Color{c.r, c.g, c.b, 1.0f}; }

// The theme as a little side view: its sky and sun, far hills, ground, the track on its sleepers
// and its train with both wagons, in the theme's own colours, inside `frame` around `at`.
void paintThemePicture(GameObject& area, const ThemeRecipe& theme, Vec2 at, Vec2 frame) {
  // Scenery is placed by fractions of `frame`, while the train and many sizes are fixed. For the
  // 780 by 560 frame used here, the ground runs from 67 below `at` down to the frame's edge at 280
  // below.
  const Theme& t = theme.colours;
  addPanel(area, "sky", at, frame, tone(t.sky), 40);
  addPanel(area, "sun", at + Vec2(frame.x * 0.3f, frame.y * 0.28f), {110, 110}, tone(t.glow), 55);
  addPanel(area, "cloud", at + Vec2(-frame.x * 0.25f, frame.y * 0.3f), {190, 60}, tone(t.cloud), 30);
  addPanel(area, "cloud2", at + Vec2(-frame.x * 0.05f, frame.y * 0.36f), {120, 44}, tone(t.cloud), 22);
  // The hills are whole rounded shapes; the ground is added after them to cover their lower parts.
  addPanel(area, "hill", at + Vec2(-frame.x * 0.2f, -frame.y * 0.02f), {frame.x * 0.56f, 240}, tone(theme.ground.hills), 120);
  addPanel(area, "hill2", at + Vec2(frame.x * 0.23f, -frame.y * 0.06f), {frame.x * 0.52f, 190}, tone(t.grassDark), 95);
  const float groundTop = at.y - frame.y * 0.12f;
  const float groundBottom = at.y - frame.y * 0.5f;
  addPanel(area, "ground", {at.x, (groundTop + groundBottom) * 0.5f}, {frame.x, groundTop - groundBottom}, tone(theme.ground.surface), 40);
  const float railY = groundBottom + (groundTop - groundBottom) * 0.45f;
  // Nine sleepers, 0.11 of the width apart, run from -0.44 to +0.44 and so stay centred; a
  // different count needs a different start or step.
  for (int i = 0; i < 9; ++i) {
    addPanel(area, "sleeper", {at.x - frame.x * 0.44f + i * frame.x * 0.11f, railY - 6}, {44, 26}, tone(t.sleeper), 4);
  }
  addPanel(area, "rail", {at.x, railY}, {frame.x - 20, 10}, tone(t.rail), 4);
  // The train runs to the right: two wagons behind the engine.
  const float wheelY = railY + 26;
  // Everything on the train is measured from wheelY, so moving the rail moves the whole train. The
  // wheels come after the body to lie over its lower edge.
  auto wagon = [&](const char* name, float x, const Vec4& body) {
    addPanel(area, name, {x, wheelY + 46}, {150, 80}, tone(body), 12);
    for (float dx : {-45.0f, 45.0f}) addPanel(area, "wheel", {x + dx, wheelY}, {40, 40}, tone(t.trainTrim), 20);
  };
  // These offsets do not scale: the last wagon's left edge is 305 left of the centre, so a frame
  // narrower than 610 would let the train stick out.
  wagon("wagon2", at.x - 230, t.wagon2Body);
  wagon("wagon", at.x - 60, t.wagonBody);
  const float engineX = at.x + 150;
  addPanel(area, "boiler", {engineX, wheelY + 50}, {200, 88}, tone(t.trainBody), 20);
  addPanel(area, "cab", {engineX - 60, wheelY + 110}, {90, 100}, tone(t.trainBody), 10);
  addPanel(area, "window", {engineX - 60, wheelY + 120}, {50, 40}, tone(t.trainWindow), 6);
  addPanel(area, "roof", {engineX - 60, wheelY + 165}, {110, 18}, tone(t.trainTrim), 6);
  addPanel(area, "chimney", {engineX + 60, wheelY + 112}, {34, 50}, tone(t.trainTrim), 6);
  addPanel(area, "band", {engineX + 20, wheelY + 50}, {14, 88}, tone(t.trainBrass), 4);
  for (float dx : {-65.0f, 0.0f, 65.0f}) addPanel(area, "wheel", {engineX + dx, wheelY}, {46, 46}, tone(t.trainTrim), 23);
}

// A rarity outside 0 to 3, such as -1 or 4, falls back to the common name. The bound 4 has to
// follow the length of kNames.
const char* rarityName(int rarity) {
  static constexpr const char* kNames[] = {"COMMON THEME", "RARE THEME", "EPIC THEME", "LEGENDARY THEME"};
  return rarity >= 0 && rarity < 4 ? kNames[rarity] : kNames[0];
}

// The card's frame and title banner, in the game's look.
void paintCard(GameObject& area, const std::string& title, const char* bannerColour) {
  const Vec2 centre = HouseAds::kAreaCentre;
  const Vec2 size = HouseAds::kAreaSize;
  addPanel(area, "card", centre, size, colour(kInk), 70);
  addPanel(area, "banner", centre + Vec2(0, size.y * 0.5f - 120), {size.x - 80, 160}, colour(bannerColour), 60);
  Text& name = addLabel(area, "title", title, centre + Vec2(0, size.y * 0.5f - 120), 84, colour(kPaper), true);
  name.size = {size.x - 120, 150};
}

// `kind` changes just the first line: a rewarded ad promises a theme, any other kind only mentions
// them.
void paintLootboxAd(GameObject& area, HouseAdKind kind) {
  const Vec2 centre = HouseAds::kAreaCentre;
  paintCard(area, "LOOTBOX", kAccent);
  paintChest(area, centre + Vec2(0, 40));
  const bool rewarded = kind == HouseAdKind::Rewarded;
  addLabel(area, "line1", rewarded ? "WIN A NEW WORLD THEME" : "NEW WORLD THEMES INSIDE", centre + Vec2(0, -330),
           52, colour(kPaper), true);
  addLabel(area, "line2", "collect coins, open the lootbox", centre + Vec2(0, -410), 40, withAlpha(kPaper, 0.8f));
  addLabel(area, "line3", "and dress your train for the ride", centre + Vec2(0, -465), 40, withAlpha(kPaper, 0.8f));
}

// A tagline too long for one line of the card, cut at the space nearest its middle.
std::pair<std::string, std::string> twoLines(const std::string& text) {
  constexpr std::size_t kOneLine = 38;
  // size() counts bytes, so accented letters weigh more than one. A text of exactly 38 stays
  // whole, with an empty second part.
  if (text.size() <= kOneLine) return {text, ""};
  std::size_t cut = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The positions are unsigned, so the smaller is always subtracted from the larger; a plain
    // difference would wrap round to a huge value. With 44 characters and spaces at 18 and 25, the
    // distances from 22 are 4 and 3, so the cut falls at 25. On a tie the earlier space stays.
    const auto distance = [&](std::size_t at) { return at > text.size() / 2 ? at - text.size() / 2 : text.size() / 2 - at; };
    if (text[i] == ' ' && (cut == std::string::npos || distance(i) < distance(cut))) cut = i;
  }
  // Without a space there is nowhere to cut, so the text goes back whole, however long. Otherwise
  // the space at the cut is dropped from both parts.
  if (cut == std::string::npos) return {text, ""};
  return {text.substr(0, cut), text.substr(cut + 1)};
}

void paintThemeAd(GameObject& area, const ThemeRecipe& theme) {
  const Vec2 centre = HouseAds::kAreaCentre;
  paintCard(area, theme.name, "#5352ed");
  addLabel(area, "rarity", rarityName(theme.rarity), centre + Vec2(0, 380), 40, colour(kCoinGold), true);
  paintThemePicture(area, theme, centre + Vec2(0, 50), {780, 560});
  const auto [first, second] = twoLines(theme.tagline);
  addLabel(area, "tagline", first, centre + Vec2(0, -300), 38, withAlpha(kPaper, 0.85f));
  // For a short tagline this label is simply empty; the lines below keep their places either way.
  addLabel(area, "tagline2", second, centre + Vec2(0, -350), 38, withAlpha(kPaper, 0.85f));
  addLabel(area, "line", "WIN IT IN THE LOOTBOX", centre + Vec2(0, -450), 52, colour(kPaper), true);
  addLabel(area, "line2", "collect coins and open it between runs", centre + Vec2(0, -530), 36, withAlpha(kPaper, 0.7f));
}

// Before any progress exists only theme 1 counts as owned, so the other themes can still be
// advertised.
bool owns(const ProgressHandler* progress, int id) {
  if (!progress) return id == 1;  // the starter theme
  for (const BoughtSkins& skin : progress->boughtSkins) {
    if (skin.id == id) return true;
  }
  return false;
}

// The cards take turns: each theme the player does not own yet, then the lootbox, and round again.
void paintHouseAd(GameObject& area, HouseAdKind kind, int turn) {
  // Built anew for every card, so a theme won since the last ad drops out of the round.
  std::vector<const ThemeRecipe*> unowned;
  const ProgressHandler* progress = ProgressHandler::inst();
  for (const ThemeRecipe& theme : themeRecipes()) {
    if (theme.id >= 1 && !owns(progress, theme.id)) unowned.push_back(&theme);
  }
  // The extra slot is the lootbox, and it also keeps the divisor above zero when every theme is
  // owned. With three unowned themes, turns 0 to 2 show them, turn 3 shows the lootbox and turn 4
  // starts again.
  const std::size_t pick = static_cast<std::size_t>(turn) % (unowned.size() + 1);
  if (pick < unowned.size()) {
    paintThemeAd(area, *unowned[pick]);
  } else {
    paintLootboxAd(area, kind);
  }
}

}  // namespace

Template coinsRewardPanel() {
  return {"CoinsRewardPanel", [](GameObject& root) {
            auto& offer = root.addComponent<CoinsReward>();
            // The shade takes every touch: the train waits until the offer ends.
            addShade(root, 0.6f);
            addPanel(root, "card", {540, 1010}, {860, 860}, colour(kInk), 70);
            addLabel(root, "title", "FREE COINS", {540, 1320}, 96, colour(kPaper), true);
            addPanel(root, "coin", {400, 1150}, {130, 130}, colour(kPaper), 65).sprite = "coin";
            // The component gets a pointer to this text so that it can change the amount; left
            // alignment keeps the first digit beside the coin however long the number is.
            Text& amount = addLabel(root, "coinsText", "250", {610, 1150}, 120, colour(kCoinGold), true);
            amount.size = {320, 170};
            amount.alignment = TextAlign::Left;
            offer.coinsText = &amount;
            addLabel(root, "line", "watch a short ad to get them", {540, 1010}, 44, withAlpha(kPaper, 0.85f));
            Button& watch =
                clicky(addButton(root, "watchButton", "WATCH AD", {540, 850}, {620, 160}, colour(kGood), 60));
            // Sits on the watch button alone, so NO THANKS does not depend on it and the player
            // keeps a way out.
            watch.gameObject().addComponent<HideIfNoRewardAd>();
            watch.onClick.attach(&offer, &CoinsReward::ShowAd);
            RunInputs::recordClicks(watch, "watch");
            Button& decline = clicky(
                addButton(root, "declineButton", "NO THANKS", {540, 680}, {420, 110}, withAlpha(kPaper, 0.15f), 44));
            decline.onClick.attach(&offer, &CoinsReward::Resume);
            RunInputs::recordClicks(decline, "nothanks");
          }};
}

HouseAds& addHouseAds(World& world, bool enabled) {
  // The count lives on the heap because the painter is a copyable closure: every copy then
  // advances the same number. The old value is passed on, so the first card is turn 0.
  auto turn = std::make_shared<int>(0);
  auto paint = [turn](GameObject& area, HouseAdKind kind) { paintHouseAd(area, kind, (*turn)++); };
  // The player's "ads" switch in settings.json, once the settings exist.
  auto allowed = [] {
    // Looked up at each call and not captured once, so settings created or changed later still
    // count; with no settings yet, ads are allowed.
    const PlayerSettings* settings = PlayerSettings::inst();
    return !settings || settings->ads();
  };
  auto ads = std::make_unique<HouseAds>(HouseAdsDef{.enabled = enabled, .allowed = allowed, .painter = paint});
  // The reference is taken before the move, which leaves `ads` empty. The service itself stays
  // where it is, owned by the world, so the returned reference must not outlive it there.
  HouseAds& house = *ads;
  world.addSystem(std::move(ads));
  return house;
}

}  // namespace rc
