// The game as a player starts it, in a real window under a virtual X server: autoplay to a
// screenshot, closing by SIGTERM, a machine without OpenGL 3.3; and the window app in-process
// through a window shrunk to one pixel.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "GameProcess.h"
#include "app/WindowApp.h"
#include "game/flow/GameController.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "progress/PlayerSettings.h"
#include "window/RgbPicture.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(RC_BINARY_DIR) / "test_shots" /
           ("game-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // The information lines the tests wait for reach the terminal only with --verbose.
  std::vector<std::string> withData(std::vector<std::string> args) {
    args.insert(args.end(), {"--verbose", "--data-dir", (dir_ / "data").string()});
    return args;
  }
  std::string text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

struct Picture : RgbPicture {
  glm::ivec3 at(int x, int y) const {
    const unsigned char* p = pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  int luma(int x, int y) const {
    glm::ivec3 c = at(x, y);
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
  }
  /// Distinct colours in the rows [y0, y1).
  std::size_t colours(int y0, int y1) const {
    std::set<int> seen;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < width; ++x) {
        glm::ivec3 c = at(x, y);
        seen.insert(c.r << 16 | c.g << 8 | c.b);
      }
    }
    return seen.size();
  }
  /// Pixels in the rows [y0, y1) whose every channel is above 230.
  int nearWhite(int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < width; ++x) {
        glm::ivec3 c = at(x, y);
        n += std::min({c.r, c.g, c.b}) > 230;
      }
    }
    return n;
  }
  /// Neighbours along a row whose brightness differs by more than `step`: the strokes of text
  /// give many, a flat fill none, a sky or soft clouds few.
  int sharpEdges(int y0, int y1, int step) const {
    int edges = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x + 1 < width; ++x) edges += std::abs(luma(x + 1, y) - luma(x, y)) > step;
    }
    return edges;
  }
};

Picture load(const fs::path& file) { return Picture{loadRgb(file)}; }

int count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
    ++n;
  return n;
}

TEST_F(GameWindowTest, AutoplayToAScreenshotShowsTheSceneAndTheHudAndExitsCleanly) {
  const fs::path shot = dir_ / "autoplay_6s.png";
  GameProcess game(withData({"--autoplay", "--trace", "--screenshot", shot.string(), "--at", "6"}),
                   dir_ / "trace.txt");
  ASSERT_EQ(game.exitCode(), 0) << game.errors();
  const std::string trace = text(dir_ / "trace.txt");
  // Six seconds are the first piece: the autoplayer charged, launched and stopped among the coins.
  EXPECT_GE(count(trace, "\"event\":\"launch\""), 1) << trace;
  EXPECT_GE(count(trace, "\"event\":\"coin\""), 1) << trace;
  EXPECT_GE(count(trace, "\"event\":\"FinishedLevel\""), 1) << trace;

  Picture p = load(shot);
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  EXPECT_GT(p.colours(0, p.height), 200u) << "a frame of one or a few colours";
  // The 3D view in the middle: ground, track, train in many shades.
  EXPECT_GT(p.colours(p.height * 2 / 5, p.height * 3 / 4), 100u);
  // The HUD's texts at the top (coins, best score, the level): a flat fill has no sharp edges.
  Picture flat = p;
  std::fill(flat.rgb.begin(), flat.rgb.end(), 140);
  const int band = p.height / 4;
  EXPECT_EQ(flat.sharpEdges(0, band, 60), 0);
  EXPECT_GT(p.sharpEdges(0, band, 60), 600);
  // The texts are near white, which neither the sky nor the ground is.
  EXPECT_EQ(flat.nearWhite(0, band), 0);
  EXPECT_GT(p.nearWhite(0, band), 1500);
}

TEST_F(GameWindowTest, SigtermSavesTheProgressOnceAndExitsCleanly) {
  GameProcess game(withData({}), dir_ / "out.txt");
  ASSERT_TRUE(game.waitForErrorLine("first frame shown")) << game.errors();
  game.signal(SIGTERM);
  EXPECT_EQ(game.exitCode(), 0) << game.errors();
  EXPECT_EQ(count(game.errors(), "Exit: progress saved"), 1) << game.errors();
  EXPECT_TRUE(fs::exists(dir_ / "data" / "save.hi"));
}

