// Section index:
//   pitch helpers      scale degrees, chord tones, voicings
//   Composer           the song being written: time grid, then one function per part
//   melody             motif, answer, cadence, and how they are laid over the chords

#include "platform/audio/synth/Composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/audio/synth/Noise.h"

namespace rc::synth {
namespace {

constexpr int kStepsPerBar = 16;
// Motifs span two bars, steps 0 to 31; step / kStepsPerBar tells which bar a note is in.
constexpr int kMotifSteps = 2 * kStepsPerBar;

// --- pitch helpers -------------------------------------------------------------------------

const std::array<int, 7>& semitonesOf(Scale scale) {
  // Semitones above the tonic for each of the seven scale degrees.
  static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
  static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
  static constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
  switch (scale) {
    case Scale::Major:
      return kMajor;
    case Scale::Minor:
      return kMinor;
    case Scale::Dorian:
      return kDorian;
  }
  return kMajor;
}

// C++'s % keeps the sign of the value, so -1 % 7 is -1; this gives 6, a valid index.
int wrapIndex(int value, int size) { return ((value % size) + size) % size; }

// Rounds down where plain division rounds toward zero: -1 by 7 gives -1, not 0, so degrees below
// the tonic fall in the octave below.
int floorDiv(int value, int size) { return (value - wrapIndex(value, size)) / size; }

/// One note of a melody: position in sixteenths, length in sixteenths, scale degree.
struct MotifNote {
  int step;
  int length;
  // 0 is the tonic, 7 the tonic an octave up, and negative degrees lie below it.
  int degree;
};
using Motif = std::vector<MotifNote>;

// A rhythm cell for one beat: four sixteenths, 'x' where a note starts.
struct Cell {
  const char* steps;
  // The cell's weights at density 0 and at density 1; pickCell blends between the two.
  float sparseWeight;
  float busyWeight;
};
constexpr Cell kCells[] = {
    {"x...", 4.0f, 1.0f}, {"x.x.", 3.0f, 4.0f}, {"x..x", 1.0f, 2.0f}, {"xxx.", 0.0f, 2.0f},
    {"x.xx", 0.3f, 2.0f}, {"..x.", 1.0f, 1.0f}, {"....", 1.5f, 0.2f},
};

// --- Composer ------------------------------------------------------------------------------

class Composer {
 public:
  // Keeps a reference to `style`, which must outlive the Composer. The random choices all draw
  // from the one rng_, so adding, removing or moving a draw changes the choices after it.
  explicit Composer(const TrackStyle& style)
      : style_(style), rng_(style.seed), scale_(semitonesOf(style.scale)) {
    // At 120 bpm a beat is 0.5 s and a step, a sixteenth, 0.125 s.
    beat_ = 60.0 / style.bpm;
    step_ = beat_ / 4.0;
  }

  // The motifs are made once, before any bar is written, so each verse returns with the same tune
  // and so does each chorus. `bar` is the first bar of the current section, counted from the start
  // of the song.
  Song compose() {
    song_.instruments = {style_.lead, style_.pad, style_.bassPatch, style_.arp};
    song_.room = style_.room;
    song_.roomLevel = style_.roomLevel;
    song_.echoSeconds = style_.echoBeats * beat_;
    song_.echoFeedback = style_.echoFeedback;
    song_.drumLevel = style_.drumLevel;
    const Motif verse = makeMotif(chords(Part::Verse), 0, style_.melodyDensity);
    const Motif verseAnswer = makeAnswer(verse, chords(Part::Verse), 0, style_.melodyDensity);
    // The chorus lies two scale degrees higher than the verse and has a busier rhythm.
    const Motif chorus = makeMotif(chords(Part::Chorus), 2, std::min(1.0f, style_.melodyDensity + 0.15f));
    const Motif chorusAnswer =
        makeAnswer(chorus, chords(Part::Chorus), 2, std::min(1.0f, style_.melodyDensity + 0.15f));
    int bar = 0;
    for (const Section& section : style_.form) {
      for (int b = 0; b < section.bars; ++b) addBar(section, bar + b, b);
      if (section.part == Part::Verse) addMelody(bar, section, verse, verseAnswer, 0.0f);
      if (section.part == Part::Chorus) addMelody(bar, section, chorus, chorusAnswer, 0.08f);
      if (section.part == Part::Outro) addOutroMelody(bar, section, verse);
      bar += section.bars;
    }
    song_.seconds = bar * 4 * beat_;
    // The fade lasts one bar but no more than 2.5 s: 2 s at 120 bpm, 2.5 s instead of 3 s at 80
    // bpm.
    song_.fadeOutSeconds = std::min(2.5, 4 * beat_);
    return song_;
  }

