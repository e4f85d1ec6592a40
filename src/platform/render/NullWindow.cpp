/*
 * Queues pushed events and replays them when polled, updating size and minimised state before the
 * handler sees each event.
 */
#include "platform/render/NullWindow.h"

#include <algorithm>
#include <utility>

namespace rc {

NullWindow::NullWindow(const WindowDef& def)
    : size_(std::max(def.width, 0), std::max(def.height, 0)), fullscreen_(def.fullscreen) {}

void NullWindow::push(const WindowEvent& event) { queue_.push_back(event); }

void NullWindow::pollEvents(const std::function<void(const WindowEvent&)>& handler) {
  // Emptied before the loop, so an event pushed by the handler waits for the next poll.
  std::vector<WindowEvent> pending = std::exchange(queue_, {});
  for (const WindowEvent& e : pending) {
    if (e.type == WindowEventType::Resized) size_ = glm::max(glm::ivec2(e.position), glm::ivec2(0));
    if (e.type == WindowEventType::Minimized) minimized_ = true;
    if (e.type == WindowEventType::Restored) minimized_ = false;
    handler(e);
  }
}

}  // namespace rc
