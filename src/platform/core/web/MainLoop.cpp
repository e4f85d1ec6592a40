#include "platform/core/MainLoop.h"

#include <emscripten.h>

#include <utility>

#include "platform/compat/WorkerSlices.h"

namespace rc {
namespace {

struct Loop {
  std::function<std::optional<FrameRest>()> frame;
  std::function<int()> finish;
};

// One animation frame of the page, then a slice of the long jobs (the music), which have no
// thread of their own here. The rest a frame asks for is the browser's business: it calls again
// at the display's next refresh.
void oneFrame(void* data) {
  auto& loop = *static_cast<Loop*>(data);
  if (loop.frame()) {
    runWorkerSlices();
    return;
  }
  emscripten_cancel_main_loop();
  loop.finish();
}

}  // namespace

int runMainLoop(std::function<std::optional<FrameRest>()> frame, std::function<int()> finish) {
  // Lives as long as the page: the loop outlasts this call's frame of the stack.
  static Loop loop;
  loop = Loop{std::move(frame), std::move(finish)};
  // Never returns: main's stack (and the game on it) stays as it is while the page runs the frames.
  emscripten_set_main_loop_arg(&oneFrame, &loop, 0, 1);
  return 0;
}

}  // namespace rc