 private:
  const std::vector<int>& chords(Part part) const {
    // A style without chorus chords uses the verse's; intro and outro use the verse's as well.
    return part == Part::Chorus && !style_.chorusChords.empty() ? style_.chorusChords : style_.verseChords;
  }

  // The chord root (a scale degree) of a bar; a piece always closes on the tonic.
  int rootAt(const Section& section, int barInSection) const {
    if (section.part == Part::Outro && barInSection == section.bars - 1) return 0;
    const auto& list = chords(section.part);
    // The chords repeat through the section: with four of them, bar 5 (counted from 0) takes chord
    // 1. The list must not be empty.
    return list[barInSection % list.size()];
  }

  int rootAfter(const Section& section, int barInSection) const {
    if (barInSection + 1 < section.bars) return rootAt(section, barInSection + 1);
    return style_.verseChords.front();
  }

  double timeOf(int bar, double step) const {
    // Swing delays the third sixteenth of each beat (steps 2, 6, 10, 14) by a share of a step: 0.2
    // at 120 bpm is 25 ms.
    double swing = wrapIndex(static_cast<int>(step), 4) == 2 ? style_.swing * step_ : 0.0;
    return bar * 4 * beat_ + step * step_ + swing;
  }

  float jitter(float amount) { return rng_.range(-amount, amount); }

  int midiOf(int degree, int tonicMidi) const {
    // In C major from 60, degree 8 is 60 + 2 + 12 = 74 and degree -1 is 60 + 11 - 12 = 59.
    return tonicMidi + scale_[wrapIndex(degree, 7)] + 12 * floorDiv(degree, 7);
  }

  bool isChordTone(int degree, int root) const {
    // Chords are stacked thirds, so their tones lie 0, 2, 4 and perhaps 6 degrees above the root.
    // Wrapping makes the test hold in every octave.
    int interval = wrapIndex(degree - root, 7);
    return interval == 0 || interval == 2 || interval == 4 || (style_.sevenths && interval == 6);
  }

  // The chord tone of `root` nearest to `degree`, preferring the upper one on a tie.
  int nearestChordTone(int degree, int root) const {
    // Chord tones are at most three degrees apart, so the search ends within distance 1. On root
    // 0, degree 1 goes up to 2, and degree 5 goes down to 4 in a chord without a seventh.
    for (int distance = 0; distance < 4; ++distance) {
      if (isChordTone(degree + distance, root)) return degree + distance;
      if (isChordTone(degree - distance, root)) return degree - distance;
    }
    return degree;
  }

  // The chord's notes placed close around `center` (a MIDI number), lowest first.
  std::vector<int> voicing(int root, int center) const {
    std::vector<int> notes;
    int count = style_.sevenths ? 4 : 3;
    for (int i = 0; i < count; ++i) {
      // Each tone is moved by octaves into center - 6 to center + 5, a span of twelve semitones
      // where it has just one place. This keeps successive chords close together: with tonic 60
      // and center 65, the major chord on degree 4 is 67, 71, 74 and becomes 67, 59, 62.
      int pitch = midiOf(root + 2 * i, style_.tonic);
      while (pitch > center + 5) pitch -= 12;
      while (pitch < center - 6) pitch += 12;
      notes.push_back(pitch);
    }
    // The octave moves can break the order, and addArp relies on the first note being the lowest.
    std::sort(notes.begin(), notes.end());
    return notes;
  }

  void note(double start, double seconds, int midi, float velocity, Instrument instrument) {
    song_.notes.push_back(
        {start, seconds, static_cast<float>(midi), std::clamp(velocity, 0.05f, 1.0f), instrument});
  }

