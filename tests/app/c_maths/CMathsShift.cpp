// Preloaded into the game (LD_PRELOAD) by c_maths_shift.sh: every result of the C library's
// float and double maths functions the game or Bullet may call comes back 0.1 % larger, as if
// from a C library far worse than any real one. A run whose events change under it depends on
// the C library's last bits, and would replay differently on another build. The calls are
// counted, and the count written at exit to the file named by RC_C_MATHS_CALLS, so the script
// knows the library was loaded and in the way.
//
// No <cmath>: its declarations would clash with these definitions.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> calls{0};

template <typename F>
F real(F& cached, const char* name) {
  if (!cached) cached = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
  return cached;
}

template <typename T>
T shifted(T value) {
  ++calls;
  return value * static_cast<T>(1.001);
}

struct WriteCount {
  ~WriteCount() {
    if (const char* file = std::getenv("RC_C_MATHS_CALLS")) {
      if (FILE* out = std::fopen(file, "w")) {
        std::fprintf(out, "%ld\n", calls.load());
        std::fclose(out);
      }
    }
  }
} writeCount;

}  // namespace

#define RC_SHIFT_1(T, name)                         \
  extern "C" T name(T x) {                          \
    static T (*f)(T) = nullptr;                     \
    return shifted(real(f, #name)(x));              \
  }
#define RC_SHIFT_2(T, name)                         \
  extern "C" T name(T x, T y) {                     \
    static T (*f)(T, T) = nullptr;                  \
    return shifted(real(f, #name)(x, y));           \
  }
#define RC_SHIFT_SINCOS(T, name)                    \
  extern "C" void name(T x, T* s, T* c) {           \
    static void (*f)(T, T*, T*) = nullptr;          \
    real(f, #name)(x, s, c);                        \
    *s = shifted(*s);                               \
    *c = shifted(*c);                               \
  }

RC_SHIFT_1(float, sinf)
RC_SHIFT_1(float, cosf)
RC_SHIFT_1(float, tanf)
RC_SHIFT_1(float, asinf)
RC_SHIFT_1(float, acosf)
RC_SHIFT_1(float, atanf)
RC_SHIFT_1(float, expf)
RC_SHIFT_1(float, exp2f)
RC_SHIFT_1(float, logf)
RC_SHIFT_1(float, log2f)
RC_SHIFT_1(float, log10f)
RC_SHIFT_1(float, tanhf)
RC_SHIFT_2(float, atan2f)
RC_SHIFT_2(float, powf)
RC_SHIFT_2(float, hypotf)
RC_SHIFT_SINCOS(float, sincosf)
RC_SHIFT_1(double, sin)
RC_SHIFT_1(double, cos)
RC_SHIFT_1(double, tan)
RC_SHIFT_1(double, asin)
RC_SHIFT_1(double, acos)
RC_SHIFT_1(double, atan)
RC_SHIFT_1(double, exp)
RC_SHIFT_1(double, exp2)
RC_SHIFT_1(double, log)
RC_SHIFT_1(double, log2)
RC_SHIFT_1(double, log10)
RC_SHIFT_1(double, tanh)
RC_SHIFT_2(double, atan2)
RC_SHIFT_2(double, pow)
RC_SHIFT_2(double, hypot)
RC_SHIFT_SINCOS(double, sincos)
