// Queries on a typical track piece: 8 anchors over 2.5 units with sideways bends of +-0.5.
// Targets: point at a distance below 200 ns, closest point below 5 us.
#include <benchmark/benchmark.h>

#include "platform/log/Log.h"
#include "platform/math/TrackPath.h"

namespace {

// Each benchmark builds its own copy, so the angle set in rotationAtDistance never reaches the
// path another one measures.
rc::TrackPath typicalPiece() {
  return rc::TrackPath({{0.0f, 0.0f, 0.0f},
                        {0.3f, 0.0f, 0.0f},
                        {0.65f, 0.0f, 0.5f},
                        {1.0f, 0.0f, -0.2f},
                        {1.4f, 0.0f, -0.5f},
                        {1.8f, 0.0f, 0.3f},
                        {2.2f, 0.0f, 0.1f},
                        {2.5f, 0.0f, 0.1f}},
                       false, rc::PathSpace::XZ);
}

void pointAtDistance(benchmark::State& state) {
  const rc::TrackPath path = typicalPiece();
  float d = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.pointAtDistance(d, rc::EndOfPath::Stop));
    d += 0.0137f;
    // The step is far shorter than the piece, so one subtraction brings d back into range. Keeping
    // the remainder instead of resetting to 0 makes each lap sample slightly different distances.
    if (d > path.length()) d -= path.length();
  }
}
BENCHMARK(pointAtDistance);

void rotationAtDistance(benchmark::State& state) {
  rc::TrackPath path = typicalPiece();
  // Set once before the loop, so only the query is timed.
  path.setNormalsAngle(45.0f);
  float d = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.rotationAtDistance(d, rc::EndOfPath::Loop));
    d += 0.0137f;
    if (d > path.length()) d -= path.length();
  }
}
BENCHMARK(rotationAtDistance);

void closestPointOnPath(benchmark::State& state) {
  const rc::TrackPath path = typicalPiece();
  float x = -0.2f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.closestPointOnPath({x, 0.3f, 0.2f}));
    x += 0.0371f;
    // The sweep starts before the first anchor (x = 0) and runs past the last (x = 2.5), so it
    // includes points beyond both ends. One sweep is 79 queries.
    if (x > 2.7f) x = -0.2f;
  }
}
BENCHMARK(closestPointOnPath);

void buildPiece(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(typicalPiece());
}
BENCHMARK(buildPiece);

}  // namespace

int main(int argc, char** argv) {
  rc::log::setQuiet(true);
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows; a mistyped one is still in argv and stops the run here.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
