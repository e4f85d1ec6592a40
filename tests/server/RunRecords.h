#pragma once
// Run records made by the real game for the service's tests: an autoplayed run of the seed a
// ticket named, ended by a launch with no charge (a game over at the level it reached), as the
// game reports it; and the game's own verifier's verdict on a record, for the level to report.
//
//   std::string record = playedRecord(folder, seed, 4);          // ends in a game over at level 4
//   std::string continued = playedRecord(folder, seed, 0, 4);    // misses every 4th launch, continues once
//   nlohmann::json verdict = verifyLocally(folder, record);

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rc::test {

/// The record of one run of `seed`: `levels` levels then a game over; or, with `missEvery`, the
/// first run of an autoplay that misses every `missEvery`th launch, up to its last game over.
std::string playedRecord(const std::filesystem::path& folder, std::uint64_t seed, int levels, int missEvery = 0);

/// Runs the game headless on the data folder `data` with `args`, to its end; its standard output.
std::string playGame(const std::filesystem::path& data, const std::vector<std::string>& args);

/// What `rail-charge --verify` says of `record`.
nlohmann::json verifyLocally(const std::filesystem::path& folder, const std::string& record);

}  // namespace rc::test
