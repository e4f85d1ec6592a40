// Every screen of the game scene as the player sees it, in a real window: each picture is kept in
// test_shots/screens/, and its layout is checked on the boxes the frame really drew. Every text's
// ink lies inside the card it stands on and inside the window, no text shows through another that
// is drawn over it, and every text has a contrast of at least 4.5:1 against what is behind it (a
// card's colour, or the picture's own pixels around a text that stands on the 3D view). A new or
// longer string is measured as drawn, so it cannot slip past the check.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/WindowApp.h"
#include "game/Tags.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameUIController.h"
#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/ProgressHandler.h"
#include "platform/core/SceneIndexes.h"
#include "platform/ui/Text.h"
#include "services/cloud/CloudHandler.h"
#include "skins/skinChanger2.h"
#include "window/RgbPicture.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// WCAG's relative luminance of an sRGB colour with channels 0..1.
double luminance(glm::dvec3 c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(glm::dvec3 a, glm::dvec3 b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

glm::dvec3 over(glm::dvec4 top, glm::dvec3 below) { return glm::mix(below, glm::dvec3(top), top.a); }

struct ScreenPicture : RgbPicture {
  glm::dvec3 at(int x, int y) const {
    const unsigned char* p = pixel(x, y);
    return glm::dvec3(p[0], p[1], p[2]) / 255.0;
  }
};


bool inside(glm::vec2 min, glm::vec2 max, const UiBox& outer, float slack = 1.0f) {
  return min.x >= outer.min.x - slack && min.y >= outer.min.y - slack && max.x <= outer.max.x + slack &&
         max.y <= outer.max.y + slack;
}

bool contains(const UiBox& box, glm::vec2 point) {
  return point.x >= box.min.x && point.y >= box.min.y && point.x <= box.max.x && point.y <= box.max.y;
}

bool overlaps(const UiBox& a, const UiBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const UiBox& b) {
  std::ostringstream out;
  out << "\"" << b.text << "\" [" << b.min.x << "," << b.min.y << " - " << b.max.x << "," << b.max.y << "]";
  return out.str();
}

// Where a shape counts as the card a text stands on: opaque enough to be seen as one.
constexpr float kCardOpacity = 0.5f;
// Shapes between two texts hide the lower one once they are this opaque together.
constexpr double kHidden = 0.95;

class LayoutCheck {
 public:
  LayoutCheck(const std::vector<UiBox>& boxes, const ScreenPicture& picture) : boxes_(boxes), picture_(picture) {}

  /// One line for every fault of the frame.
  std::vector<std::string> faults() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      if (boxes_[i].kind != UiBox::Kind::Text) continue;
      checkPlace(i, out);
      checkShowThrough(i, out);
      checkPlates(i, out);
      checkContrast(i, out);
    }
    return out;
  }

 private:
  UiBox window() const {
    return {UiBox::Kind::Shape, {0, 0}, {picture_.width, picture_.height}, glm::vec4(1.0f)};
  }
  bool fullWindow(const UiBox& b) const { return inside(window().min, window().max, b); }
  static glm::vec2 centre(const UiBox& b) { return (b.min + b.max) * 0.5f; }

  // The card: the top-most shape drawn before the text under the text's middle, unless that is
  // a shade over the whole window.
  void checkPlace(std::size_t i, std::vector<std::string>& out) const {
    const UiBox& text = boxes_[i];
    if (!inside(text.min, text.max, window())) out.push_back(describe(text) + " runs out of the window");
    for (std::size_t j = i; j-- > 0;) {
      const UiBox& card = boxes_[j];
      if (card.kind == UiBox::Kind::Text || card.color.a < kCardOpacity || !contains(card, centre(text))) continue;
      if (!fullWindow(card) && !inside(text.min, text.max, card)) {
        out.push_back(describe(text) + " runs out of its card [" + std::to_string(int(card.min.x)) + "," +
                      std::to_string(int(card.min.y)) + " - " + std::to_string(int(card.max.x)) + "," +
                      std::to_string(int(card.max.y)) + "]");
      }
      return;
    }
  }

  // A text drawn earlier that overlaps this one must be hidden by the shapes drawn between them.
  void checkShowThrough(std::size_t i, std::vector<std::string>& out) const {
    const UiBox& text = boxes_[i];
    for (std::size_t j = 0; j < i; ++j) {
      const UiBox& under = boxes_[j];
      if (under.kind != UiBox::Kind::Text || !overlaps(under, text)) continue;
      double seen = 1.0;
      for (std::size_t k = j + 1; k < i; ++k) {
        const UiBox& s = boxes_[k];
        if (s.kind != UiBox::Kind::Text && inside(glm::max(under.min, text.min), glm::min(under.max, text.max), s, 0)) {
          seen *= 1.0 - s.color.a;
        }
      }
      if (seen > 1.0 - kHidden) out.push_back(describe(text) + " is drawn over " + describe(under));
    }
  }

  // The plate another text brings along must not lie over this one.
  void checkPlates(std::size_t i, std::vector<std::string>& out) const {
    for (std::size_t k = i + 1; k + 1 < boxes_.size(); ++k) {
      if (boxes_[k].kind == UiBox::Kind::Backdrop && overlaps(boxes_[k], boxes_[i])) {
        out.push_back(describe(boxes_[i]) + " is hidden under the plate of " + describe(boxes_[k + 1]));
      }
    }
  }

  // A text that a shade or a card drawn later covers whole is dimmed on purpose: it is not read.
  bool covered(std::size_t i) const {
    for (std::size_t k = i + 1; k < boxes_.size(); ++k) {
      const UiBox& s = boxes_[k];
      if (s.kind == UiBox::Kind::Shape && s.color.a >= kCardOpacity && inside(boxes_[i].min, boxes_[i].max, s, 0)) {
        return true;
      }
    }
    return false;
  }

  void checkContrast(std::size_t i, std::vector<std::string>& out) const {
    const UiBox& text = boxes_[i];
    if (covered(i)) return;
    // The shapes under the text's middle, composited; what they leave seen is the 3D view.
    glm::dvec3 stack(0.0);
    double seen = 1.0;
    for (std::size_t j = 0; j < i; ++j) {
      const UiBox& s = boxes_[j];
      if (s.kind == UiBox::Kind::Text || !contains(s, centre(text))) continue;
      stack = over(glm::dvec4(s.color), stack);
      seen *= 1.0 - s.color.a;
    }
    std::vector<glm::dvec3> behind;
    if (seen <= 1.0 - kHidden) {
      behind.push_back(stack);
    } else {
      behind = ring(text);
    }
    std::vector<double> ratios;
    for (const glm::dvec3& b : behind) ratios.push_back(contrast(over(glm::dvec4(text.color), b), b));
    if (ratios.empty()) return;
    // The picture's pixels around a text include the odd stroke of something else: nine in ten
    // of them must give the contrast.
    std::sort(ratios.begin(), ratios.end());
    const double ratio = ratios[ratios.size() / 10];
    if (ratio < 4.5) {
      std::ostringstream line;
      line << describe(text) << " has a contrast of " << ratio << ":1 against what is behind it";
      out.push_back(line.str());
    }
  }

  // A shape beside the text (an icon, the next button) is not behind it.
  bool besideIt(const UiBox& text, glm::vec2 pixel) const {
    for (const UiBox& s : boxes_) {
      if (s.kind != UiBox::Kind::Text && contains(s, pixel) && !contains(s, centre(text))) return true;
    }
    return false;
  }

  // The picture's pixels in a band a few pixels wide around the text's ink.
  std::vector<glm::dvec3> ring(const UiBox& text) const {
    std::vector<glm::dvec3> pixels;
    const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(text.min)) - 6, glm::ivec2(0));
    const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(text.max)) + 6, glm::ivec2(picture_.width - 1, picture_.height - 1));
    for (int y = from.y; y <= to.y; ++y) {
      for (int x = from.x; x <= to.x; ++x) {
        const bool band = x < text.min.x - 2 || x > text.max.x + 2 || y < text.min.y - 2 || y > text.max.y + 2;
        if (band && !besideIt(text, {x + 0.5f, y + 0.5f})) pixels.push_back(picture_.at(x, y));
      }
    }
    return pixels;
  }

  const std::vector<UiBox>& boxes_;
  const ScreenPicture& picture_;
};

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The login token goes to credentials.json in the data folder, not to a desktop keyring.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rail-charge-test-bus", 1);
    dir_ = fs::path(RC_BINARY_DIR) / "test_shots" / "screens";
    fs::create_directories(dir_);
    window_ = Window::create({.vsync = false});
    ASSERT_TRUE(window_->hasGl());
  }

  struct Setup {
    /// Files in the data folder before the game starts, and the cloud service it is told of.
    std::function<void(const fs::path&)> files = [](const fs::path&) {};
    std::string cloudUrl{};
    /// Once the game has started: the player's progress.
    std::function<void(ProgressHandler&)> player = [](ProgressHandler&) {};
    /// Once the game scene runs; then frames until `ready`.
    std::function<void()> act = [] {};
    std::function<bool()> ready = [] { return true; };
    int seed = 3;
    bool autoplay = false;
  };

  /// Drives a fresh game to the screen, saves its picture as NAME.png and checks its layout.
  void shoot(const std::string& name, const Setup& setup) {
    SCOPED_TRACE(name);
    const fs::path data = dir_ / ("data-" + name);
    fs::remove_all(data);
    fs::create_directories(data);
    setup.files(data);
    DataFolder::setOverride(data);
    CloudHandler::setBaseUrlOverride(setup.cloudUrl);
    const fs::path file = dir_ / (name + ".png");
    fs::remove(file);
    std::vector<UiBox> boxes;
    {
      WindowApp app(*window_, {.seed = static_cast<std::uint64_t>(setup.seed),
                               .quality = 2,
                               .autoplay = setup.autoplay,
                               .screenshotFile = file.string(),
                               .screenshotAt = 1e6,
                               .sound = false});
      app.uiList().recordBoxes(true);
      setup.player(*ProgressHandler::inst());
      for (int i = 0; i < 30; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
      setup.act();
      int frames = 0;
      for (; frames < 3000 && !setup.ready(); ++frames) ASSERT_TRUE(app.frame(World::kFixedStep));
      ASSERT_TRUE(setup.ready()) << "the screen never came";
      // Fades and slides settle: the picture shows every panel at its full strength.
      for (int i = 0; i < 25 || (i < 300 && fading()); ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
      app.screenshotNextFrame();
      EXPECT_FALSE(app.frame(World::kFixedStep));
      boxes = app.uiList().boxes();
      texts_.clear();
      for (const UiBox& box : boxes) texts_.push_back(box.text);
      EXPECT_EQ(app.finish(), 0);
    }
    DataFolder::setOverride({});
    CloudHandler::setBaseUrlOverride("");
    fs::remove_all(data);
    const ScreenPicture picture{loadRgb(file)};
    ASSERT_EQ(picture.width, 540);
    ASSERT_FALSE(boxes.empty());
    std::ofstream faults(dir_ / (name + ".faults.txt"));
    for (const std::string& fault : LayoutCheck(boxes, picture).faults()) {
      ADD_FAILURE() << fault;
      faults << fault << '\n';
    }
  }

  static bool fading() {
    for (const auto& root : World::current()->roots()) {
      for (const CanvasGroup* group : root->getComponentsInChildren<CanvasGroup>()) {
        if (group->alpha > 0.0f && group->alpha < 1.0f) return true;
      }
    }
    return false;
  }
  static GameController& game() { return *GameController::inst(); }
  static GameObject& canvas() { return *findObject("Canvas"); }
  static bool shown(const char* name) { return findObject(name) != nullptr; }
  /// Shows a panel of the game controller's at the screen's centre, as the game does.
  static void showPanel(const Template& panel) {
    instantiate(panel, Canvas::centreOf(&canvas()), Quat(1, 0, 0, 0), &canvas());
  }

  /// The last picture shows this text.
  bool drew(const std::string& text) const { return std::find(texts_.begin(), texts_.end(), text) != texts_.end(); }

  fs::path dir_;
  std::unique_ptr<Window> window_;
  std::vector<std::string> texts_;
};

TEST_F(Screens, TheMenuWithATenDigitCoinCount) {
  shoot("menu", {.player = [](ProgressHandler& p) { p.coins = 2000000000; }});
}

TEST_F(Screens, ThePauseScreenAndItsSettings) {
  shoot("pause", {.act = [] { game().invokePause(); }});
  shoot("settings", {.act = [] {
                       game().invokePause();
                       canvas().transform().find("GameIsPauseUI")->find("SettingsUI")->gameObject().setActive(true);
                     }});
}

// The token survived, prefs.json with the e-mail address did not. Nothing answers at the address:
// the game's upload at its start fails, as it may on any day.
TEST_F(Screens, TheAccountPanelOfAPlayerWhoseAddressWasLost) {
  shoot("logged_in_address_lost",
        {.files = [](const fs::path& data) {
           std::ofstream(data / "credentials.json") << R"({"vn_token": "a-token-that-outlived-its-address"})";
           fs::permissions(data / "credentials.json", fs::perms::owner_read | fs::perms::owner_write);
           std::ofstream(data / "prefs.json") << "{\"vn_email\": \"ann@exa";
         },
         .cloudUrl = "http://127.0.0.1:9",
         .act = [] { game().invokePause(); },
         .ready = [] { return shown("grpLoggedIn"); }});
  EXPECT_TRUE(drew("(address not known)"));
  EXPECT_FALSE(drew("null"));
}

TEST_F(Screens, TheDonationCard) { shoot("donate", {.act = [] { game().openDonatePopUp(); }}); }

TEST_F(Screens, TheChallengeCards) {
  shoot("challenge_offer", {.act = [] { showPanel(game().ChallangeWoodPopUp); }});
  shoot("challenge_won", {.act = [] { showPanel(game().ChallangeWoodPopUpEnd); }});
  shoot("challenge_failed", {.act = [] { showPanel(game().ChallangeWoodPopUpEndDied); }});
}

TEST_F(Screens, TheNewBestPopUpOverTheRun) {
  shoot("new_best", {.act = [] {}, .ready = [] {
                       if (!GameController::inst() || GameController::inst()->Level() < 1) return false;
                       return !findObjectsWithTag(tag::kPopup).empty();
                     },
                     .autoplay = true});
}

TEST_F(Screens, AJumpBoughtOnTheMenu) {
  shoot("jump_from_menu", {.player = [](ProgressHandler& p) { p.coins = 1000; },
                           .act = [] { findObject("jumpButton")->getComponent<Button>()->onClick.invoke(); },
                           // Landed, three levels on, the last new best's bonus gone.
                           .ready = [] {
                             const TrainController* train = TrainController::inst();
                             return train && train->PowerUpJump == 0 && GameController::inst()->Level() >= 3 &&
                                    findObjectsWithTag(tag::kPopup).empty();
                           }});
}

// The collection turned to the first Rare world, whose blue label stands on a light plate.
TEST_F(Screens, TheCollectionOnARareWorld) {
  shoot("collection_rare", {.act = [] { World::current()->loadScene(static_cast<int>(SceneIndexes::COLLECTION)); },
                            .ready = [] {
                              skinChanger2* row = World::current()->findObjectOfType<skinChanger2>();
                              const Text* rarity = row ? row->rarity.get() : nullptr;
                              if (!rarity || rarity->text == "Rare") return rarity != nullptr;
                              row->next();
                              return false;
                            }});
}

TEST_F(Screens, TheGameOverCard) {
  shoot("game_over", {.act = [] { GameEvents::inst()->GameOver.invoke(); }, .ready = [] { return shown("GameIsOverUI"); }});
}

}  // namespace
}  // namespace rc
