#include "scenes/GamePopups.h"

#include <algorithm>
#include <string>

#include "game/Tags.h"
#include "game/flow/PopupFade.h"
#include "game/flow/TurnOffShowingPopup.h"
#include "game/flow/bigCoinText.h"
#include "game/flow/comboText.h"
#include "game/flow/rewardPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "scenes/UiKit.h"
#include "services/ads/donateManager.h"

namespace rc {
namespace {

// The panels stand above the view's track band (CameraAim's `top`), over the level's number: the
// track ahead, the barricade, the train and the charge bar stay in sight while one shows.
constexpr Vec2 kCentre{540, 1555};
// Around the centre at 540, 1555 this covers x from 180 to 900 and y from 1450 to 1660, so a
// line's offset has to stay well within 105 of the centre.
constexpr Vec2 kCardSize{720, 210};

// The new best's bonus flies in just under the coins it is paid into, clear of the best score's
// line (which already says "NEW BEST!"), the level's number and the track.
constexpr Vec2 kBonusCentre{190, 1700};
constexpr Vec2 kBonusSize{300, 96};

// A rounded card with the queue's closing step; the caller adds its lines.
void card(GameObject& root, const char* colour, Vec2 centre = kCentre, Vec2 size = kCardSize) {
  root.setTag(tag::kPopup);
  root.addComponent<PopupFade>();
  // Unseen until the fade's first frame sets it (the panel may be made after this frame's updates);
  // it grows about the card's centre, which the root's empty element marks.
  root.addComponent<CanvasGroup>().alpha = 0.0f;
  auto& pivot = root.addComponent<UiElement>();
  pivot.position = centre;
  pivot.size = {0, 0};
  pivot.raycastTarget = false;
  root.addComponent<TurnOffShowingPopup>();
  addPanel(root, "card", centre, size, palette::colour(colour), std::min(60.0f, size.y * 0.5f));
}

// A line of a card of colour `tint`, in ink or white, whichever reads on it.
Text& line(GameObject& root, const char* tint, const char* name, const char* text, float dy, float size) {
  Text& label = addLabel(root, name, text, kCentre + Vec2(0, dy), size, readableOn(palette::colour(tint)), true);
  label.size = {kCardSize.x - 60, size * 1.4f};
  return label;
}

}  // namespace

Template donatePopUp() {
  return {"DonatePopUp", [](GameObject& root) {
            using namespace palette;
            auto& donate = root.addComponent<donateManager>();
            addShade(root, 0.7f);
            addPanel(root, "card", {540, 1000}, {860, 760}, colour(kInk), 70);
            // The title keeps to the card's inner width (smaller type where it would run over).
            addLabel(root, "title", "ENJOYING RAIL CHARGE?", {540, 1270}, 64, colour(kCoinGold), true).size = {760, 90};
            addLabel(root, "line1", "It is made by a small team", {540, 1160}, 42, colour(kPaper));
            addLabel(root, "line2", "and free of charge.", {540, 1105}, 42, colour(kPaper));
            addLabel(root, "line3", "A donation keeps the trains running.", {540, 1050}, 42, colour(kPaper));
            Button& open = addButton(root, "donateButton", "DONATE", {540, 900}, {560, 150}, colour(kAccent), 60);
            open.onClick.attach(&donate, &donateManager::openPatreon);
            Button& close = addButton(root, "closeButton", "CLOSE", {540, 720}, {400, 120}, colour("#57606f"), 48);
            close.onClick.attach(&donate, &donateManager::closePopUp);
          }};
}

Template newBestPopUp() {
  return {"NewBestPopUp", [](GameObject& root) {
            using namespace palette;
            card(root, kAccent, kBonusCentre, kBonusSize);
            addPanel(root, "coin", kBonusCentre - Vec2(80, 0), {64, 64}, colour(kPaper), 32).sprite = "coin";
            Text& bonus = addLabel(root, "bonus", "+100", kBonusCentre + Vec2(40, 0), 58,
                                   readableOn(colour(kAccent)), true);
            bonus.size = {170, 80};
          }};
}

Template comboPopUp(bool withCoins) {
  return {withCoins ? "ComboPopUpCoins" : "ComboPopUp", [](GameObject& root) {
            card(root, "#5352ed");
            auto& combo = root.addComponent<comboText>();
            combo.text1 = &line(root, "#5352ed", "text1", "", 40, 76);
            combo.text2 = &line(root, "#5352ed", "text2", "", -52, 56);
          }};
}

Template rewardPopUpCoins() {
  return {"RewardPopUpCoins", [](GameObject& root) {
            card(root, palette::kGood);
            line(root, palette::kGood, "title", "REWARD!", 40, 76);
            line(root, palette::kGood, "amount", "+250", -52, 56);
          }};
}

Template customRewardPopUpCoins() {
  return {"CustomRewardPopUpCoins", [](GameObject& root) {
            card(root, palette::kGood);
            line(root, palette::kGood, "title", "REWARD!", 40, 76);
            root.addComponent<rewardPopUp>().amountText = &line(root, palette::kGood, "amount", "", -52, 56);
          }};
}

Template bigCoinPopUp() {
  return {"BigCoinPopUp", [](GameObject& root) {
            card(root, "#eccc68");
            auto& value = root.addComponent<bigCoinText>();
            value.text1 = &line(root, "#eccc68", "text1", "", 50, 84);
            value.text2 = &line(root, "#eccc68", "text2", "", -60, 64);
          }};
}

Template challengeRewardPopUp(int reward) {
  return {"ChallengeRewardPopUp", [reward](GameObject& root) {
            card(root, palette::kGood);
            line(root, palette::kGood, "title", "CHALLENGE REWARD", 50, 72);
            line(root, palette::kGood, "amount", ("+" + std::to_string(reward)).c_str(), -60, 64);
          }};
}

}  // namespace rc
