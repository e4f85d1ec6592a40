#pragma once
// WindowApp: the game in a window — events in, the World's frame, the 3D view and the UI drawn,
// the picture shown — with the pause on focus loss and the save as the game closes.
//
//   auto window = Window::create({});              // 540×960 portrait, resizable, F11 full screen
//   if (!window->hasGl()) return 1;                // no OpenGL 3.3: the caller says so
//   WindowApp app(*window, {.seed = 7, .quality = -1});
//   return app.run();                              // until closed; saves once, returns the exit code
//
// One frame: the window's events (pointer, touch, space bar as "Fire1"; keys; text for a focused
// field; resizes; focus), the autoplayer's or the replay's presses, `World::advance` by the frame's
// game time (the World caps the steps), then the SceneRenderer's 3D view and the UiRenderer's
// canvases drawn, a due screenshot saved, and the frame presented. Losing the focus releases the
// pointer and every key, lets the game see that release, and pauses a run in the menu or under
// way (unless the autoplayer or a replay plays, or a screenshot is due); the World's clock restarts when the
// focus returns or after a stall, so no burst of steps follows. A minimised or empty window draws nothing
// while the game goes on. The quality level is the command line's or the one the player saved, and follows
// every later change.
//
// Tests drive `frame` with exact time steps, on a NullWindow whose events they push.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/AutoShopper.h"
#include "app/FrameCap.h"
#include "app/FrameClock.h"
#include "app/ReplayFile.h"
#include "app/RunSession.h"
#include "app/WindowAppDef.h"
#include "app/WindowInput.h"
#include "app/WatchRun.h"
#include "platform/core/Handle.h"
#include "platform/core/MainLoop.h"
#include "platform/core/World.h"
#include "platform/render/Fonts.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/UiRenderer.h"
#include "services/cloud/GameService.h"

namespace rc {

struct GameAudio;
class HouseAds;

/// What the last frame cost.
struct FrameFigures {
  /// CPU time the main thread spent on the frame until the picture was handed to the window.
  double cpuSeconds = 0;
  /// Wall time of the same stretch (with a software OpenGL it also waits for the rasteriser).
  double wallSeconds = 0;
  /// Wall time the window took, as the frame began, to show the picture of the frame before
  /// (with a software OpenGL: the rest of the rasteriser's work on it, and the copy to the screen).
  double presentSeconds = 0;
  FrameStats drawn{};
};

class WindowApp {
 public:
  /// Builds the game in `window` (which must outlive the app) and loads its first scene.
  WindowApp(Window& window, const WindowAppDef& def);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  /// Runs frames on the wall clock (or one physics step per frame, see FrameClock) until the
  /// window closes, a quit signal arrives or the definition's end is reached; then `finish`.
  int run();
  /// The game time of the frame starting at `now` (seconds on a monotonic clock): the wall time
  /// since the frame before, or one physics step on the steady clock, which the options choose or
  /// a run to be ranked (or watched) plays on; after a stall the World's clock starts again.
  double frameSeconds(double now);
  /// One frame of `seconds` of game time; false once the game should close.
  bool frame(double seconds);
  /// Saves the progress and any recording, once; returns the process exit code (2 when a save
  /// or the recording could not be written, 1 for a screenshot that could not be saved or whose
  /// time never came).
  int finish();

  World& world() { return *world_; }
  /// The UI of the last frame drawn (its boxes, once recording is switched on, let a test check
  /// the layout of the picture it saved).
  UiDrawList& uiList() { return uiList_; }
  /// Takes the definition's screenshot in the next frame drawn instead of at its game time (a
  /// test that drives the game to a screen first); that frame then closes the app as usual.
  void screenshotNextFrame() { def_.screenshotAt = world_->time(); }
  const QualitySettings& quality() const { return quality_; }
  const FrameFigures& lastFrame() const { return lastFrame_; }
  /// True when the game runs one physics step per frame rather than on the wall clock.
  bool steadyClock() const { return clock_.mode() == FrameClock::Mode::Steady; }

 private:
  void handle(const WindowEvent& event);
  void applyScreenSize(glm::ivec2 size);
  void loseFocus();
  void regainFocus();
  void buildWorld(const std::shared_ptr<ReplayFile>& replay);
  void offerWatching();
  void switchWorldIfAsked();
  void startWatching(const GameService::RunState& run, const std::string& player);
  void stopWatching();
  void applyStartQuality();
  void followRankedRun();
  void feedPresses();
  void pressMiddle(bool down);
  void afterAdvance();
  void followFullscreen();
  void noteMeasurable(bool drawn);
  void draw(std::chrono::steady_clock::time_point began, double cpuBegan);
  double showDrawnPicture();
  void logFrame(std::chrono::steady_clock::time_point began);
  void takeScreenshot();
  void checkEnd();
  bool ambientView() const;
  FrameRest restAfterFrame() const;
  void publishState();

  WindowAppDef def_;
  Window& window_;
  std::unique_ptr<Renderer> renderer_;
  QualitySettings quality_;
  int qualityApplied_ = -1;
  Fonts fonts_;
  Sprites sprites_;
  UiRenderer ui_;
  UiDrawList uiList_;
  std::unique_ptr<GameAudio> audio_;
  // A run from the board being watched (none: the player's own game); it goes after the World
  // that plays it, giving the player's folder back.
  std::unique_ptr<WatchedRun> watched_;
  std::unique_ptr<World> world_;  // after everything it points to, so it goes first
  WindowInput input_;
  FrameClock clock_;
  FrameCap cap_;
  AutoPlayer player_;
  AutoShopper shopper_;
  HouseAds* ads_ = nullptr;  // owned by world_; none while a record plays (it is the ad service then)
  std::unique_ptr<RunSession> session_;
  // The switches between the player's game and a run watched from the board asked for in a
  // frame, made before the next one.
  struct WatchAsk {
    GameService::RunState run;
    std::string player;
  };
  std::optional<WatchAsk> watchAsked_;
  bool leaveAsked_ = false;
  std::string frameLog_;
  std::chrono::steady_clock::time_point lastBegan_{};
  FrameFigures lastFrame_;
  bool textInput_ = false;
  bool fullscreenChosen_ = false;  // the player's setting as last applied to the window
  bool shown_ = false;
  bool picturePending_ = false;  // drawn, not yet presented
  bool screenshotTried_ = false;
  bool closing_ = false;
  bool finished_ = false;
  long framesShown_ = 0;
  int exitCode_ = 0;
};

}  // namespace rc
