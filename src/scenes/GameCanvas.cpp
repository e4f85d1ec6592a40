#include "scenes/GameCanvas.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/muteMusicTxt.h"
#include "audio/muteSfxTxt.h"
#include "game/flow/ButtonColumn.h"
#include "game/flow/ChargeBarColor.h"
#include "game/flow/DolniMenu.h"
#include "game/flow/RunInputs.h"
#include "game/flow/deleteHelperAfterLevelOne.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUIController.h"
#include "game/flow/LoadingBar.h"
#include "game/flow/SaveFailureNotice.h"
#include "game/flow/WatchedRunBanner.h"
#include "game/train/TrainTouchSurface.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "progress/PlayerSettings.h"
#include "quality/QualityInUse.h"
#include "quality/SettingSwitch.h"
#include "quality/qualitySettings.h"
#include "scenes/AccountScreens.h"
#include "scenes/GameScene.h"
#include "scenes/LeaderboardCanvas.h"
#include "scenes/MenuBar.h"
#include "scenes/UiKit.h"
#include "services/ads/DailyButton.h"
#include "services/ads/HideIfNoGameService.h"
#include "services/ads/RunVerdictText.h"
#include "services/cloud/GameService.h"
#include "services/ads/debugServices.h"

#include <functional>
#include <string>
#include <utility>