// Threads of the process named like Mesa's software rasteriser's.
int rasteriserThreads(pid_t pid) {
  int n = 0;
  for (const auto& task : fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    n += name.starts_with("llvmpipe-");
  }
  return n;
}

struct RasteriserCase {
  const char* env;
  const char* says;
  int most;  // threads at most
};

class SoftwareRasteriser : public GameWindowTest, public ::testing::WithParamInterface<RasteriserCase> {};

TEST_P(SoftwareRasteriser, RunsTheThreadsTheLogLineNames) {
  GameProcess game(withData({}), dir_ / "out.txt", {GetParam().env});
  ASSERT_TRUE(game.waitForErrorLine("first frame shown")) << game.errors();
  const std::string said = game.errors();
  const int running = rasteriserThreads(game.pid());
  game.signal(SIGTERM);
  const std::size_t line = said.find("its rasteriser runs ");
  if (line == std::string::npos) GTEST_SKIP() << "not Mesa's software OpenGL: " << said;
  const int threads = std::atoi(said.c_str() + line + std::string("its rasteriser runs ").size());
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, GetParam().most);
  EXPECT_NE(said.find(GetParam().says, line), std::string::npos) << said;
  EXPECT_EQ(running, threads);
  EXPECT_EQ(game.exitCode(), 0) << game.errors();
}

INSTANTIATE_TEST_SUITE_P(Choices, SoftwareRasteriser,
                         ::testing::Values(RasteriserCase{"LP_NUM_THREADS=", "(the game's choice", 2},
                                           RasteriserCase{"LP_NUM_THREADS=3", "3 threads (as LP_NUM_THREADS asks)", 3}));

struct NoGl {
  const char* what;
  const char* env;
};

class WithoutOpenGl : public GameWindowTest, public ::testing::WithParamInterface<NoGl> {};

