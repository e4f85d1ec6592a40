// The public leaderboard page as a browser shows it: headless Chromium loads it from the running
// service; the test reads the rendered DOM and looks at the screenshot's pixels.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>

#include "server/CloudService.h"
#include "web/LeaderboardPage.h"

namespace rc::test {
namespace {

std::string chromium(const std::filesystem::path& profile, const std::string& what, int port) {
  const std::string command = "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir=" +
                              profile.string() + " " + what + " http://127.0.0.1:" + std::to_string(port) +
                              "/ 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// A verified run's score: the page shows only those.
void rankScore(CloudService& cloud, const std::string& email, int score) {
  cloud.rank(cloud.registerAccount(email).email, score);
}

TEST(WebPage, ChromiumShowsTheTopScoresWithMaskedEscapedNames) {
  CloudService cloud(Backend::Sqlite);
  rankScore(cloud, "annabel@page.example", 1042);
  rankScore(cloud, "bob@page.example", 987);
  rankScore(cloud, "&'amp@page.example", 987);
  rankScore(cloud, "zed@page.example", 12);

  const std::string dom = chromium(cloud.folder() / "profile", "--dump-dom", cloud.port());
  ASSERT_NE(dom.find("Rail Charge leaderboard"), std::string::npos) << dom;
  // Each row as "rank name score", the texts between the cells' tags.
  std::vector<std::string> rows;
  const std::string rowStart = "<tr><td class=\"rank\">";
  for (std::size_t at = dom.find(rowStart); at != std::string::npos; at = dom.find(rowStart, at + 1)) {
    const std::size_t end = dom.find("</tr>", at);
    std::string row = dom.substr(at, end - at);
    std::string text;
    for (std::size_t open = row.find('<'); open != std::string::npos; open = row.find('<', open)) {
      const std::size_t close = row.find('>', open);
      const std::size_t next = row.find('<', close);
      const std::string cell = row.substr(close + 1, next == std::string::npos ? std::string::npos : next - close - 1);
      if (!cell.empty()) text += (text.empty() ? "" : " ") + cell;
      open = close;
    }
    rows.push_back(text);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1 an*** 1042", "2 bo*** 987", "2 &amp;'*** 987", "4 ze*** 12"}));
  EXPECT_EQ(dom.find("page.example"), std::string::npos);
  EXPECT_EQ(dom.find("<script"), std::string::npos);

  const std::filesystem::path shot = cloud.folder() / "page.png";
  chromium(cloud.folder() / "profile", "--window-size=390,844 --screenshot=" + shot.string(), cloud.port());
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no screenshot";
  EXPECT_EQ(width, 390);
  // The table is drawn: its red header and its light rows cover a good part of the phone's width.
  long red = 0, light = 0;
  for (int i = 0; i < width * height; ++i) {
    const unsigned char* p = pixels + 3 * i;
    if (p[0] > 200 && p[1] < 80 && p[2] < 90) ++red;
    if (p[0] > 215 && p[1] > 225 && p[2] > 215) ++light;
  }
  stbi_image_free(pixels);
  EXPECT_GT(red, 300 * 25);
  EXPECT_GT(light, 300 * 4 * 25);
}

TEST(WebPage, EscapesEveryCharacterThatMeansSomethingInHtml) {
  EXPECT_EQ(rc::cloud::escapeHtml(R"(<script>alert("x&'y")</script>)"),
            "&lt;script&gt;alert(&quot;x&amp;&#39;y&quot;)&lt;/script&gt;");
}

}  // namespace
}  // namespace rc::test
