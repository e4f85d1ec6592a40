/*
 * Turns three termination signals into one process-wide flag that a loop polls, so several signals
 * between two polls count as one.
 */
#include "app/QuitSignals.h"

#include <csignal>

#include "platform/log/Log.h"

namespace rc {
namespace {

volatile std::sig_atomic_t quitAsked = 0;

extern "C" void onQuitSignal(int) { quitAsked = 1; }

}  // namespace

void catchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  // System calls that can be restarted resume after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    if (sigaction(signal, &action, nullptr) != 0) {
      log::warn("Exit: the handler for signal {} could not be installed; it ends the game without saving",
                signal);
    }
  }
}

bool quitSignalled() { return quitAsked != 0; }

void clearQuitSignal() { quitAsked = 0; }

}  // namespace rc