  void hit(double start, Drum drum, float velocity) {
    // Jitter can put a hit on the very first beat slightly before 0, hence the lower limit on the
    // time.
    song_.drums.push_back({std::max(0.0, start), drum, std::clamp(velocity, 0.05f, 1.0f)});
  }

  // --- one bar of accompaniment --------------------------------------------------------------

  void addBar(const Section& section, int bar, int barInSection) {
    int root = rootAt(section, barInSection);
    // Indexed by the value of Part, so the entries must follow the order of that enum.
    static constexpr float kPadLevel[] = {0.7f, 0.85f, 0.95f, 0.75f};
    addPad(bar, root, kPadLevel[static_cast<int>(section.part)]);
    addBassBar(section, bar, barInSection, root);
    bool arp = (section.part == Part::Verse && style_.arpInVerse) ||
               (section.part == Part::Chorus && style_.arpInChorus);
    if (arp) addArp(bar, root);
    addDrumBar(section, bar, barInSection);
  }

  void addPad(int bar, int root, float velocity) {
    // Ends 0.04 s before the bar does, leaving a small gap before the next chord.
    double length = 4 * beat_ - 0.04;
    for (int pitch : voicing(root, style_.tonic + 5)) note(timeOf(bar, 0), length, pitch, velocity, kPad);
  }

  int bassPitch(int degree) const {
    int base = style_.tonic - 24;
    int pitch = midiOf(wrapIndex(degree, 7), base);
    // Roots more than a fifth above the low tonic drop an octave, which keeps the bass deep: in
    // major with base 36, degree 4 stays at 43 but degree 5 goes from 45 to 33.
    return pitch > base + 7 ? pitch - 12 : pitch;
  }

  void addBassBar(const Section& section, int bar, int barInSection, int root) {
    // The bass is silent in the intro until its last two bars. There, and in the outro, it holds
    // one root note per bar.
    bool simple =
        section.part == Part::Outro || (section.part == Part::Intro && barInSection >= section.bars - 2);
    if (section.part == Part::Intro && !simple) return;
    std::string pattern = simple ? "R..............." : style_.bass;
    int next = rootAfter(section, barInSection);
    for (int step = 0; step < kStepsPerBar; ++step) {
      // A letter starts a note, the dots after it lengthen it, and '_' ends it with a rest. The
      // loop reads sixteen steps, so the pattern must be at least that long.
      char c = pattern[step];
      if (c == '.' || c == '_') continue;
      int end = step + 1;
      while (end < kStepsPerBar && pattern[end] == '.') ++end;
      // "R..." lasts four steps, shortened to 92% to part it from the next note: 0.46 s at 120
      // bpm.
      double seconds = (end - step) * step_ * 0.92;
      int pitch = bassPitch(root);
      // The third is measured in the scale, so it fits the chord: in major it is 4 semitones above
      // degree 0 but 3 above degree 1.
      if (c == 'T') pitch = bassPitch(root) + (midiOf(root + 2, 0) - midiOf(root, 0));
      if (c == 'F') pitch += 7;
      if (c == 'O') pitch += 12;
      // Approaches the next bar's root from the scale degree below it: in major, one semitone
      // under the tonic when the next root is 0.
      if (c == 'A') pitch = bassPitch(next) - (midiOf(next, 0) - midiOf(next - 1, 0));
      float velocity = (step % 4 == 0 ? 0.9f : 0.75f) + jitter(0.05f);
      note(timeOf(bar, step), seconds, pitch, velocity, kBass);
    }
  }

  void addArp(int bar, int root) {
    std::vector<int> tones = voicing(root, style_.tonic + 12 + 4);
    tones.push_back(tones.front() + 12);
    std::vector<int> order = tones;
    // Goes back down without repeating the top or bottom note, so the cycle joins smoothly: four
    // tones give the order 0 1 2 3 2 1.
    for (int i = static_cast<int>(tones.size()) - 2; i > 0; --i) order.push_back(tones[i]);
    // A step of 0 or less would keep the loop below from ending.
    int step = std::max(1, style_.arpStep);
    for (int s = 0, i = 0; s < kStepsPerBar; s += step, ++i) {
      float velocity = (s % 4 == 0 ? 0.85f : 0.6f) + jitter(0.06f);
      note(timeOf(bar, s), step * step_ * 0.8, order[i % order.size()], velocity, kArp);
    }
  }

