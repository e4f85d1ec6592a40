#include <gtest/gtest.h>

#include "game/train/ChargeSwing.h"

namespace rc {
namespace {

// Quarter-second steps on a one-second swing, so every value is exact in binary: the charge passes
// the top (1.25 after five steps), turns to 1 in the sixth, passes 0 on the way down (-0.25 after
// the eleventh) and turns to 0 in the twelfth.
TEST(ChargeSwing, RunsUpPassesTheTopTurnsRunsDownPassesZeroAndTurnsAgain) {
  const struct {
    int steps;
    float charge;
    bool rising;
  } table[] = {
      {0, 0.0f, true},    {1, 0.25f, true},  {4, 1.0f, true},    {5, 1.25f, true},  {6, 1.0f, false},
      {7, 0.75f, false},  {10, 0.0f, false}, {11, -0.25f, false}, {12, 0.0f, true}, {13, 0.25f, true},
      {17, 1.25f, true},  {18, 1.0f, false},
  };
  for (const auto& row : table) {
    ChargeSwing swing;
    for (int i = 0; i < row.steps; ++i) swing.step(0.25f, 1.0f);
    EXPECT_EQ(swing.charge, row.charge) << row.steps << " steps";
    EXPECT_EQ(swing.rising, row.rising) << row.steps << " steps";
  }
}

TEST(ChargeSwing, GoesOnFromWhereTheTrainLeftIt) {
  ChargeSwing falling{0.5f, false};
  falling.step(0.25f, 1.0f);
  EXPECT_EQ(falling.charge, 0.25f);
  ChargeSwing reset{0.0f, false};  // a new level set the charge to 0 while it was falling
  reset.step(0.25f, 1.0f);
  reset.step(0.25f, 1.0f);
  EXPECT_EQ(reset.charge, 0.0f);
  EXPECT_TRUE(reset.rising);
}

}  // namespace
}  // namespace rc