TEST_P(WithoutOpenGl, TheGameSaysWhyAndExitsWithOne) {
  GameProcess game(withData({"--frames", "5"}), dir_ / "out.txt", {GetParam().env});
  EXPECT_EQ(game.exitCode(), 1) << GetParam().what;
  EXPECT_NE(game.errors().find("no window with OpenGL 3.3"), std::string::npos) << game.errors();
  EXPECT_NE(game.errors().find("--headless"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Machines, WithoutOpenGl,
                         ::testing::Values(NoGl{"only OpenGL 3.0", "MESA_GL_VERSION_OVERRIDE=3.0"},
                                           NoGl{"no video driver", "SDL_VIDEODRIVER=none"}));

TEST_F(GameWindowTest, AWindowShrunkToOnePixelAndBackKeepsDrawingTheGame) {
  DataFolder::setOverride(dir_ / "data");
  auto window = Window::create({.vsync = false});
  ASSERT_TRUE(window->hasGl());
  WindowApp app(*window, {.sound = false});
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdl, nullptr);
  auto framesUntil = [&](glm::ivec2 size) {
    for (int i = 0; i < 300; ++i) {
      if (!app.frame(World::kFixedStep)) return false;
      if (window->drawableSize() == size) return true;
    }
    return false;
  };
  ASSERT_TRUE(framesUntil({540, 960}));
  SDL_SetWindowSize(sdl, 1, 1);
  ASSERT_TRUE(framesUntil({1, 1}));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  SDL_SetWindowSize(sdl, 540, 960);
  ASSERT_TRUE(framesUntil({540, 960}));
  ASSERT_TRUE(app.frame(World::kFixedStep));
  EXPECT_GT(app.lastFrame().drawn.items, 0);
  EXPECT_EQ(app.finish(), 0);
  DataFolder::setOverride({});
}

// On a machine too slow for its level the automatic tuning steps down after ten seconds of play,
// saves the level, and the next start opens at it.
TEST_F(GameWindowTest, ASlowMachineStepsTheQualityDownAndTheNextStartKeepsIt) {
  {
    GameProcess game(withData({"--dev", "--slow-frames", "70"}), dir_ / "slow.txt");
    ASSERT_TRUE(game.waitForErrorLine("Window: quality \"Medium\"")) << game.errors();
    ASSERT_TRUE(game.waitForErrorLine("Reducing Quality Level, now Low")) << game.errors();
    game.signal(SIGTERM);
    ASSERT_EQ(game.exitCode(), 0) << game.errors();
  }
  GameProcess again(withData({}), dir_ / "again.txt");
  EXPECT_TRUE(again.waitForErrorLine("Window: quality \"Low\"")) << again.errors();
  again.signal(SIGTERM);
  EXPECT_EQ(again.exitCode(), 0) << again.errors();
}

// The settings panel drawn over the paused game: its title and the four buttons' labels.
TEST_F(GameWindowTest, TheSettingsPanelDrawsOverThePausedGame) {
  DataFolder::setOverride(dir_ / "data");
  auto window = Window::create({.vsync = false});
  ASSERT_TRUE(window->hasGl());
  const fs::path shot = dir_ / "settings.png";
  WindowApp app(*window, {.quality = 2, .screenshotFile = shot.string(), .screenshotAt = 1.5, .sound = false});
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  GameController::inst()->invokePause();
  GameObject* canvas = findObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  Transform* pause = canvas->transform().find("GameIsPauseUI");
  Transform* settings = pause ? pause->find("SettingsUI") : nullptr;
  ASSERT_NE(settings, nullptr);
  settings->gameObject().setActive(true);
  for (int i = 0; i < 100 && app.frame(World::kFixedStep); ++i) {
  }
  EXPECT_EQ(app.finish(), 0);
  DataFolder::setOverride({});
  Picture p = load(shot);
  ASSERT_EQ(p.height, 960);
  // The labels are white on a dark shade that covers the game.
  EXPECT_GT(p.nearWhite(p.height / 4, p.height * 3 / 4), 3000);
  EXPECT_LT(p.colours(p.height / 4, p.height * 3 / 4), 2000u) << "the shade hides the busy scene";
}

// Xvfb has no window manager, so full screen is asked for and never granted: the window keeps
// its 540×960, and the game lays out, draws and takes clicks for that size, on and off again.
TEST_F(GameWindowTest, FullScreenThatIsNotGrantedKeepsTheLayoutOfTheWindowItReallyHas) {
  DataFolder::setOverride(dir_ / "data");
  auto window = Window::create({.vsync = false});
  ASSERT_TRUE(window->hasGl());
  const fs::path shot = dir_ / "fullscreen_not_granted.png";
  WindowApp app(*window, {.screenshotFile = shot.string(), .screenshotAt = 2.0, .sound = false});
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  PlayerSettings::inst()->setFullscreen(true);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
  EXPECT_EQ(Canvas::screenSize(), glm::vec2(540, 960));

  // The pause button's middle, at (985, 1820) of the 1080×1920 layout.
  auto click = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 492;
    e.button.y = 50;
    SDL_PushEvent(&e);
  };
  click(SDL_MOUSEBUTTONDOWN);
  click(SDL_MOUSEBUTTONUP);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  GameObject* pause = findObject("GameIsPauseUI");
  ASSERT_NE(pause, nullptr) << "the click lands on the pause button";

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  for (int i = 0; i < 100 && app.frame(World::kFixedStep); ++i) {
  }
  EXPECT_FALSE(PlayerSettings::inst()->fullscreen()) << "F11 switched it off again";
  EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
  EXPECT_EQ(Canvas::screenSize(), glm::vec2(540, 960));
  EXPECT_EQ(app.finish(), 0);
  DataFolder::setOverride({});
  Picture p = load(shot);
  ASSERT_EQ(p.width, 540);
  // The pause screen's title, white on its card, stands where the 540×960 layout puts it.
  EXPECT_GT(p.nearWhite(160, 260), 800);
}

// A gamepad's face buttons hold and let go like the space bar.
TEST_F(GameWindowTest, AGamepadFaceButtonChargesAndLaunchesTheTrain) {
  DataFolder::setOverride(dir_ / "data");
  auto window = Window::create({.vsync = false});
  ASSERT_TRUE(window->hasGl());
  WindowApp app(*window, {.sound = false});
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  auto button = [](Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    SDL_PushEvent(&e);
  };
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
  ASSERT_TRUE(app.frame(World::kFixedStep));
  EXPECT_FALSE(TrainController::inst()->stisknuto) << "only the face buttons press";
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  EXPECT_TRUE(TrainController::inst()->stisknuto);
  button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  EXPECT_TRUE(TrainController::inst()->Moving());
  EXPECT_EQ(app.finish(), 0);
  DataFolder::setOverride({});
}

}  // namespace
}  // namespace rc
