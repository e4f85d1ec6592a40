#include "platform/log/Log.h"

int main() {
  rc::log::info("Rail Charge");
  return 0;
}
