// The public leaderboard page as a browser shows it: headless Chromium loads it from the running
// service; the test reads the rendered DOM (both boards, their record links) and looks at the
// screenshot's pixels.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "server/CloudService.h"
#include "web/LeaderboardPage.h"

namespace rc::test {
namespace {

// Loads the page twice in headless Chromium, first for the DOM as text and then for a screenshot,
// and checks the rows and the colours. chromium() runs the browser through the shell and returns
// its standard output, or an empty text if the pipe can't be opened; for the screenshot the result
// is the file, so the text is ignored. The scores must be posted before the first load. The last
// test calls the escaping function directly, without a browser.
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

// A verified run's score (of a day's daily track when given): the page shows only those.
std::int64_t rankScore(CloudService& cloud, const std::string& email, int score,
                       const std::optional<std::string>& day = std::nullopt, const std::string& record = "") {
  const std::string who = cloud.query("SELECT email FROM accounts WHERE email = $1", email);
  return cloud.rank(who.empty() ? cloud.registerAccount(email).email : who, score, day, record);
}

// The rows of one board of the page, each as "rank name level link", the texts between the tags.
std::vector<std::string> rowsOf(const std::string& dom, const std::string& board) {
  const std::size_t from = dom.find("<section id=\"" + board + "\">");
  const std::size_t to = dom.find("</section>", from);
  if (from == std::string::npos || to == std::string::npos) return {"no board " + board};
  const std::string section = dom.substr(from, to - from);
  std::vector<std::string> rows;
  const std::string rowStart = "<tr><td class=\"rank\">";
  for (std::size_t at = section.find(rowStart); at != std::string::npos; at = section.find(rowStart, at + 1)) {
    const std::size_t end = section.find("</tr>", at);
    std::string row = section.substr(at, end - at);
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
  return rows;
}

TEST(WebPage, ChromiumShowsTodaysAndTheAllTimeBoardWithMaskedEscapedNamesAndRecordLinks) {
  CloudService cloud(Backend::Sqlite);
  const std::string today = get(cloud.port(), "/api/leaderboards/daily").json()["day"];
  const auto run = [](std::int64_t id) { return " record " + std::to_string(id); };
  const std::int64_t ann = rankScore(cloud, "annabel@page.example", 1042);
  const std::int64_t bob = rankScore(cloud, "bob@page.example", 987);
  const std::int64_t amp = rankScore(cloud, "&'amp@page.example", 987);
  const std::int64_t zed = rankScore(cloud, "zed@page.example", 12);
  // Today's runs stand on both boards; another day's only on the all-time one.
  const std::int64_t dora = rankScore(cloud, "dora@page.example", 30, today);
  const std::string hostile = "record format=1 <script>alert(1)</script>\n";
  const std::int64_t annToday = rankScore(cloud, "annabel@page.example", 7, today, hostile);
  const std::int64_t yuri = rankScore(cloud, "yuri@page.example", 99, "2001-02-28");
  // The day's board was read (and cached for its second) before these were ranked behind the
  // service's back: wait until it shows them.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (get(cloud.port(), "/api/leaderboards/daily").json()["entries"].size() < 2 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  const std::string dom = chromium(cloud.folder() / "profile", "--dump-dom", cloud.port());
  ASSERT_NE(dom.find("Rail Charge leaderboard"), std::string::npos) << dom;
  EXPECT_NE(dom.find(today), std::string::npos);
  EXPECT_EQ(rowsOf(dom, "daily"), (std::vector<std::string>{"1 do*** 30" + run(dora), "2 an*** 7" + run(annToday)}));
  EXPECT_EQ(rowsOf(dom, "all-time"),
            (std::vector<std::string>{"1 an*** 1042" + run(ann), "2 bo*** 987" + run(bob), "2 &amp;'*** 987" + run(amp),
                                      "4 yu*** 99" + run(yuri), "5 do*** 30" + run(dora), "6 ze*** 12" + run(zed)}));
  EXPECT_EQ(dom.find("page.example"), std::string::npos);
  EXPECT_EQ(dom.find("<script"), std::string::npos);

  // A run's link downloads its record as text, never as a page to render.
  const std::string link = "/api/runs/" + std::to_string(annToday) + "/record";
  EXPECT_NE(dom.find("href=\"" + link + "\""), std::string::npos);
  const HttpReply record = get(cloud.port(), link);
  EXPECT_EQ(record.status, 200);
  EXPECT_EQ(record.body, hostile);
  EXPECT_EQ(record.headers.at("content-type"), "text/plain; charset=utf-8");
  EXPECT_EQ(record.headers.at("x-content-type-options"), "nosniff");
  EXPECT_EQ(record.headers.at("content-disposition"),
            "attachment; filename=\"rail-charge-run-" + std::to_string(annToday) + ".txt\"");
  EXPECT_EQ(get(cloud.port(), "/api/runs/999999/record").status, 404);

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

// The input holds all five escaped characters. The & that begins an entity must not be escaped
// again, or &lt; would come out as &amp;lt;.
TEST(WebPage, EscapesEveryCharacterThatMeansSomethingInHtml) {
  EXPECT_EQ(rc::cloud::escapeHtml(R"(<script>alert("x&'y")</script>)"),
            "&lt;script&gt;alert(&quot;x&amp;&#39;y&quot;)&lt;/script&gt;");
}

}  // namespace
}  // namespace rc::test
