#pragma once
// RecordPlayer: plays a run record (app/RunRecord.h) back. As each game scene is built it seeds
// the run and sets the progress store's starting values from the record's next run; at the start
// of every frame it makes that run's inputs of the coming step — the touches and clicks through
// RunInputs, as the player's own input does — and it is the World's advertisement service, whose
// ads become ready, complete and skip exactly where the record says.
//
//   auto owned = std::make_unique<RecordPlayer>(replay);   // instead of the house ads
//   RecordPlayer& player = *owned;
//   world.addSystem(std::move(owned));
//   RunStart start;
//   if (player.beginRun(world, start)) { ...a run of the record starts... }  // as a game scene is built
//   if (!player.fault().empty()) { ...an input the run could not take... }

#include <memory>
#include <string>

#include "app/RunRecord.h"
#include "platform/services/AdService.h"

namespace rc {

class ReplayFile;

class RecordPlayer : public AdService {
 public:
  explicit RecordPlayer(std::shared_ptr<ReplayFile> replay) : replay_(std::move(replay)) {}

  /// Takes the record's next run: seeds the game's random numbers and sets the progress store's
  /// starting values; false (nothing changed) once every run was played.
  bool beginRun(World& world, RunStart& start);
  /// The first input the run could not take ("step 90: no 'jump' button to click"); empty: none.
  const std::string& fault() const { return fault_; }
  /// True while the current run has inputs still to come.
  bool inputsLeft() const;

  void onFrameBegin(World& world) override;

  bool isInitialized() const override { return initialized_; }
  void initialize() override { initialized_ = true; }
  bool isRewardedAdReady() const override { return ready_ && !showing_; }
  void showRewardedAd() override;
  bool isInterstitialAdReady() const override { return ready_ && !showing_; }
  void showInterstitialAd() override;

 private:
  void take(const RecordLine& input);
  void refuse(const RecordLine& input, const std::string& why);

  std::shared_ptr<ReplayFile> replay_;
  bool playing_ = false;
  long runStartStep_ = 0;
  bool initialized_ = false;
  bool ready_ = false;
  bool showing_ = false;
  std::string fault_;
};

}  // namespace rc