  void addPattern(const std::string& pattern, Drum drum, int bar, float level, float spread, int lastStep) {
    // lastStep cuts the pattern short; a value of 12 leaves the last beat free for a fill.
    for (int s = 0; s < std::min<int>(lastStep, static_cast<int>(pattern.size())); ++s) {
      if (pattern[s] == '.') continue;
      // 'x' is a full hit, and other characters except '.' are softer ones at 55%.
      float velocity = (pattern[s] == 'x' ? 1.0f : 0.55f) * level + jitter(spread);
      hit(timeOf(bar, s) + jitter(0.002f), drum, velocity);
    }
  }

  void addFill(int bar) {
    // Four hits on the last beat, growing louder: 0.45, 0.59, 0.73, 0.87.
    for (int s = 12; s < kStepsPerBar; ++s) hit(timeOf(bar, s), style_.fillDrum, 0.45f + 0.14f * (s - 12));
  }

  void addDrumBar(const Section& section, int bar, int barInSection) {
    bool last = barInSection == section.bars - 1;
    switch (section.part) {
      case Part::Intro:
        addPattern(style_.hat, style_.hatDrum, bar, 0.5f, 0.08f, kStepsPerBar);
        if (last) {
          // The kick joins only in the intro's last bar, for three beats, and the fill then leads
          // into the next section.
          addPattern(style_.kick, Drum::Kick, bar, 0.9f, 0.04f, 12);
          addFill(bar);
        }
        break;
      case Part::Verse:
      case Part::Chorus:
        addPattern(style_.kick, Drum::Kick, bar, 1.0f, 0.04f, kStepsPerBar);
        // In a section's last bar the backbeat stops after three beats to make room for the fill.
        addPattern(style_.backbeat, style_.backbeatDrum, bar, 0.9f, 0.06f, last ? 12 : kStepsPerBar);
        addPattern(style_.hat, style_.hatDrum, bar, 0.6f, 0.1f, kStepsPerBar);
        if (section.part == Part::Chorus)
          addPattern(style_.perc, style_.percDrum, bar, 0.8f, 0.1f, kStepsPerBar);
        if (section.part == Part::Chorus && barInSection == 0) hit(timeOf(bar, 0), Drum::OpenHat, 0.8f);
        if (last) addFill(bar);
        break;
      case Part::Outro: {
        // The last two bars have no patterns, just one soft kick under the final chord.
        if (barInSection >= section.bars - 2) {
          if (last) hit(timeOf(bar, 0), Drum::Kick, 0.7f);
          break;
        }
        // The drums lose a quarter of their level each bar: 1, 0.75, 0.5, 0.25.
        float fade = 1.0f - 0.25f * barInSection;
        addPattern(style_.kick, Drum::Kick, bar, 0.9f * fade, 0.04f, kStepsPerBar);
        addPattern(style_.hat, style_.hatDrum, bar, 0.5f * fade, 0.08f, kStepsPerBar);
        break;
      }
    }
  }

  // --- melody --------------------------------------------------------------------------------

  std::vector<int> rhythm(float density) {
    std::vector<int> onsets;
    for (int beat = 0; beat < 8; ++beat) {
      if (beat == 7) continue;  // the phrase breathes: the long note rings through the last beat
      // Beats 0 and 4 open the two bars and must have a note on the beat; walk and makeAnswer
      // count on it. Beat 6 holds the phrase's last onset, step 24.
      const char* cell = beat == 6 ? "x..." : pickCell(density, beat == 0 || beat == 4);
      for (int s = 0; s < 4; ++s) {
        if (cell[s] == 'x') onsets.push_back(beat * 4 + s);
      }
    }
    return onsets;
  }

