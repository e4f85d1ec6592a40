/*
 * Runs one ad card at a time through loading, request, display and closing. The show calls only
 * record a request; onFrameBegin does the work, and in one frame it either builds the card, counts
 * down the load time, or advances and perhaps finishes the card. The card's objects are held
 * through handles that are tested before use, since a scene may have freed them.
 */
#include "platform/services/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rc {
namespace {

// Over every canvas of the game.
constexpr int kCardSortOrder = 1000;
// A frame counts at most this much, so a stall does not run a countdown out unseen.
constexpr float kMaxFrameSeconds = 0.1f;
// Frame times summed as floats miss whole seconds by a hair; this much short counts as reached.
constexpr float kTimeSlack = 1e-4f;
const Color kShade{0.05f, 0.06f, 0.09f, 0.94f};
const Color kPaper = Color::kWhite;
const Color kMuted{1.0f, 1.0f, 1.0f, 0.7f};
const Color kBarBack{1.0f, 1.0f, 1.0f, 0.18f};
const Color kBar{1.0f, 0.65f, 0.01f, 1.0f};
const Color kCloseBack{0.16f, 0.17f, 0.21f, 1.0f};

// Panels let touches through by default, so decoration never blocks the close button; the shade
// switches this back on for itself.
Image& panel(GameObject& parent, const char* name, Vec2 position, Vec2 size, Color colour, float radius) {
  auto& image = parent.addChild(name).addComponent<Image>();
  image.position = position;
  image.size = size;
  image.color = colour;
  image.cornerRadius = radius;
  image.raycastTarget = false;
  return image;
}

Text& label(GameObject& parent, const char* name, const char* text, Vec2 position, float size, Color colour) {
  auto& t = parent.addChild(name).addComponent<Text>();
  t.text = text;
  t.position = position;
  t.size = {900, size * 1.4f};
  t.fontSize = size;
  t.color = colour;
  t.bold = true;
  t.raycastTarget = false;
  return t;
}

}  // namespace

HouseAds::HouseAds(const HouseAdsDef& def) : def_(def) {}

void HouseAds::initialize() {
  // A second call must not restart the load countdown.
  if (initialized_) return;
  initialized_ = true;
  loadLeft_ = def_.loadSeconds;
  if (!on()) log::info("House ads: turned off in the settings; no ad will be shown");
}

// `allowed` is asked afresh each time and only while `enabled` is true, so a changed player
// setting takes effect without a new initialize.
bool HouseAds::on() const { return def_.enabled && (!def_.allowed || def_.allowed()); }

bool HouseAds::ready() const { return on() && initialized_ && !showing() && loadLeft_ <= kTimeSlack; }

void HouseAds::showRewardedAd() { show(HouseAdKind::Rewarded); }
void HouseAds::showInterstitialAd() { show(HouseAdKind::Interstitial); }

void HouseAds::show(HouseAdKind kind) {
  // showing() is already true once a request is recorded, so a second show before the next frame
  // is ignored and cannot change the kind.
  if (!ready()) return;
  kind_ = kind;
  showRequested_ = true;
  elapsed_ = 0;
  closeRequested_ = false;
}

// With the default times a rewarded card can be closed from 1 second on, an interstitial from 3.
bool HouseAds::closable() const {
  if (!card_.get()) return false;
  return elapsed_ + kTimeSlack >= (kind_ == HouseAdKind::Rewarded ? def_.skipAfterSeconds : def_.interstitialSeconds);
}

void HouseAds::onFrameBegin(World& world) {
  // A stall of 2 seconds counts as 0.1.
  const float dt = std::min(static_cast<float>(world.deltaTime()), kMaxFrameSeconds);
  // The frame that builds the card adds no time, so the countdown starts at its full length.
  if (showRequested_) {
    showRequested_ = false;
    buildCard(world);
    return;
  }
  if (!card_.get()) {
    // A card freed with its World's scene (the game closing) just ends: no event follows.
    if (initialized_ && loadLeft_ > 0) loadLeft_ -= dt;
    return;
  }
  if (focused_) elapsed_ += dt;
  if (Input::getKeyDown("escape")) closeRequested_ = true;
  // Tested before the close request, so a player who presses close in the very frame the countdown
  // ends still gets the reward.
  const bool watched = kind_ == HouseAdKind::Rewarded && elapsed_ + kTimeSlack >= def_.rewardedSeconds;
  if (watched || (closeRequested_ && closable())) {
    finish(world, watched);
    return;
  }
  // A request made too early is forgotten, not saved up: Escape at 0.5 seconds does not close the
  // card at 1 second.
  closeRequested_ = false;
  refreshCard();
}

