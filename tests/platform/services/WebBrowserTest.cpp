/*
 * Checks which addresses WebBrowser agrees to open and how it hands them to xdg-open. The first
 * test puts a table of addresses through the check alone. The others place a shell script named
 * xdg-open at the front of PATH, call WebBrowser::open, and look at the file in which the script
 * writes its arguments, one per line.
 */
#include "platform/services/WebBrowser.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/log/Log.h"
#include "platform/storage/EnvironmentGuard.h"
#include "platform/storage/TempFolder.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

struct UrlCase {
  const char* url;
  bool openable;
};

TEST(WebBrowser, OpensOnlyHttpsAddressesWithoutSpacesOrControlBytes) {
  const UrlCase cases[] = {
      {"https://example.org/support", true},
      {"https://example.org/a?b=c&d=$(reboot)", true},  // an argument, never a shell: harmless
      {"http://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"-https://example.org", false},
      {"", false},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(WebBrowser::isOpenable(c.url), c.openable) << c.url;
  // The prefix has 20 characters, so this address has 3020 and holds nothing else objectionable:
  // its length alone must refuse it.
  EXPECT_FALSE(WebBrowser::isOpenable("https://example.org/" + std::string(3000, 'a')));
}

// A stand-in xdg-open on PATH records the arguments it was started with.
class WebBrowserSpawn : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path script = folder_ / "xdg-open";
    // The script writes to args.tmp and renames it, so a test that polls for "args" never reads a
    // half-written file.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                 (folder_ / "args").string() + ".tmp\"\nmv \"" + (folder_ / "args").string() +
                                 ".tmp\" \"" + (folder_ / "args").string() + "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    // The system folders stay on PATH because the script itself needs mv.
    env_.set("PATH", folder_.path().string() + ":/usr/bin:/bin");
  }
  // Polls for up to 500 x 10 ms, about 5 seconds. After a time-out the stream does not open and
  // the result is an empty string.
  std::string waitForArgs() {
    for (int i = 0; i < 500 && !fs::exists(folder_ / "args"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(folder_ / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  test::TempFolder folder_;
  test::EnvironmentGuard env_;
};

TEST_F(WebBrowserSpawn, TheAddressReachesXdgOpenAsItsOneArgument) {
  ASSERT_TRUE(WebBrowser::open("https://example.org/a?b=c&d=$(touch%20x);e"));
  // A shell would split this text at & and ; and run the part in $( ). One unchanged line shows
  // that none took part.
  EXPECT_EQ(waitForArgs(), "https://example.org/a?b=c&d=$(touch%20x);e\n");
}

TEST_F(WebBrowserSpawn, ARefusedAddressStartsNothing) {
  log::Capture capture;
  EXPECT_FALSE(WebBrowser::open("http://example.org"));
  EXPECT_TRUE(capture.contains("refused"));
  // An absence cannot be polled for, so a script started by mistake gets a moment to leave its
  // file.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(folder_ / "args"));
}

TEST_F(WebBrowserSpawn, NoXdgOpenOnPathIsAWarningNotACrash) {
  env_.set("PATH", (folder_ / "empty").string());
  log::Capture capture;
  EXPECT_FALSE(WebBrowser::open("https://example.org"));
  EXPECT_TRUE(capture.contains("could not start xdg-open"));
}

}  // namespace
}  // namespace rc