namespace rc {
namespace {

using namespace palette;

constexpr Vec2 kFull{1080, 1920};
constexpr Vec2 kMiddle{540, 960};

GameObject& screen(GameObject& canvas, const char* name, bool active) {
  GameObject& object = canvas.addChild(name);
  object.setActive(active);
  return object;
}

// The leaderboard button is there only when the game services answered before it was first shown.
Button& addLeaderboardButton(GameObject& parent, GameController& game, float y) {
  Button& board =
      clicky(addButton(parent, "leaderboardButton", "LEADERBOARD", {540, y}, {560, 130}, colour(kAccent), 48));
  board.onClick.attach(&game, &GameController::goToLeaderboards);
  board.gameObject().addComponent<HideIfNoGameService>();
  return board;
}

void buildTouchSurface(GameObject& canvas) {
  GameObject& touch = canvas.addChild("TouchSurface");
  auto& area = touch.addComponent<UiElement>();
  area.position = kMiddle;
  area.size = kFull;
  touch.addComponent<TrainTouchSurface>();
}

// Coins and best score stay on screen in every state but the loading screen.
void buildTopBar(GameObject& canvas, GameUIController& ui, GameController& game) {
  GameObject& bar = canvas.addChild("TopBar");
  ui.coinsText = &addCoinCounter(bar);
  ui.highScoreText = &overTheWorld(addLabel(bar, "highScoreText", "", {540, 1700}, 44, colour(kPaper), true));
  Button& pause =
      clicky(addButton(bar, "pauseButton", "II", {985, 1820}, {110, 110}, withAlpha(kInk, 0.8f), 50));
  pause.onClick.attach(&game, &GameController::invokePause);
  RunInputs::recordClicks(pause, "pause");
  GameObject& reminder = bar.addChild("lootboxReminder");
  reminder.setActive(false);
  overTheWorld(addLabel(reminder, "text", "LOOTBOX READY!", {540, 1635}, 40, colour(kCoinGold), true));
  ui.lootboxReminder = &reminder;
}

DolniMenu& buildMenu(GameObject& canvas, GameUIController& ui, GameController& game) {
  GameObject& menu = screen(canvas, "GameIsMenuUI", true);
  // The title stands between the best score with the lootbox reminder under it and the top of the
  // view's track band (CameraAim's `top`), where the piece's barricade is: the way ahead stays seen.
  overTheWorld(addLabel(menu, "title", "RAIL CHARGE", {540, 1540}, 124, colour(kPaper), true));
  overTheWorld(addLabel(menu, "subtitle", "stop among the coins, not at the barricade", {540, 1452}, 40,
                        withAlpha(kPaper, 0.85f)));
  Button& donate =
      clicky(addButton(menu, "donateButton", "DONATE", {960, 1690}, {190, 70}, withAlpha(kInk, 0.8f), 30));
  donate.onClick.attach(&game, &GameController::openDonatePopUp);
  // DAILY plays today's track (a run of its own, ranked on the daily board), when it can.
  Button& daily = clicky(addButton(menu, "dailyButton", "DAILY", {120, 1690}, {190, 70}, colour(kGood), 30));
  daily.onClick.attach(&game, [&game] {
    auto* service = game.gameObject().world().system<GameService>();
    if (service && service->playDaily()) game.restartGame();
  });
  auto& dailyState = canvas.addComponent<DailyButton>();
  dailyState.button = &daily;
  dailyState.reason = &overTheWorld(addLabel(menu, "dailyReason", "", {120, 1630}, 26, colour(kPaper)));
  // The hint stands where the charge bar appears once the run starts, between the menu bar and
  // the power-ups' row.
  addPanel(menu, "hintPlate", {540, 280}, {760, 160}, withAlpha(kInk, 0.8f), 80);
  addLabel(menu, "hint", "HOLD TO CHARGE", {540, 310}, 64, colour(kPaper), true);
  addLabel(menu, "hint2", "release to launch", {540, 243}, 40, withAlpha(kPaper, 0.85f));
  ui.GameIsMenuUI = &menu;
  // The bar belongs to the menu state: it goes with the first touch of a run, leaving the HUD clear.
  return addMenuBar(menu);
}

void buildRunningHud(GameObject& canvas, GameUIController& ui) {
  GameObject& hud = screen(canvas, "GameIsRunningUI", false);
  ui.scoreText = &overTheWorld(addLabel(hud, "scoreText", "- 0 -", {540, 1490}, 120, colour(kPaper), true));
  // Under the level, while the run is on today's daily track (DailyButton shows it).
  GameObject& dailyMark = hud.addChild("dailyMark");
  overTheWorld(addLabel(dailyMark, "text", "TODAY'S TRACK", {540, 1385}, 36, colour(kCoinGold), true));
  if (DailyButton* daily = canvas.getComponent<DailyButton>()) daily->dailyMark = &dailyMark;
  addPanel(hud, "chargeBarBack", {540, 230}, {820, 80}, withAlpha(kInk, 0.6f), 40);
  Image& bar = addPanel(hud, "chargeBar", {540, 230}, {800, 60}, colour("#7bed9f"), 30);
  bar.fill = FillMethod::Horizontal;
  bar.setFillAmount(0);
  bar.gameObject().addComponent<ChargeBarColor>();
  ui.chargeBar = &bar;
  overTheWorld(addLabel(hud, "chargeHint", "CHARGE", {540, 320}, 36, withAlpha(kPaper, 0.8f), true));
  // Until the first level is reached, a reminder of the goal above the power-ups' row.
  GameObject& helper = hud.addChild("firstLevelHint");
  helper.addComponent<deleteHelperAfterLevelOne>();
  overTheWorld(addLabel(helper, "text", "STOP AMONG THE COINS", {540, 560}, 44, colour(kCoinGold), true));
  ui.GameIsRunningUI = &hud;
}

// An on/off button of the settings panel, its label showing the state of `read`.
void addSwitch(GameObject& panel, const char* name, Vec2 at, const char* on, const char* off,
               std::function<bool()> read, std::function<void(bool)> write) {
  Button& button = clicky(addButton(panel, name, off, at, {640, 130}, withAlpha(kInk, 0.8f), 46));
  auto& flip = button.gameObject().addComponent<SettingSwitch>();
  flip.label = button.gameObject().getComponentInChildren<Text>(true);
  flip.onText = on;
  flip.offText = off;
  flip.read = std::move(read);
  flip.write = std::move(write);
  button.onClick.attach(&flip, &SettingSwitch::toggle);
}

// A volume slider of the settings panel: a labelled track whose fill shows the volume, left of
// its group's mute switch; a change is kept at once and heard at once.
Slider& addVolumeSlider(GameObject& panel, const char* name, const char* label, float y,
                        void (PlayerSettings::*keep)(float)) {
  constexpr Vec2 kTrack{400, 48};
  constexpr float kTrackX = 220 + kTrack.x / 2;  // the panel's left edge
  addLabel(panel, std::string(name) + "Label", label, {kTrackX, y + 62}, 40, colour(kPaper), true);
  auto& track = addPanel(panel, name, {kTrackX, y}, kTrack, withAlpha(kInk, 0.8f), 24);
  track.raycastTarget = true;  // the slider is pressed through its track
  auto& fill = addPanel(track.gameObject(), "fill", {kTrackX, y}, kTrack, colour(kAccent), 24);
  fill.fill = FillMethod::Horizontal;
  fill.raycastTarget = false;
  auto& slider = track.gameObject().addComponent<Slider>();
  slider.fill = &fill;
  slider.onValueChanged.attach(&slider, [&slider, keep] {
    if (PlayerSettings* settings = PlayerSettings::inst()) (settings->*keep)(slider.value());
    if (AudioManager* audio = AudioManager::inst()) audio->ApplyVolumes();
  });
  return slider;
}

// The two mute switches, right of their volume sliders: each label shows the saved flag
// ("MUSIC ON" / "MUSIC OFF").
void addMuteSwitches(GameObject& panel, float musicY, float sfxY) {
  constexpr Vec2 kSize{200, 100};
  Button& music = addButton(panel, "muteMusic", "MUSIC ON", {760, musicY}, kSize, withAlpha(kInk, 0.8f), 30);
  auto& muteMusic = music.gameObject().addComponent<muteMusicTxt>();
  music.onClick.attach(&muteMusic, &muteMusicTxt::MuteMusic);
  Button& sfx = addButton(panel, "muteSfx", "SOUND ON", {760, sfxY}, kSize, withAlpha(kInk, 0.8f), 30);
  auto& muteSfx = sfx.gameObject().addComponent<muteSfxTxt>();
  sfx.onClick.attach(&muteSfx, &muteSfxTxt::MuteSfx);
}

Button& addSettingsButton(GameObject& pause) {
  return clicky(
      addButton(pause, "settingsButton", "SETTINGS", {540, 950}, {560, 130}, withAlpha(kInk, 0.8f), 48));
}

// The settings panel over the pause screen, opened by `open`: the quality cycle, automatic quality,
// full screen (in a window), the two volumes and the two mute switches, and the ads.
void buildSettings(GameObject& pause, Button& open) {
  GameObject& panel = screen(pause, "SettingsUI", false);  // drawn over the pause screen's buttons
  addShade(panel, 1.0f);  // nothing of the pause screen shows through
  addLabel(panel, "title", "SETTINGS", {540, 1420}, 96, colour(kPaper), true);
  Button& quality = clicky(addButton(panel, "quality", "Medium quality", {540, 1270}, {640, 120},
                                     withAlpha(kInk, 0.8f), 46));
  auto& cycle = quality.gameObject().addComponent<qualitySettings>();
  cycle.btn = quality.gameObject().getComponentInChildren<Text>(true);
  quality.onClick.attach(&cycle, &qualitySettings::changeQuality);
  // The level drawn now (the button names only three) and whether the tuning may still change it.
  panel.addComponent<QualityInUse>().line =
      &addLabel(panel, "qualityInUse", "", {540, 1170}, 34, withAlpha(kPaper, 0.8f));
  addSwitch(
      panel, "automaticQuality", {540, 1070}, "AUTO QUALITY: ON", "AUTO QUALITY: OFF",
      [] { return PlayerSettings::inst() && PlayerSettings::inst()->automaticQuality(); },
      [](bool on) { if (PlayerSettings* s = PlayerSettings::inst()) s->setAutomaticQuality(on); });
  if (gameSceneValues().windowed) {
    addSwitch(
        panel, "fullscreen", {540, 915}, "FULL SCREEN: ON", "FULL SCREEN: OFF",
        [] { return PlayerSettings::inst() && PlayerSettings::inst()->fullscreen(); },
        [](bool on) { if (PlayerSettings* s = PlayerSettings::inst()) s->setFullscreen(on); });
  }
  Slider& music = addVolumeSlider(panel, "musicVolume", "MUSIC VOLUME", 760, &PlayerSettings::setMusicVolume);
  Slider& sfx = addVolumeSlider(panel, "sfxVolume", "EFFECTS VOLUME", 600, &PlayerSettings::setSfxVolume);
  addMuteSwitches(panel, 760, 600);
  // Off, the house ads are never ready: no coins offer, no continue, no interstitial.
  addSwitch(
      panel, "ads", {540, 440}, "ADS: ON", "ADS: OFF",
      [] { return !PlayerSettings::inst() || PlayerSettings::inst()->ads(); },
      [](bool on) { if (PlayerSettings* s = PlayerSettings::inst()) s->setAds(on); });
  Button& back = clicky(addButton(panel, "back", "BACK", {540, 270}, {420, 140}, colour(kAccent), 56));
  back.onClick.attach(&back, [panel = panel.handle()] {
    if (GameObject* p = panel.get()) p->setActive(false);
  });
  // Opening shows the volumes as they are kept.
  open.onClick.attach(&open, [panel = panel.handle(), music = Handle<Slider>(&music), sfx = Handle<Slider>(&sfx)] {
    const PlayerSettings* settings = PlayerSettings::inst();
    if (Slider* m = music.get(); m && settings) m->setValue(settings->musicVolume());
    if (Slider* e = sfx.get(); e && settings) e->setValue(settings->sfxVolume());
    if (GameObject* p = panel.get()) p->setActive(true);
  });
}

void buildPause(GameObject& canvas, GameUIController& ui, GameController& game) {
  GameObject& pause = screen(canvas, "GameIsPauseUI", false);
  addShade(pause, 0.7f);  // the pause screen takes every touch
  // A card under the title and the buttons hides the menu's title and hint behind them; the top
  // bar's coins and best score stay in sight above it.
  addPanel(pause, "card", {540, 1035}, {1040, 1130}, withAlpha(kInk, 0.97f), 60);
  addLabel(pause, "title", "PAUSED", {540, 1500}, 110, colour(kPaper), true);
  Button& resume =
      clicky(addButton(pause, "resumeButton", "RESUME", {540, 1290}, {560, 170}, colour(kGood), 64));
  resume.onClick.attach(&game, &GameController::invokeResume);
  RunInputs::recordClicks(resume, "resume");
  Button& board = addLeaderboardButton(pause, game, 1110);
  Button& settings = addSettingsButton(pause);
  // Without the leaderboard button the other two close up in the middle of its place.
  auto& column = pause.addComponent<ButtonColumn>();
  column.rows = {&resume.gameObject(), &board.gameObject(), &settings.gameObject()};
  column.middle = 1130;
  // The account panel with the two forms it opens, then the settings panel: the screens opened from
  // the pause screen come after its buttons, so they are drawn over them and take the pointer first.
  buildAccountScreens(pause, ui);
  buildSettings(pause, settings);
  ui.GameIsPauseUI = &pause;
}

void buildGameOver(GameObject& canvas, GameUIController& ui, GameController& game) {
  GameObject& over = screen(canvas, "GameIsOverUI", false);
  over.addComponent<Animator>().setBool("onOff", true);
  addShade(over, 0.55f);
  // The card holds the score and the restart. The continue (offered while an advertisement can
  // pay for it) is the card's lower part: an opaque strip of the same colour drawn over the card's
  // lower edge and under its texts, so the card simply ends higher up when the continue is hidden.
  addPanel(over, "card", {540, 1125}, {860, 650}, colour(kInk), 70);
  GameObject& offer = over.addChild("watchAdButton");
  addLabel(over, "title", "GAME OVER", {540, 1330}, 100, colour(kPaper), true);
  ui.gameOverScoreText =
      &addLabel(over, "gameOverScoreText", "SCORE: 0", {540, 1180}, 72, colour(kCoinGold), true);
  // Under the score, how the service judges this run's report ("checking…", ranked, or why not).
  Text& verdict = addLabel(over, "runVerdict", "", {540, 1092}, 26, withAlpha(kPaper, 0.85f));
  verdict.size = {820, 50};
  // On the always active canvas, so it notes the reports sent before this run as the scene starts.
  canvas.addComponent<RunVerdictText>().text = &verdict;
  Button& restart =
      clicky(addButton(over, "restartButton", "RESTART", {540, 970}, {620, 160}, colour(kAccent), 60));
  restart.onClick.attach(&game, &GameController::invokeRestart);
  RunInputs::recordClicks(restart, "restart");
  // The strip's rounded top reaches above the card's rounded bottom, so the join has no notch.
  addPanel(offer, "cardStrip", {540, 720}, {860, 440}, colour(kInk), 70);
  addLabel(offer, "hint", "WATCH A SHORT AD TO GO ON", {540, 775}, 36, withAlpha(kPaper, 0.75f), true);
  Button& cont = clicky(addButton(offer, "continueButton", "CONTINUE", {540, 645}, {620, 160}, colour(kGood), 60));
  cont.onClick.attach(&game, &GameController::GameContinued);
  RunInputs::recordClicks(cont, "continue");
  // Once pressed the button goes: the continue is offered once per run.
  cont.onClick.attach(&ui, &GameUIController::checkContinueAdButton);
  ui.watchAdButton = &offer;
  addLeaderboardButton(over, game, 400);  // under the continue strip
  ui.GameIsOverUI = &over;
}

// While saves fail, over every screen but the loading picture: above the charge bar and the menu's
// hint, over the stretch of track the train has left behind.
void buildSaveNotice(GameObject& canvas) {
  GameObject& notice = screen(canvas, "saveNotice", false);
  addPanel(notice, "plate", {540, 450}, {840, 68}, withAlpha(kInk, 0.85f), 34);
  Text& text = addLabel(notice, "text", "", {540, 450}, 32, colour(kPaper), true);
  auto& watcher = canvas.addComponent<SaveFailureNotice>();
  watcher.notice = &notice;
  watcher.text = &text;
}

// A run watched from the leaderboard: its inputs come from its record, so a shield keeps the
// player's touches out of it; a banner names whose run it is, and LEAVE, where the menu bar
// stood, goes back to the player's own game. They are a canvas of their own over the game's, so
// no pop-up or card the run opens ever covers them.
void buildWatchBar(DolniMenu& menuBar, GameController& game, GameUIController& ui) {
  constexpr int kOverTheGame = 10;
  const GameSceneValues::Watched& watched = gameSceneValues().watched;
  menuBar.gameObject().setActive(false);
  // Whether the lootbox is ready is the watched player's business; the banner takes its place.
  if (GameObject* reminder = ui.lootboxReminder.get()) reminder->setActive(false);
  ui.lootboxReminder = {};
  GameObject& bar = game.gameObject().world().createObject("WatchBar");
  bar.addComponent<Canvas>().sortOrder = kOverTheGame;
  addShade(bar, 0.0f);
  addPanel(bar, "bannerPlate", {540, 1610}, {760, 72}, withAlpha(kInk, 0.85f), 36);
  auto& banner = bar.addComponent<WatchedRunBanner>();
  banner.text = &addLabel(bar, "banner", "", {540, 1610}, 38, colour(kCoinGold), true);
  banner.player = watched.name;
  banner.run = watched.run;
  Button& leave = clicky(addButton(bar, "leaveButton", "LEAVE", {540, 95}, {420, 120}, colour(kAccent), 52));
  leave.onClick.attach(&game, [&game] {
    if (auto* service = game.gameObject().world().system<GameService>()) service->leaveWatch();
  });
}

GameObject& buildLoading(GameObject& canvas, GameUIController& ui) {
  LoadingPicture loading = addLoadingPicture(canvas, false);
  loading.screen.addComponent<LoadingBar>().bar = &loading.bar;
  ui.loadingScreen = &loading.screen;

  GameObject& busy = screen(canvas, "LoadingUI", false);
  addLabel(busy, "text", "SYNCING...", {540, 1880}, 32, withAlpha(kPaper, 0.8f), true);
  ui.LoadingUI = &busy;
  return loading.screen;
}

}  // namespace

GameUIController& buildGameCanvas(GameObject& canvasObject, GameController& game) {
  canvasObject.addComponent<Canvas>();
  auto& ui = canvasObject.addComponent<GameUIController>();
  // Drawing order is hierarchy order: the touch surface first (under everything), the loading
  // screen last (over everything).
  buildTouchSurface(canvasObject);
  buildTopBar(canvasObject, ui, game);
  DolniMenu& menuBar = buildMenu(canvasObject, ui, game);
  buildRunningHud(canvasObject, ui);
  // The power-ups' row (PowerupButtons) goes here: over the HUD, under the pause screen, the cards,
  // the leaderboard and a watched run's shield, which keep touches from reaching it.
  canvasObject.addChild("Powerups");
  buildPause(canvasObject, ui, game);
  buildGameOver(canvasObject, ui, game);
  buildLeaderboardScreen(canvasObject);
  buildSaveNotice(canvasObject);
  if (gameSceneValues().watched.run != 0) buildWatchBar(menuBar, game, ui);
  menuBar.loadingScreen = &buildLoading(canvasObject, ui);
  if (log::developmentBuild()) {
    addLabel(canvasObject, "servicesStatus", "", {540, 40}, 30, withAlpha(kPaper, 0.7f)).gameObject()
        .addComponent<debugServices>();
  }
  return ui;
}

}  // namespace rc
