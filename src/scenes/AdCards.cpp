#include "scenes/AdCards.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/CoinsReward.h"
#include "services/ads/HideIfNoRewardAd.h"
#include "scenes/UiKit.h"

namespace rc {
namespace {

using namespace palette;

constexpr Vec2 kMiddle{540, 960};

// A lootbox chest of rounded blocks, with coins spilling over its rim, centred on `at`.
void paintChest(GameObject& area, Vec2 at) {
  addPanel(area, "glow", at + Vec2(0, 40), {560, 560}, withAlpha(kCoinGold, 0.18f), 280);
  addPanel(area, "glowInner", at + Vec2(0, 40), {400, 400}, withAlpha(kCoinGold, 0.22f), 200);
  addPanel(area, "body", at + Vec2(0, -70), {420, 230}, colour("#8e5b34"), 28);
  addPanel(area, "bodyShade", at + Vec2(0, -150), {420, 70}, colour("#6f4426"), 28);
  addPanel(area, "lid", at + Vec2(0, 90), {450, 130}, colour("#a0683c"), 40);
  addPanel(area, "bandLeft", at + Vec2(-150, -20), {44, 350}, colour(kCoinGold), 10);
  addPanel(area, "bandRight", at + Vec2(150, -20), {44, 350}, colour(kCoinGold), 10);
  addPanel(area, "rim", at + Vec2(0, 30), {460, 30}, colour("#5a3620"), 12);
  addPanel(area, "lock", at + Vec2(0, 10), {80, 100}, colour(kCoinGold), 16);
  addPanel(area, "keyhole", at + Vec2(0, 0), {20, 40}, colour("#5a3620"), 10);
  const Vec2 coins[] = {{-120, 190}, {0, 230}, {120, 185}, {-55, 290}, {70, 300}};
  for (const Vec2& c : coins) addPanel(area, "coin", at + c, {96, 96}, colour(kPaper), 48).sprite = "coin";
}

// The cards show the lootbox, where every theme the player does not own yet can be won.
void paintHouseAd(GameObject& area, HouseAdKind kind) {
  const Vec2 centre = HouseAds::kAreaCentre;
  const Vec2 size = HouseAds::kAreaSize;
  addPanel(area, "card", centre, size, colour(kInk), 70);
  addPanel(area, "banner", centre + Vec2(0, size.y * 0.5f - 120), {size.x - 80, 160}, colour(kAccent), 60);
  addLabel(area, "title", "LOOTBOX", centre + Vec2(0, size.y * 0.5f - 120), 96, colour(kPaper), true);
  paintChest(area, centre + Vec2(0, 40));
  const bool rewarded = kind == HouseAdKind::Rewarded;
  addLabel(area, "line1", rewarded ? "WIN A NEW WORLD THEME" : "NEW WORLD THEMES INSIDE", centre + Vec2(0, -330),
           52, colour(kPaper), true);
  addLabel(area, "line2", "collect coins, open the lootbox", centre + Vec2(0, -410), 40, withAlpha(kPaper, 0.8f));
  addLabel(area, "line3", "and dress your train for the ride", centre + Vec2(0, -465), 40, withAlpha(kPaper, 0.8f));
}

}  // namespace

Template coinsRewardPanel() {
  return {"CoinsRewardPanel", [](GameObject& root) {
            auto& offer = root.addComponent<CoinsReward>();
            // The shade takes every touch: the train waits until the offer ends.
            addPanel(root, "shade", kMiddle, {1080, 1920}, withAlpha(kShade, 0.6f)).raycastTarget = true;
            addPanel(root, "card", {540, 1010}, {860, 860}, colour(kInk), 70);
            addLabel(root, "title", "FREE COINS", {540, 1320}, 96, colour(kPaper), true);
            addPanel(root, "coin", {400, 1150}, {130, 130}, colour(kPaper), 65).sprite = "coin";
            Text& amount = addLabel(root, "coinsText", "250", {610, 1150}, 120, colour(kCoinGold), true);
            amount.size = {320, 170};
            amount.alignment = TextAlign::Left;
            offer.coinsText = &amount;
            addLabel(root, "line", "watch a short ad to get them", {540, 1010}, 44, withAlpha(kPaper, 0.85f));
            Button& watch =
                clicky(addButton(root, "watchButton", "WATCH AD", {540, 850}, {620, 160}, colour(kGood), 60));
            watch.gameObject().addComponent<HideIfNoRewardAd>();
            watch.onClick.attach(&offer, &CoinsReward::ShowAd);
            Button& decline = clicky(
                addButton(root, "declineButton", "NO THANKS", {540, 680}, {420, 110}, withAlpha(kPaper, 0.15f), 44));
            decline.onClick.attach(&offer, &CoinsReward::Resume);
          }};
}

HouseAds& addHouseAds(World& world, bool enabled) {
  auto ads = std::make_unique<HouseAds>(HouseAdsDef{.enabled = enabled, .painter = paintHouseAd});
  HouseAds& house = *ads;
  world.addSystem(std::move(ads));
  return house;
}

}  // namespace rc
