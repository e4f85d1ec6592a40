/*
 * Holds the starter palette as one constant value that callers read by reference.
 */
#include "scenes/Theme.h"

namespace rc {

const Theme& defaultTheme() {
  // Made on the first call and kept until the program ends, so callers may hold the reference. The
  // fields must stay in the struct's order, as designated initializers demand. glow is not listed
  // and keeps the default from its declaration; another field left out would silently become zero,
  // a black, fully transparent colour.
  static const Theme theme{
      .sky = rgb(142, 206, 245),
      .fogStart = 7.0f,
      .fogEnd = 17.0f,
      // The warm white of the starter world's light (255, 244, 214).
      .sunColor = {1.0f, 0.9568627f, 0.8392157f},
      .sunEuler = {52.0f, 35.0f, 0.0f},
      .ambient = {0.46f, 0.5f, 0.6f},
      .shadowStrength = 0.65f,
      .grassLight = rgb(98, 160, 74),
      .grassDark = rgb(82, 140, 64),
      .tuft = rgb(82, 158, 62),
      .flower = rgb(255, 236, 140),
      .rock = rgb(138, 142, 150),
      .treeCrown = rgb(62, 150, 84),
      .treeTrunk = rgb(128, 86, 56),
      .rail = rgb(150, 160, 176),
      .sleeper = rgb(136, 92, 60),
      .trainBody = rgb(226, 64, 56),
      .trainTrim = rgb(52, 56, 70),
      .trainBrass = rgb(246, 196, 72),
      .trainWindow = rgb(250, 236, 170),
      .wagonBody = rgb(60, 140, 222),
      .wagon2Body = rgb(250, 176, 50),
      .coinFace = rgb(255, 212, 48),
      .coinRim = rgb(236, 162, 18),
      .bigCoinTint = rgb(255, 236, 200),
      .barricadeRed = rgb(232, 56, 40),
      .barricadeWhite = rgb(246, 246, 250),
      .barricadePost = rgb(70, 74, 88),
      .cloud = {1.0f, 1.0f, 1.0f, 1.0f},
  };
  return theme;
}

}  // namespace rc
