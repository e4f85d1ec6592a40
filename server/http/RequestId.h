#pragma once
// Request ids: a random prefix drawn once per process and a counter, so the ids of several
// instances behind one balancer do not collide and one instance's ids sort by arrival.
//
//   request.id = nextRequestId();   // "5f0c9a2e-000000000017"

#include <string>

namespace rc::cloud {

std::string nextRequestId();

}  // namespace rc::cloud
