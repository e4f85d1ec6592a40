/*
 * Builds the panels of the tapping challenge as templates, from the offer to its two possible
 * endings. Each function returns a name and a builder that fills the root later; shared helpers
 * lay out the board, the reward and the buttons. The offer, won and failed panels each carry their
 * own challangeManager, which gets the reward's text and the reward pop-up, while the instruction
 * panel uses startChallange instead. A button made by choice both records its click for the run
 * and calls a method on a component of the same root.
 */
#include "scenes/ChallengePanels.h"

#include <string>

#include "game/Tags.h"
#include "game/flow/RunInputs.h"
#include "game/flow/TurnOffShowingPopup.h"
#include "game/train/TapHint.h"
#include "game/train/challangeManager.h"
#include "game/train/startChallange.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"

namespace rc {
namespace {

using namespace palette;

constexpr const char* kWood = "#8e5b3a";
// A line that fits inside the inner panel, with a margin at both sides.
constexpr Vec2 kInnerLine{740, 110};

// The shaded screen and the wooden card every challenge panel stands on; the shade takes every
// touch, so the train waits for the panel's answer.
void board(GameObject& root, const char* title, const char* line) {
  // Shade, card, inner panel and texts are added from back to front. The inner panel shares the
  // card's centre and is 60 smaller each way, which leaves a wooden border of 30.
  addShade(root, 0.6f);
  addPanel(root, "card", {540, 1010}, {860, 860}, colour(kWood), 70);
  addPanel(root, "inner", {540, 1010}, {800, 800}, withAlpha(kInk, 0.35f), 56);
  addLabel(root, "title", title, {540, 1320}, 78, colour(kPaper), true).size = kInnerLine;
  // The line wraps onto a second one inside the inner panel.
  addLabel(root, "line", line, {540, 1205}, 40, withAlpha(kPaper, 0.9f)).size = {kInnerLine.x, 110};
}

// The coin icon and the reward under the title; returns the number's text.
Text& rewardLine(GameObject& root, const char* prefix) {
  // The number starts empty; whoever calls this must pass the returned text to the component that
  // fills it, as manager() does through valueText. An empty prefix still adds its label.
  addPanel(root, "coin", {380, 1080}, {120, 120}, colour(kPaper), 60).sprite = "coin";
  addLabel(root, "prefix", prefix, {495, 1080}, 100, colour(kCoinGold), true);
  Text& amount = addLabel(root, "valueText", "", {700, 1080}, 110, colour(kCoinGold), true);
  amount.size = {300, 160};
  amount.alignment = TextAlign::Left;
  return amount;
}

// Each built panel gets a fresh component with its own copy of the pop-up template, so nothing set
// on one panel's manager carries over to the next panel.
challangeManager& manager(GameObject& root, Text& value, const Template& rewardPopUp) {
  auto& m = root.addComponent<challangeManager>();
  m.valueText = &value;
  m.challangeRewardPopUp = rewardPopUp;
  return m;
}

// Every choice changes the run (its coins, its piece), so its clicks go into the run's record as `action`.
Button& choice(GameObject& root, const char* name, const char* action, const char* label, float y, const char* tint,
               bool big) {
  const Vec2 size = big ? Vec2{640, 160} : Vec2{440, 110};
  Button& button = clicky(addButton(root, name, label, {540, y}, size, colour(tint), big ? 58.0f : 44.0f));
  // `action` is the word that enters the run's record, apart from the button's name and label, so
  // a label can be reworded without changing the record. The caller still has to attach what the
  // button does.
  RunInputs::recordClicks(button, action);
  return button;
}

}  // namespace

Template challengeOfferPanel(const Template& rewardPopUp) {
  // The pop-up is captured by value because the builder runs after this function has returned,
  // when the caller's template may be gone.
  return {"ChallangeWoodPopUp", [rewardPopUp](GameObject& root) {
            root.setTag(tag::kChallenge);
            board(root, "CHALLENGE!", "tap fast and reach the coin before time runs out");
            challangeManager& m = manager(root, rewardLine(root, ""), rewardPopUp);
            choice(root, "acceptButton", "accept", "ACCEPT", 850, kGood, true).onClick.attach(&m, &challangeManager::StartChallange);
            choice(root, "declineButton", "decline", "NO THANKS", 680, "#57606f", false)
                .onClick.attach(&m, &challangeManager::EndChallange);
          }};
}

Template challengeInstructionPanel() {
  return {"ChallengePopUp", [](GameObject& root) {
            root.setTag(tag::kChallenge);
            board(root, "GET READY", "every tap pushes the train a little");
            // Takes the place of the reward line, which this panel leaves out; nothing here needs
            // a challangeManager.
            addLabel(root, "how", "TAP AS FAST AS YOU CAN", {540, 1070}, 60, colour(kCoinGold), true).size = kInnerLine;
            auto& go = root.addComponent<startChallange>();
            auto& close = root.addComponent<TurnOffShowingPopup>();
            Button& button = choice(root, "goButton", "go", "GO!", 850, kGood, true);
            // GO needs both listeners: the first starts the challenge, the second releases the
            // pop-up queue. Without the second, the queue would still count this panel as showing.
            button.onClick.attach(&go, &startChallange::StartChallange);
            button.onClick.attach(&close, &TurnOffShowingPopup::TurnOff);
          }};
}

Template tapHint() {
  // Has no shade and no button, unlike the panels, because the player must go on tapping the train
  // while it shows. It also goes without the challenge tag.
  return {"taptap_animation", [](GameObject& root) {
            root.addComponent<TapHint>();
            addPanel(root, "plate", {540, 560}, {700, 130}, withAlpha(kInk, 0.55f), 65);
            addLabel(root, "text", "TAP! TAP! TAP!", {540, 560}, 76, colour(kCoinGold), true);
          }};
}

Template challengeWonPanel(const Template& rewardPopUp) {
  return {"ChallangeWoodPopUpEnd", [rewardPopUp](GameObject& root) {
            root.setTag(tag::kChallenge);
            board(root, "CHALLENGE WON!", "the coin is yours");
            challangeManager& m = manager(root, rewardLine(root, "+"), rewardPopUp);
            // The big button is the one that costs an ad; the plain COLLECT below it takes the
            // standard reward.
            choice(root, "doubleButton", "double", "DOUBLE IT  (AD)", 850, kAccent, true)
                .onClick.attach(&m, &challangeManager::DoubleReward);
            choice(root, "collectButton", "collect", "COLLECT", 680, kGood, false)
                .onClick.attach(&m, &challangeManager::StandartReward);
          }};
}

Template challengeFailedPanel(const Template& rewardPopUp) {
  return {"ChallangeWoodPopUpEndDied", [rewardPopUp](GameObject& root) {
            // Same layout as the won panel, but the reward is not yet the player's: KeepReward is
            // the way to save it, and Died is the answer without an ad.
            root.setTag(tag::kChallenge);
            board(root, "TIME'S UP", "watch an ad and keep the reward anyway");
            challangeManager& m = manager(root, rewardLine(root, "+"), rewardPopUp);
            choice(root, "keepButton", "keep", "KEEP IT  (AD)", 850, kAccent, true).onClick.attach(&m, &challangeManager::KeepReward);
            choice(root, "diedButton", "died", "NO THANKS", 680, "#57606f", false).onClick.attach(&m, &challangeManager::Died);
          }};
}

}  // namespace rc