// The frame, countdown and close button are the provider's; the middle is the painter's.
void HouseAds::buildCard(World& world) {
  GameObject& root = world.createObject("HouseAdCard");
  world.dontDestroyOnLoad(root);
  root.addComponent<Canvas>().sortOrder = kCardSortOrder;
  // The shade takes every touch, so nothing below the card hears one.
  panel(root, "shade", {540, 960}, {4000, 4000}, kShade, 0).raycastTarget = true;
  GameObject& area = root.addChild("area");
  if (def_.painter) def_.painter(area, kind_);
  label(root, "badge", kind_ == HouseAdKind::Rewarded ? "REWARDED AD" : "AD", {540, 1790}, 34, kMuted);
  countdown_ = &label(root, "countdown", "", {540, 250}, 44, kPaper);
  panel(root, "barBack", {540, 170}, {700, 24}, kBarBack, 12);
  Image& bar = panel(root, "bar", {540, 170}, {700, 24}, kBar, 12);
  bar.fill = FillMethod::Horizontal;
  bar_ = &bar;
  GameObject& close = root.addChild("closeButton");
  auto& button = close.addComponent<Button>();
  button.position = {970, 1800};
  button.size = {110, 110};
  button.color = kCloseBack;
  button.cornerRadius = 55;
  label(close, "label", "X", {970, 1800}, 56, kPaper).size = {110, 110};
  // The click only sets a flag. The card is destroyed at the start of a later frame, not from
  // within its own button's handler.
  button.onClick.attach(nullptr, [this] { requestClose(); });
  close.setActive(false);
  closeButton_ = &close;
  card_ = &root;
  log::info("House ads: {} shown", kind_ == HouseAdKind::Rewarded ? "rewarded ad" : "interstitial");
  // Fills in the text and the bar at once, so the card does not spend its first frame with an
  // empty countdown.
  refreshCard();
}

void HouseAds::refreshCard() {
  const bool rewarded = kind_ == HouseAdKind::Rewarded;
  const float length = rewarded ? def_.rewardedSeconds : def_.interstitialSeconds;
  // The slack is taken off before rounding up. With 5 seconds in all and 1.99999 elapsed, 3.00001
  // would show as 4; less the slack it shows as 3.
  const float left = std::max(0.0f, length - elapsed_ - kTimeSlack);
  const int seconds = static_cast<int>(std::ceil(left));
  if (Text* text = countdown_.get()) {
    if (!focused_) {
      text->text = "PAUSED";
    } else if (rewarded) {
      text->text = "REWARD IN " + std::to_string(seconds);
    } else {
      text->text = seconds > 0 ? "YOU CAN CLOSE THIS IN " + std::to_string(seconds) : "TAP X TO CLOSE";
    }
  }
  // The bar grows as time passes: 3 of 5 seconds left fills 0.4 of it. A length of zero gives a
  // full bar instead of a division by zero.
  if (Image* bar = bar_.get()) bar->setFillAmount(length > 0 ? 1.0f - left / length : 1.0f);
  if (GameObject* close = closeButton_.get()) close->setActive(closable());
}

void HouseAds::finish(World& world, bool completed) {
  if (GameObject* card = card_.get()) world.destroy(*card);
  // The state is reset before the event below is raised, so a handler already finds showing()
  // false and the next load time set.
  card_ = {};
  loadLeft_ = def_.loadSeconds;
  closeRequested_ = false;
  if (kind_ == HouseAdKind::Interstitial) {
    log::info("House ads: interstitial closed");
    return;
  }
  log::info("House ads: rewarded ad {}", completed ? "completed" : "skipped");
  (completed ? rewardedAdCompleted : rewardedAdSkipped).invoke();
}

}  // namespace rc
