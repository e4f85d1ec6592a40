#include "platform/math/SameBits.h"

#include <cmath>
#include <limits>

namespace rc::samebits {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoOverPi = 2.0 / kPi;
// pi/2 in two parts, the first with 33 significant bits: k * kHalfPiHigh is exact for |k| < 2^20,
// so the reduced angle keeps nearly all of double's precision.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;

// Taylor series on |r| <= pi/4 (plus a rounding), by Horner's rule from the smallest term up: the
// first term left out is below 10^-16 of the result.
double sinNear(double r) {
  const double r2 = r * r;
  double sum = 1.0;
  for (int n = 8; n >= 1; --n) sum = 1.0 - r2 / ((2.0 * n) * (2.0 * n + 1.0)) * sum;
  return r * sum;
}

double cosNear(double r) {
  const double r2 = r * r;
  double sum = 1.0;
  for (int n = 9; n >= 1; --n) sum = 1.0 - r2 / ((2.0 * n - 1.0) * (2.0 * n)) * sum;
  return sum;
}

struct Reduced {
  double r;      // the angle less quarter * pi/2, in about [-pi/4, pi/4]
  int quarter;   // 0 to 3
};

Reduced reduce(double x) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const double wrapped = k - 4.0 * std::floor(k / 4.0);
  return {r, static_cast<int>(wrapped)};
}

// atan on [0, 1]: two halvings, atan(u) = 2 atan(u / (1 + sqrt(1 + u²))), bring u below 0.2,
// where twelve terms of the series leave out less than 10^-17 of the result.
double atanUnit(double u) {
  for (int i = 0; i < 2; ++i) u = u / (1.0 + std::sqrt(1.0 + u * u));
  const double u2 = u * u;
  double sum = 0.0;
  for (int n = 11; n >= 1; --n) sum = 1.0 / (2.0 * n + 1.0) - u2 * sum;
  return 4.0 * (u - u * u2 * sum);
}

// The angle of (x, y) from +x, in double: C's atan2, infinities taken as the unit they point along.
double atan2Wide(double y, double x) {
  if (std::isinf(x) || std::isinf(y)) {
    x = std::isinf(x) ? std::copysign(1.0, x) : std::copysign(0.0, x);
    y = std::isinf(y) ? std::copysign(1.0, y) : std::copysign(0.0, y);
  }
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  double angle = 0.0;
  if (ay <= ax && ax > 0.0) {
    angle = atanUnit(ay / ax);
  } else if (ay > ax) {
    angle = kHalfPi - atanUnit(ax / ay);
  }
  if (std::signbit(x)) angle = kPi - angle;
  return std::copysign(angle, y);
}

double sinWide(double x) {
  const Reduced reduced = reduce(x);
  switch (reduced.quarter) {
    case 0: return sinNear(reduced.r);
    case 1: return cosNear(reduced.r);
    case 2: return -sinNear(reduced.r);
    default: return -cosNear(reduced.r);
  }
}

double cosWide(double x) {
  const Reduced reduced = reduce(x);
  switch (reduced.quarter) {
    case 0: return cosNear(reduced.r);
    case 1: return -sinNear(reduced.r);
    case 2: return -cosNear(reduced.r);
    default: return sinNear(reduced.r);
  }
}

}  // namespace

float sin(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(sinWide(radians));
}

float cos(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(cosWide(radians));
}

float atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(atan2Wide(y, x));
}

float hypot(float x, float y) {
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
  // Products of floats are exact in double, and double's range holds their sum.
  const double wide = static_cast<double>(x) * x + static_cast<double>(y) * y;
  return static_cast<float>(std::sqrt(wide));
}

Quat angleAxis(float radians, Vec3 axis) {
  const float half = radians * 0.5f;
  const float s = sin(half);
  return {cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quat slerp(Quat from, Quat to, float t) {
  float cosine = glm::dot(from, to);
  if (cosine < 0.0f) {
    to = -to;
    cosine = -cosine;
  }
  if (cosine > 1.0f - std::numeric_limits<float>::epsilon()) {
    return {glm::mix(from.w, to.w, t), glm::mix(from.x, to.x, t), glm::mix(from.y, to.y, t),
            glm::mix(from.z, to.z, t)};
  }
  const double c = cosine;
  const double angle = atan2Wide(std::sqrt(1.0 - c * c), c);
  const float sine = static_cast<float>(sinWide(angle));
  const float fromShare = static_cast<float>(sinWide((1.0 - t) * angle));
  const float toShare = static_cast<float>(sinWide(t * angle));
  return (fromShare * from + toShare * to) / sine;
}

}  // namespace rc::samebits
