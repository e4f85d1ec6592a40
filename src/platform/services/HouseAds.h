#pragma once
// HouseAds: the game's own advertisements, drawn by the game over everything (a canvas above
// every other) — nothing is downloaded and nothing leaves the machine.
//
//   auto ads = std::make_unique<HouseAds>(HouseAdsDef{.painter = paintThemeOrLootbox});
//   HouseAds& house = *ads;
//   world.addSystem(std::move(ads));      // after the input and UI systems
//   house.setFocused(false);              // the window lost the focus: the countdown waits
//
// A rewarded ad is a full-screen card with a countdown of `rewardedSeconds`: when it runs out the
// card closes and `rewardedAdCompleted` follows; the close button (shown after `skipAfterSeconds`)
// or Escape closes it earlier and `rewardedAdSkipped` follows. An interstitial is a card whose
// close button (and Escape) works after `interstitialSeconds`; it raises no event. After
// initialize and after every card the next ad needs `loadSeconds` of game time to be ready, so a
// game meets "no ad ready" for real. With `enabled` false nothing is ever ready.
//
// The countdown counts game time of the frames (each frame at most 0.1 s, so a stall skips
// nothing) and only while the window has the focus. Results are delivered at the start of a frame.

#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/services/AdService.h"

namespace rc {

class GameObject;
class Text;
class Image;

enum class HouseAdKind { Rewarded, Interstitial };

/// Fills the middle of a card: adds the picture and lines under `area`, inside the rectangle
/// HouseAds::kAreaCentre ± HouseAds::kAreaSize / 2 of a 1080×1920 canvas. Called once per card.
using HouseAdPainter = std::function<void(GameObject& area, HouseAdKind kind)>;

struct HouseAdsDef {
  /// False turns ads off: nothing is ever ready, so nothing is offered or shown.
  bool enabled = true;
  /// Asked whenever readiness is: false turns ads off as `enabled` does (the player's setting,
  /// which may be read only once the game's first scene exists). None: allowed.
  std::function<bool()> allowed{};
  /// Game seconds from initialize, and from the end of each card, until the next ad is ready.
  float loadSeconds = 1.0f;
  /// Length of a rewarded ad's countdown.
  float rewardedSeconds = 5.0f;
  /// When a rewarded ad's close button appears (closing then is a skip).
  float skipAfterSeconds = 1.0f;
  /// When an interstitial's close button appears.
  float interstitialSeconds = 3.0f;
  /// The card's content; none: the card shows only its frame, countdown and close button.
  HouseAdPainter painter{};
};

class HouseAds : public AdService {
 public:
  /// The rectangle of a card that the painter fills, in canvas units of a 1080×1920 canvas.
  static constexpr Vec2 kAreaCentre{540, 1010};
  static constexpr Vec2 kAreaSize{900, 1260};

  /// No reference to `def` is kept.
  explicit HouseAds(const HouseAdsDef& def);

  bool isInitialized() const override { return initialized_; }
  void initialize() override;
  bool isRewardedAdReady() const override { return ready(); }
  void showRewardedAd() override;
  bool isInterstitialAdReady() const override { return ready(); }
  void showInterstitialAd() override;

  /// The window's focus: without it the countdown of a card stands still.
  void setFocused(bool focused) { focused_ = focused; }
  /// True from a show until its card closes (the card itself appears at the start of the next frame).
  bool showing() const { return showRequested_ || card_.get() != nullptr; }
  /// The kind of the card on screen (meaningful while showing).
  HouseAdKind showingKind() const { return kind_; }
  /// True while the card on screen shows its close button.
  bool closable() const;
  /// Asks to close the card as its close button does; honoured at the start of the next frame
  /// when the card is closable.
  void requestClose() { closeRequested_ = true; }

  void onFrameBegin(World& world) override;

 private:
  bool ready() const;
  bool on() const;
  void show(HouseAdKind kind);
  void buildCard(World& world);
  void refreshCard();
  void finish(World& world, bool completed);

  HouseAdsDef def_;
  bool initialized_ = false;
  bool focused_ = true;
  float loadLeft_ = 0;
  // A show asked for between frames builds its card at the start of the next frame.
  bool showRequested_ = false;
  HouseAdKind kind_ = HouseAdKind::Rewarded;
  float elapsed_ = 0;
  bool closeRequested_ = false;
  Handle<GameObject> card_;
  Handle<Text> countdown_;
  Handle<Image> bar_;
  Handle<GameObject> closeButton_;
};

}  // namespace rc
