#pragma once
// The output that plays nothing: used without a sound card, after a device is lost, and in
// headless runs. It still knows which voice is playing, from the clip length, the pitch and the
// time fed to `advance`, so game code sees the same answers as with a real device.
//
//   rc::NullBackend out;
//   out.addVoice(0);
//   out.setClip(0, clip);     // 0.3 s clip
//   out.start(0, 0.0);
//   out.advance(0.31);        // out.isPlaying(0) is now false

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rc {

class NullBackend final : public AudioBackend {
 public:
  void addVoice(int id) override;
  void removeVoice(int id) override;
  void setClip(int id, const std::shared_ptr<const AudioClip>& clip) override;
  void setLoop(int id, bool loop) override;
  void setGain(int, float) override {}
  void setPitch(int id, float pitch) override;
  void start(int id, double offset) override;
  void stop(int id) override;
  bool isPlaying(int id) const override;
  bool connected() const override { return true; }
  void advance(double seconds) override;
  bool render(std::span<float>) override { return false; }

 private:
  struct Voice {
    double length = 0;    // seconds of clip
    double position = 0;  // seconds into the clip
    float pitch = 1;
    bool loop = false;
    bool playing = false;
  };
  std::vector<Voice> voices_;
};

}  // namespace rc
