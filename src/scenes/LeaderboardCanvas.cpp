#include "scenes/LeaderboardCanvas.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/LeaderboardScreen.h"
#include "scenes/UiKit.h"

namespace rc {
namespace {

using namespace palette;

constexpr int kRowsPerColumn = 25;
constexpr float kTopRow = 1590;
// The lowest row lies at 1590 - 24 * 46 = 486, which keeps it clear of the own line at 350; a
// larger step or more rows eats into that gap.
constexpr float kRowStep = 46;
constexpr float kColumnWidth = 500;

// Labels are placed by their middle, so the left edge is turned into a centre: left 40 and width
// 80 give x = 80.
Text& cell(GameObject& parent, const std::string& name, float left, float width, float y, TextAlign align) {
  Text& text = addLabel(parent, name, "", {left + width * 0.5f, y}, 32, colour(kPaper), false);
  text.size = {width, 44};
  text.alignment = align;
  return text;
}

}  // namespace

void buildLeaderboardScreen(GameObject& canvas) {
  // The screen component sits on an object that stays active, so its `inst` is there before the
  // first time the screen opens.
  GameObject& holder = canvas.addChild("LeaderboardScreen");
  auto& screen = holder.addComponent<LeaderboardScreen>();
  GameObject& panel = holder.addChild("LeaderboardUI");
  panel.setActive(false);
  screen.panel = &panel;

  addShade(panel, 0.9f);
  addPanel(panel, "card", {540, 1000}, {1040, 1800}, withAlpha(kInk, 0.97f), 50);
  screen.title = &addLabel(panel, "title", "LEADERBOARD", {540, 1800}, 72, colour(kCoinGold), true);
  screen.status = &addLabel(panel, "status", "", {540, 1660}, 32, colour(kPaper));
  screen.status->size = {960, 60};
  // The three boards: every player's best verified run, and the daily track's today and yesterday.
  struct Tab {
    const char* label;
    LeaderboardScreen::View view;
  };
  const Tab tabs[] = {{"ALL TIME", LeaderboardScreen::View::AllTime},
                      {"TODAY", LeaderboardScreen::View::Today},
                      {"YESTERDAY", LeaderboardScreen::View::Yesterday}};
  for (int t = 0; t < 3; ++t) {
    Button& tab = clicky(addButton(panel, std::string("tab") + std::to_string(t), tabs[t].label,
                                   {220 + 320.0f * static_cast<float>(t), 1725}, {300, 64}, withAlpha(kInk, 0.8f), 30));
    tab.onClick.attach(&screen, [&screen, view = tabs[t].view] { screen.showView(view); });
    screen.tabs.push_back(&tab);
  }

  for (int i = 0; i < 2 * kRowsPerColumn; ++i) {
    const float left = 40 + static_cast<float>(i / kRowsPerColumn) * kColumnWidth;
    const float y = kTopRow - static_cast<float>(i % kRowsPerColumn) * kRowStep;
    GameObject& row = panel.addChild("row" + std::to_string(i + 1));
    Image& plate =
        addPanel(row, "mark", {left + kColumnWidth * 0.5f - 10, y}, {kColumnWidth - 10, 42}, withAlpha(kCoinGold, 0.18f), 12);
    plate.gameObject().setActive(false);
    screen.marks.push_back(&plate);
    screen.ranks.push_back(&cell(row, "rank", left, 80, y, TextAlign::Right));
    screen.names.push_back(&cell(row, "name", left + 95, 230, y, TextAlign::Left));
    screen.scores.push_back(&cell(row, "score", left + 315, 100, y, TextAlign::Right));
    // ▶ plays the entry's run back; shown only for an entry with a run, where runs can be watched.
    Button& watch = clicky(addButton(row, "watch", "▶", {left + 460, y}, {52, 38}, colour(kGood), 24));
    watch.onClick.attach(&screen, [&screen, i] { screen.watchRow(i); });
    watch.gameObject().setActive(false);
    screen.watches.push_back(&watch.gameObject());
  }
  // The player's latest report, above the player's own line: "checking…" until its verdict.
  screen.latest = &addLabel(panel, "latest", "", {540, 420}, 30, colour(kCoinGold));
  screen.latest->size = {960, 80};
  screen.own = &addLabel(panel, "own", "", {540, 335}, 44, colour(kCoinGold), true);
  screen.own->size = {960, 64};
  Button& close = clicky(addButton(panel, "closeButton", "CLOSE", {540, 210}, {420, 130}, colour(kAccent), 52));
  close.onClick.attach(&screen, &LeaderboardScreen::Close);
}

}  // namespace rc
