// A save that cannot be written shows a small notice over the game until a save gets through.

#include <cerrno>
#include <filesystem>

#include "GameSceneFixture.h"
#include "game/flow/SaveFailureNotice.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"

namespace rc::test {
namespace {

TEST_F(GameSceneTest, AFailingSaveShowsTheNoticeUntilASaveGetsThrough) {
  GameObject& notice = findObject("Canvas")->transform().find("saveNotice")->gameObject();
  EXPECT_FALSE(notice.activeSelf());

  // A folder where the save file should be: every write of it fails at the rename.
  const std::filesystem::path file = SaveSystem::savePath();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  SaveSystem::SaveProgress(progress());
  EXPECT_FALSE(SaveSystem::waitForSaves());
  step();
  ASSERT_TRUE(notice.activeSelf());
  const Text& text = *notice.transform().find("text")->gameObject().getComponent<Text>();
  EXPECT_EQ(text.text, "Progress could not be saved: the disk reported an error");

  std::filesystem::remove(file);
  SaveSystem::SaveProgress(progress());
  EXPECT_TRUE(SaveSystem::waitForSaves());
  step();
  EXPECT_FALSE(notice.activeSelf());
}

TEST(SaveFailureNotice, NamesAFullDiskAsSuch) {
  EXPECT_EQ(SaveFailureNotice::message(ENOSPC), "Progress could not be saved: disk full");
  EXPECT_EQ(SaveFailureNotice::message(EDQUOT), "Progress could not be saved: disk full");
  EXPECT_EQ(SaveFailureNotice::message(EROFS), "Progress could not be saved: the disk is read-only");
}

}  // namespace
}  // namespace rc::test