  const char* pickCell(float density, bool mustStart) {
    float total = 0;
    float weights[std::size(kCells)];
    for (std::size_t i = 0; i < std::size(kCells); ++i) {
      const Cell& cell = kCells[i];
      bool starts = cell.steps[0] == 'x';
      // At density 0.5 the cell "x..." weighs 4 + (1 - 4) * 0.5 = 2.5. Weight 0 rules out cells
      // that don't start on the beat when one must.
      weights[i] =
          mustStart && !starts ? 0.0f : cell.sparseWeight + (cell.busyWeight - cell.sparseWeight) * density;
      total += weights[i];
    }
    // A weighted draw: the weights are taken off a random share of their total, and the cell that
    // brings it below zero wins.
    float pick = rng_.unit() * total;
    for (std::size_t i = 0; i < std::size(kCells); ++i) {
      pick -= weights[i];
      if (pick < 0) return kCells[i].steps;
    }
    // Reached only if rounding leaves `pick` at zero or above after the last weight.
    return kCells[0].steps;
  }

  // A two-bar motif over the first two chords of `roots`, starting in the middle of its range.
  Motif makeMotif(const std::vector<int>& roots, int lift, float density) {
    // Scale degrees, both ends included: -2 to 7 for the verse, 0 to 9 for the chorus with its
    // lift of 2.
    const Range range{-2 + lift, 7 + lift};
    Motif motif;
    walk(motif, rhythm(density), roots, range, nearestChordTone((range.low + range.high) / 2, roots[0]), 1,
         true);
    return motif;
  }

  // The motif's first bar with a new second bar that carries on from it, mostly falling.
  Motif makeAnswer(const Motif& motif, const std::vector<int>& roots, int lift, float density) {
    const Range range{-2 + lift, 7 + lift};
    Motif answer;
    for (const MotifNote& n : motif) {
      if (n.step < kStepsPerBar) answer.push_back(n);
    }
    std::vector<int> onsets;
    // A rhythm for both bars is drawn but only its second bar is kept, so the steps still count
    // from the start of the phrase.
    for (int step : rhythm(density)) {
      if (step >= kStepsPerBar) onsets.push_back(step);
    }
    int from = answer.empty() ? nearestChordTone(range.low + 3, roots[0]) : answer.back().degree;
    // The first new note moves on from the last kept one rather than repeating it.
    walk(answer, onsets, roots, range, from, -1, answer.empty());
    return answer;
  }

  struct Range {
    int low, high;
  };

  // Gives a pitch to each onset, moving from `previous` in `direction`, and sets the lengths.
  void walk(Motif& motif, const std::vector<int>& onsets, const std::vector<int>& roots, Range range,
            int previous, int direction, bool startOnPrevious) {
    for (std::size_t i = 0; i < onsets.size(); ++i) {
      int step = onsets[i];
      // The first bar is fitted to the first chord and the second bar to the second; a list of one
      // chord serves both.
      int root = roots[(step / kStepsPerBar) % roots.size()];
      if (step == kStepsPerBar && rng_.chance(0.7f)) direction = -1;
      int degree =
          i == 0 && startOnPrevious ? previous : nextDegree(previous, direction, root, step % 4 == 0);
      // A note beyond the range is put one degree inside the edge and the line turns back. It may
      // then miss the chord even on a strong beat; layPair moves such notes onto a chord tone.
      if (degree > range.high) degree = range.high - 1, direction = -1;
      if (degree < range.low) degree = range.low + 1, direction = 1;
      if (rng_.chance(0.3f)) direction = -direction;
      // The length is filled in below, once the next onset is known.
      motif.push_back({step, 0, degree});
      previous = degree;
    }
    for (std::size_t i = 0; i < motif.size(); ++i) {
      int next = i + 1 < motif.size() ? motif[i + 1].step : kMotifSteps;
      // A note lasts until the next one, or the end of the second bar, but at most three beats: an
      // onset at step 24 with none after it gets 8 steps. Notes kept from the motif are measured
      // again, as their follower may have changed.
      motif[i].length = std::min(next - motif[i].step, 12);
    }
  }

