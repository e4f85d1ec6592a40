// Save-file speed: encode + decode of a typical record, what a save costs the frame (SaveProgress
// marks the store due, and the store's next update encodes it once for the save writer's thread),
// a burst of 100 saves in one frame (still one encode and one write), the whole save with its fsync
// as the writer does it, and the .NET BinaryFormatter's round trip of the same record (run under
// mono by the interop peer).
//
// Targets: encode + decode under 5 µs and at least 10 times faster than the .NET serialiser; the
// median save on the main thread under 50 µs, for one save and for a burst of 100; the median
// written save under 1 ms on this machine's disk. The summary after the benchmark table prints the figures and whether each target
// is met.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressBinary.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

// The record the peer's "bench" builds too: five owned skins, a few values set.
rc::ProgressData typicalRecord() {
  rc::ProgressData data;
  data.maxScore = 42;
  data.coins = 1234;
  data.activeSkinId = 3;
  data.graphicQuality = 2;
  for (int id = 1; id <= 5; ++id) data.boughtSkins.add({id});
  return data;
}

void BM_EncodeDecode(benchmark::State& state) {
  const rc::ProgressData data = typicalRecord();
  for (auto _ : state) {
    std::string bytes = rc::encodeProgress(data);
    auto back = rc::decodeProgress(bytes);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_EncodeDecode);

void BM_Encode(benchmark::State& state) {
  const rc::ProgressData data = typicalRecord();
  for (auto _ : state) benchmark::DoNotOptimize(rc::encodeProgress(data));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
  const std::string bytes = rc::encodeProgress(typicalRecord());
  for (auto _ : state) benchmark::DoNotOptimize(rc::decodeProgress(bytes));
}
BENCHMARK(BM_Decode);

void BM_MakeJson(benchmark::State& state) {
  const rc::ProgressData data = typicalRecord();
  for (auto _ : state) benchmark::DoNotOptimize(data.MakeJson());
}
BENCHMARK(BM_MakeJson);

// A data folder of our own next to the working directory (on the disk, not in memory).
class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern = (std::filesystem::current_path() / "bench-save-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    rc::DataFolder::setOverride(path_);
  }
  ~SaveFolder() {
    rc::DataFolder::setOverride({});
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

// A live store built as the game builds it, filled like the typical record.
rc::ProgressHandler& typicalStore(rc::World& world) {
  rc::ProgressHandler* store = nullptr;
  world.instantiate(rc::Template{
      "ProgressHandler", [&](rc::GameObject& root) { store = &root.addComponent<rc::ProgressHandler>(); }});
  store->loadData(typicalRecord());
  for (int id = 2; id <= 5; ++id) store->addID(id);
  return *store;
}

void BM_SaveProgress(benchmark::State& state) {
  SaveFolder folder;
  rc::World world;
  rc::ProgressHandler& store = typicalStore(world);
  for (auto _ : state) {
    store.addCoins(1);
    rc::SaveSystem::SaveProgress(store);
    benchmark::DoNotOptimize(rc::SaveSystem::waitForSaves());
  }
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

// The median time of 301 frames that each ask for `saves` saves: of what the main thread pays (the
// calls and the one encode that follows; each save is on disk before the next frame, so none is
// merged away), or until the save is on disk.
double medianSaveMicroseconds(bool untilOnDisk, int saves = 1) {
  SaveFolder folder;
  rc::World world;
  rc::ProgressHandler& store = typicalStore(world);
  std::vector<double> times;
  for (int i = 0; i < 301; ++i) {
    const auto begin = Clock::now();
    for (int n = 0; n < saves; ++n) {
      store.addCoins(1);
      rc::SaveSystem::SaveProgress(store);
    }
    rc::SaveSystem::writePending();  // the store's update
    if (untilOnDisk) rc::SaveSystem::waitForSaves();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    rc::SaveSystem::waitForSaves();
  }
  std::nth_element(times.begin(), times.begin() + 150, times.end());
  return times[150];
}

double encodeDecodeNanoseconds() {
  const rc::ProgressData data = typicalRecord();
  constexpr int kRounds = 200000;
  const auto begin = Clock::now();
  for (int i = 0; i < kRounds; ++i) {
    std::string bytes = rc::encodeProgress(data);
    auto back = rc::decodeProgress(bytes);
    benchmark::DoNotOptimize(back);
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - begin).count() / kRounds;
}

// The .NET serialiser's round trip as the peer times it; negative when the peer cannot run.
double monoRoundTripNanoseconds() {
  const std::string command = std::string(RC_MONO) + " " + RC_PEER + " bench 20000 2>&1";
  if (std::string(RC_MONO).empty()) return -1;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char line[256] = {};
  double ns = -1;
  while (std::fgets(line, sizeof(line), pipe)) std::sscanf(line, "ns_per_round_trip=%lf", &ns);
  ::pclose(pipe);
  return ns;
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
  rc::log::setQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double ours = encodeDecodeNanoseconds();
  const double call = medianSaveMicroseconds(false);
  const double burst = medianSaveMicroseconds(false, 100);
  const double save = medianSaveMicroseconds(true);
  const double mono = monoRoundTripNanoseconds();
  std::printf("\nsave file summary (typical record, 5 owned skins)\n");
  std::printf("  encode + decode        %8.0f ns   target < 5000 ns: %s\n", ours, verdict(ours < 5000));
  std::printf("  one save in a frame    %8.1f us   target < 50 us: %s   (median, on the main thread)\n", call,
              verdict(call < 50));
  std::printf("  100 saves in a frame   %8.1f us   target < 50 us: %s   (median, on the main thread: one encode)\n",
              burst, verdict(burst < 50));
  std::printf("  save on disk           %8.1f us   target < 1000 us: %s   (median, with the fsyncs)\n", save,
              verdict(save < 1000));
  if (mono > 0) {
    std::printf("  .NET BinaryFormatter   %8.0f ns   (mono, serialise + deserialise)\n", mono);
    std::printf("  ratio                  %8.1fx     target >= 10x: %s\n", mono / ours,
                verdict(mono / ours >= 10));
  } else {
    std::printf("  .NET BinaryFormatter   not run: mono or the peer %s is missing (scripts/deps.sh)\n",
                RC_PEER);
  }
  return 0;
}