  // Strong beats land on a chord tone a step or two on; weak ones move by step mostly.
  int nextDegree(int previous, int direction, int root, bool strong) {
    if (strong) return nearestChordTone(previous + direction * (1 + rng_.below(2)), root);
    // Of the weak notes about 60% take one step on, 20% two steps, 10% repeat the note and 10%
    // step back.
    float r = rng_.unit();
    if (r < 0.6f) return previous + direction;
    if (r < 0.8f) return previous + 2 * direction;
    if (r < 0.9f) return previous;
    return previous - direction;
  }

  // The last bar of a phrase: one long chord tone on the tonic (or as near it as the chord
  // allows), in the octave closest to where the melody was.
  Motif cadence(const Motif& motif, int root) const {
    int from = 2;
    for (const MotifNote& n : motif) {
      // The last note of the first bar is what the ear hears before the cadence; 2 stands in when
      // that bar is empty.
      if (n.step < kStepsPerBar) from = n.degree;
    }
    int low = nearestChordTone(0, root), high = nearestChordTone(7, root);
    // On root 0 the choices are 0 and 7: coming from 5 the melody closes on 7, from 3 on 0.
    int home = std::abs(high - from) < std::abs(low - from) ? high : low;
    return {{kStepsPerBar, 12, home}};
  }

  // Lays `first` (its first bar) and `second` (its second bar) over two bars of the section.
  void layPair(int bar, const Section& section, int barInSection, const Motif& first, const Motif& second,
               float lift) {
    for (int half = 0; half < 2; ++half) {
      const Motif& source = half == 0 ? first : second;
      int root = rootAt(section, barInSection + half);
      for (const MotifNote& n : source) {
        // Notes of the second bar keep steps 16 to 31, so timeOf with the pair's first bar puts
        // them in the right place.
        if (n.step / kStepsPerBar != half) continue;
        // The motif was written over the first two chords but may be laid over others here, so its
        // notes on the beat are moved to the chord that sounds now.
        int degree = n.step % 4 == 0 ? nearestChordTone(n.degree, root) : n.degree;
        float velocity = (n.step % 4 == 0 ? 0.82f : 0.7f) + lift + jitter(0.06f);
        double start = timeOf(bar, n.step) + jitter(0.004f);
        // A leadOctave of 4 leaves the melody in the tonic's own octave; each one above or below
        // shifts it by 12 semitones.
        note(start, n.length * step_ * 0.9, midiOf(degree, style_.tonic + 12 * (style_.leadOctave - 4)),
             velocity, kLead);
      }
    }
  }

  // Pairs of bars: motif, answer, motif, ... and a cadence to close the section.
  void addMelody(int bar, const Section& section, const Motif& motif, const Motif& answer, float lift) {
    int pairs = section.bars / 2;
    for (int p = 0; p < pairs; ++p) {
      int b = 2 * p;
      bool lastPair = p == pairs - 1;
      if (lastPair) {
        layPair(bar + b, section, b, motif, cadence(motif, rootAt(section, b + 1)), lift);
      } else {
        // Over eight bars the pairs are motif, motif with answer, motif, and motif with cadence.
        layPair(bar + b, section, b, motif, p % 2 == 1 ? answer : motif, lift);
      }
    }
  }

  void addOutroMelody(int bar, const Section& section, const Motif& motif) {
    // The closing phrase sits on the last two bars, so its cadence meets the final tonic chord.
    if (section.bars < 2) return;
    int last = section.bars - 2;
    // The negative lift plays this phrase more softly than the verse it comes from.
    layPair(bar + last, section, last, motif, cadence(motif, rootAt(section, last + 1)), -0.15f);
  }

  const TrackStyle& style_;
  Noise rng_;
  const std::array<int, 7>& scale_;
  double beat_ = 0.5;
  double step_ = 0.125;
  Song song_;
};

}  // namespace

Song composeSong(const TrackStyle& style) { return Composer(style).compose(); }

// Gives the length compose() stores in the song without writing any notes; the two formulas must
// stay the same.
double songSeconds(const TrackStyle& style) {
  int bars = 0;
  for (const Section& section : style.form) bars += section.bars;
  return bars * 4 * 60.0 / style.bpm;
}

}  // namespace rc::synth
