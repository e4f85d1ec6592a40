// Each effect is a handful of tones and noise sweeps; the comments say what the player should
// hear. Frequencies are Hz, times seconds.
//
// Section index (in the order of the table at the end):
//   release, coin, newHighscore (with sparkles), bad, special,
//   click, confirm, denied, chest, win, firework, winOwned, transition

#include "audio/GameEffects.h"

#include "audio/SoundNames.h"
#include "platform/audio/synth/EffectKit.h"
#include "platform/audio/synth/Noise.h"

namespace rc::synth {
namespace {

// The train is launched: a rising whoosh over a soft thump, with a tone sweeping up.
void release(std::span<float> out, float rate) {
  // The cutoff climbs sevenfold, from 500 to 3500, which makes the noise rise.
  addNoise(out, rate,
           {.length = 0.28,
            .attack = 0.04f,
            .decay = 0.12f,
            .release = 0.15f,
            .cutoff = 500,
            .cutoffEnd = 3500,
            .q = 1.2f,
            .gain = 1.0f,
            .seed = 11});
  // Tripling the frequency lifts the tone by an octave and a fifth while the whoosh opens.
  addTone(out, rate,
          {.length = 0.22,
           .freq = 240,
           .freqEnd = 720,
           .wave = Wave::Triangle,
           .attack = 0.004f,
           .decay = 0.1f,
           .release = 0.05f,
           .gain = 0.45f});
  // With no start given it sounds together with the whoosh; the fall from 130 to 55 makes it a
  // thump.
  addTone(out, rate,
          {.length = 0.1,
           .freq = 130,
           .freqEnd = 55,
           .attack = 0.002f,
           .decay = 0.05f,
           .release = 0.03f,
           .gain = 0.7f});
  // A faint gloss on top, from 0.05 to 0.2, so it is over before the main sweep ends at 0.22.
  addTone(out, rate,
          {.start = 0.05,
           .length = 0.15,
           .freq = 1400,
           .freqEnd = 2200,
           .attack = 0.01f,
           .decay = 0.06f,
           .gain = 0.12f});
  // Comes after the last layer, because the level has to be set on the finished mix.
  normalizePeak(out, -3);
}

// A coin: the classic two-note chime, a fourth up, bright and short (it is played often).
void coin(std::span<float> out, float rate) {
  // Its length of 0.07 is also the start of the second note; change them together or the chime
  // gains a gap or an overlap.
  addTone(out, rate,
          {.length = 0.07,
           .freq = 988,
           .wave = Wave::Square,
           .attack = 0.001f,
           .decay = 1.0f,
           .release = 0.005f,
           .gain = 0.35f,
           .cutoff = 7000});
  // 1319 / 988 is about 1.335, the fourth. This note lasts over three times as long as the first.
  addTone(out, rate,
          {.start = 0.07,
           .length = 0.25,
           .freq = 1319,
           .wave = Wave::Square,
           .attack = 0.001f,
           .decay = 0.12f,
           .release = 0.05f,
           .gain = 0.35f,
           .cutoff = 7000});
  // Twice 1319, an octave above the second note and starting with it, for brightness at about a
  // third of its gain.
  addTone(out, rate,
          {.start = 0.07, .length = 0.25, .freq = 2638, .attack = 0.002f, .decay = 0.08f, .gain = 0.12f});
  normalizePeak(out, -4);
}

// A sprinkle of short high sparkles between `from` and `to` seconds.
void sparkles(std::span<float> out, float rate, double from, double to, int count, float gain,
              unsigned seed) {
  Noise pick(seed);
  for (int i = 0; i < count; ++i) {
    // `to` limits the start, not the end: a sparkle may sound 0.05 past it. From 0.4 to 1.2, a
    // draw of 0.5 starts at 0.8. The pitch is drawn after the start, so swapping the draws changes
    // the pattern of a given seed.
    double start = from + (to - from) * pick.unit();
    addTone(out, rate,
            {.start = start,
             .length = 0.05,
             .freq = pick.range(2500, 5000),
             .attack = 0.001f,
             .decay = 0.03f,
             .release = 0.02f,
             .gain = gain});
  }
}

// A new best: a quick rising C major arpeggio with bells, then a ringing chord and sparkles.
void newHighscore(std::span<float> out, float rate) {
  // C5, E5, G5 and C6.
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    // Starts at 0, 0.09, 0.18 and 0.27. The notes last 0.12, so neighbours overlap by 0.03 and the
    // run sounds joined.
    double start = 0.09 * i;
    addTone(out, rate,
            {.start = start,
             .length = 0.12,
             .freq = notes[i],
             .wave = Wave::Triangle,
             .attack = 0.003f,
             .decay = 0.15f,
             .release = 0.05f,
             .gain = 0.35f});
    // The bell doubles the note an octave higher and rings longer than the step, so the bells pile
    // up into a chord.
    addTone(out, rate,
            {.start = start,
             .length = 0.3,
             .freq = notes[i] * 2,
             .attack = 0.002f,
             .decay = 0.25f,
             .release = 0.1f,
             .gain = 0.12f,
             .fmRatio = 3.5f,
             .fmIndex = 2.0f});
  }
  // C6, E6 and G6 enter at 0.36, which is 4 * 0.09, the beat after the last arpeggio note. A new
  // step above needs a new start here.
  for (float freq : {1046.5f, 1318.5f, 1568.0f}) {
    addTone(out, rate,
            {.start = 0.36,
             .length = 0.9,
             .freq = freq,
             .wave = Wave::Triangle,
             .attack = 0.01f,
             .decay = 0.6f,
             .release = 0.25f,
             .gain = 0.18f,
             .vibratoHz = 5.5f,
             .vibratoDepth = 0.004f});
  }
  // The last possible sparkle ends at 1.25, just inside the chord, which runs to 1.26.
  sparkles(out, rate, 0.4, 1.2, 8, 0.08f, 5);
  normalizePeak(out, -2);
}

// Game over: the sad descending "wah wah wah waah", its last note drooping with vibrato.
void bad(std::span<float> out, float rate) {
  // G4, F#4, F4 and E4, a semitone down each time.
  const float notes[] = {392.0f, 370.0f, 349.2f, 329.6f};
  for (int i = 0; i < 4; ++i) {
    bool last = i == 3;
    // Notes of 0.26 in steps of 0.3 stay separate. The last starts at 0.9, lasts 0.5 and slides
    // from 329.6 to 311, about one more semitone.
    Tone tone{.start = 0.3 * i,
              .length = last ? 0.5 : 0.26,
              .freq = notes[i],
              .freqEnd = last ? 311.0f : 0.0f,
              .wave = Wave::Saw,
              .attack = 0.02f,
              .decay = 1.5f,
              .release = 0.06f,
              .gain = 0.4f,
              .vibratoHz = last ? 6.0f : 0.0f,
              .vibratoDepth = last ? 0.012f : 0.0f,
              .cutoff = 1100};
    addTone(out, rate, tone);
    // The same Tone is reused an octave lower, so these changes must follow the first addTone.
    // Both ends are halved to keep the slide parallel: 329.6 to 311 becomes 164.8 to 155.5, and
    // the 0 of the other notes stays 0.
    tone.freq /= 2;
    tone.freqEnd /= 2;
    tone.wave = Wave::Sine;
    tone.gain = 0.25f;
    tone.cutoff = 0;
    addTone(out, rate, tone);
  }
  normalizePeak(out, -3);
}

// Ready to play again: an A major chime of bells rising, over a soft swell and shimmer.
void special(std::span<float> out, float rate) {
  // E5, A5, C#6 and E6: the A major chord with its fifth at the bottom.
  const float notes[] = {659.25f, 880.0f, 1108.7f, 1318.5f};
  for (int i = 0; i < 4; ++i) {
    // Starts are 0.07 apart but the bells last 0.6, so from 0.21 on the four ring together.
    addTone(out, rate,
            {.start = 0.07 * i,
             .length = 0.6,
             .freq = notes[i],
             .attack = 0.002f,
             .decay = 0.28f,
             .release = 0.1f,
             .gain = 0.3f,
             .fmRatio = 2.0f,
             .fmIndex = 1.5f});
  }
  // A4, an octave below the second bell. The attack of 0.15 lets it swell in behind the bells
  // instead of striking with them.
  addTone(out, rate,
          {.length = 0.6,
           .freq = 440,
           .wave = Wave::Triangle,
           .attack = 0.15f,
           .decay = 0.5f,
           .release = 0.2f,
           .gain = 0.1f});
  // The slow attack and the small gain keep this a shimmer; a fast one would be heard as a
  // separate hiss.
  addNoise(out, rate,
           {.start = 0.05,
            .length = 0.6,
            .attack = 0.2f,
            .decay = 0.3f,
            .release = 0.1f,
            .cutoff = 7000,
            .filter = NoiseFilter::HighPass,
            .gain = 0.05f,
            .seed = 7});
  normalizePeak(out, -4);
}

// A button: a tiny soft tick.
void click(std::span<float> out, float rate) {
  // Falling from 1900 to 1100 within 0.03 is too quick to hear as a melody and comes across as a
  // tap.
  addTone(out, rate,
          {.length = 0.03,
           .freq = 1900,
           .freqEnd = 1100,
           .attack = 0.0005f,
           .decay = 0.01f,
           .release = 0.01f,
           .gain = 0.6f});
  // A third of the tone's length, it sharpens the very start of the tick.
  addNoise(out, rate,
           {.length = 0.01,
            .attack = 0.0003f,
            .decay = 0.003f,
            .cutoff = 4000,
            .filter = NoiseFilter::HighPass,
            .gain = 0.3f,
            .seed = 3});
  // Together with transition() the lowest level here, as menu sounds should stay behind the
  // others.
  normalizePeak(out, -6);
}

// A confirmation: two rounded blips going up a fifth.
void confirm(std::span<float> out, float rate) {
  addTone(out, rate,
          {.length = 0.05,
           .freq = 880,
           .wave = Wave::Triangle,
           .attack = 0.001f,
           .decay = 0.03f,
           .release = 0.01f,
           .gain = 0.5f});
  // 1320 is 1.5 * 880, the fifth. It starts 0.005 after the first blip's length is over, so the
  // two stay distinct.
  addTone(out, rate,
          {.start = 0.055,
           .length = 0.1,
           .freq = 1320,
           .wave = Wave::Triangle,
           .attack = 0.001f,
           .decay = 0.05f,
           .release = 0.03f,
           .gain = 0.5f});
  // An octave over the second blip and with the same start and length; move the two together.
  addTone(out, rate,
          {.start = 0.055,
           .length = 0.1,
           .freq = 2640,
           .attack = 0.001f,
           .decay = 0.04f,
           .release = 0.03f,
           .gain = 0.1f});
  normalizePeak(out, -5);
}

// Not allowed: two low, buzzy, slightly out-of-tune pulses, the second lower.
void denied(std::span<float> out, float rate) {
  // With pulses of 0.11, the second start leaves a gap of 0.05.
  const double starts[] = {0.0, 0.16};
  const float freqs[] = {155.0f, 146.0f};
  for (int i = 0; i < 2; ++i) {
    addTone(out, rate,
            {.start = starts[i],
             .length = 0.11,
             .freq = freqs[i],
             .wave = Wave::Square,
             .attack = 0.003f,
             .decay = 1.0f,
             .release = 0.02f,
             .gain = 0.35f,
             .cutoff = 1200});
    // 6 Hz above the square wave, 155 against 161, so the two rub against each other; this is the
    // out-of-tune part.
    addTone(out, rate,
            {.start = starts[i],
             .length = 0.11,
             .freq = freqs[i] + 6,
             .wave = Wave::Saw,
             .attack = 0.003f,
             .decay = 1.0f,
             .release = 0.02f,
             .gain = 0.25f,
             .cutoff = 1000});
  }
  normalizePeak(out, -4);
}

// A chest opens: a creaking lid, a wooden thump, then magic rising out of it.
void chest(std::span<float> out, float rate) {
  // The creak comes from the vibrato: at 22 Hz it wobbles nearly five times in 0.22 seconds while
  // the pitch climbs.
  addTone(out, rate,
          {.length = 0.22,
           .freq = 95,
           .freqEnd = 150,
           .wave = Wave::Saw,
           .attack = 0.03f,
           .decay = 1.0f,
           .release = 0.03f,
           .gain = 0.25f,
           .vibratoHz = 22,
           .vibratoDepth = 0.05f,
           .cutoff = 800});
  // Starts as the creak's length ends, so the lid seems to land.
  addTone(out, rate,
          {.start = 0.22,
           .length = 0.12,
           .freq = 90,
           .freqEnd = 45,
           .attack = 0.002f,
           .decay = 0.06f,
           .release = 0.04f,
           .gain = 0.8f});
  // The knock of the wood. It shares the start 0.22 with the low tone, and shifting one alone
  // would split the thump in two.
  addNoise(out, rate,
           {.start = 0.22,
            .length = 0.06,
            .attack = 0.001f,
            .decay = 0.03f,
            .cutoff = 700,
            .filter = NoiseFilter::LowPass,
            .gain = 0.6f,
            .seed = 9});
  // G5, B5, D6 and G6, a G major arpeggio.
  const float notes[] = {784.0f, 988.0f, 1175.0f, 1568.0f};
  for (int i = 0; i < 4; ++i) {
    // The first bell waits 0.1 after the thump; the last starts at 0.53 and lasts until 1.03.
    addTone(out, rate,
            {.start = 0.32 + 0.07 * i,
             .length = 0.5,
             .freq = notes[i],
             .attack = 0.002f,
             .decay = 0.3f,
             .release = 0.1f,
             .gain = 0.25f,
             .fmRatio = 3.5f,
             .fmIndex = 1.8f});
  }
  // Air under the bells: it begins just before them, and the cutoff rises from 6000 to 9000 along
  // with the notes.
  addNoise(out, rate,
           {.start = 0.3,
            .length = 0.6,
            .attack = 0.25f,
            .decay = 0.3f,
            .release = 0.1f,
            .cutoff = 6000,
            .cutoffEnd = 9000,
            .filter = NoiseFilter::HighPass,
            .gain = 0.08f,
            .seed = 13});
  normalizePeak(out, -3);
}

// A new skin: a brassy "ta-ta-ta-taaa" fanfare up to a held C with its chord and a bell.
void win(std::span<float> out, float rate) {
  // The same C major notes as in newHighscore(), here with a brassier wave.
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    bool last = i == 3;
    // Three notes of 0.1 in steps of 0.12, then the last one held for 1.0 from 0.36, with vibrato
    // on that note alone.
    Tone brass{.start = 0.12 * i,
               .length = last ? 1.0 : 0.1,
               .freq = notes[i],
               .wave = Wave::Saw,
               .attack = 0.01f,
               .decay = 3.0f,
               .release = last ? 0.3f : 0.08f,
               .gain = 0.25f,
               .vibratoHz = last ? 5.0f : 0.0f,
               .vibratoDepth = last ? 0.006f : 0.0f,
               .cutoff = 2600};
    addTone(out, rate, brass);
    // Second pass an octave lower for body. No freqEnd was set, so unlike in bad() there is only
    // one frequency to halve.
    brass.freq /= 2;
    brass.wave = Wave::Triangle;
    brass.gain = 0.2f;
    brass.cutoff = 0;
    addTone(out, rate, brass);
  }
  // E5 and G5 complete the chord under the held C6. They start with it at 0.36 but at half its
  // gain and with a slower attack, so the top note leads.
  for (float freq : {659.25f, 783.99f}) {
    addTone(out, rate,
            {.start = 0.36,
             .length = 1.0,
             .freq = freq,
             .wave = Wave::Saw,
             .attack = 0.05f,
             .decay = 3.0f,
             .release = 0.3f,
             .gain = 0.12f,
             .cutoff = 1800});
  }
  // Twice 1046.5: the bell sits an octave over the held note and marks its start.
  addTone(out, rate,
          {.start = 0.36,
           .length = 0.6,
           .freq = 2093,
           .attack = 0.002f,
           .decay = 0.3f,
           .release = 0.1f,
           .gain = 0.1f,
           .fmRatio = 3.5f,
           .fmIndex = 1.5f});
  normalizePeak(out, -2);
}

// A firework after the fanfare: a rising whistle, a soft bang, and a fading crackle.
void firework(std::span<float> out, float rate) {
  // The whistle climbs almost two octaves in 0.6 seconds, with a fast flutter of 18 Hz.
  addTone(out, rate,
          {.length = 0.6,
           .freq = 700,
           .freqEnd = 2600,
           .attack = 0.05f,
           .release = 0.02f,
           .gain = 0.25f,
           .vibratoHz = 18,
           .vibratoDepth = 0.01f});
  // The hiss of the rocket has the whistle's length, attack and release, so the two read as one
  // sound.
  addNoise(out, rate,
           {.length = 0.6,
            .attack = 0.05f,
            .release = 0.02f,
            .cutoff = 5000,
            .filter = NoiseFilter::HighPass,
            .gain = 0.08f,
            .seed = 17});
  // The bang waits 0.02 after the whistle's length, the same as the whistle's release. Its body is
  // just 0.05 long; the release of 0.4 and the cutoff falling to 300 make the dull tail.
  addNoise(out, rate,
           {.start = 0.62,
            .length = 0.05,
            .attack = 0.001f,
            .decay = 0.22f,
            .release = 0.4f,
            .cutoff = 3500,
            .cutoffEnd = 300,
            .q = 0.7f,
            .filter = NoiseFilter::LowPass,
            .gain = 1.2f,
            .seed = 19});
  // The low boom shares the bang's start of 0.62; keep them equal.
  addTone(out, rate,
          {.start = 0.62,
           .length = 0.15,
           .freq = 80,
           .freqEnd = 40,
           .attack = 0.001f,
           .decay = 0.08f,
           .release = 0.05f,
           .gain = 0.8f});
  Noise pick(23);
  for (int i = 0; i < 45; ++i) {
    // Crackles are scattered from 0.8 to 2.0, after the bang, and not in time order.
    double start = 0.8 + 1.2 * pick.unit();
    // Later crackles are quieter: one at 1.4 gets 1 - 0.6 / 1.3, about 0.54, and so a gain of
    // 0.27. Dividing by 1.3 and not by the range of 1.2 keeps the last ones just audible, at about
    // 0.08, and the gain above zero.
    float fade = static_cast<float>(1.0 - (start - 0.8) / 1.3);
    // A seed of its own per crackle, 29 to 73, so the 45 bursts are not copies of one another.
    addNoise(out, rate,
             {.start = start,
              .length = 0.006,
              .attack = 0.0005f,
              .decay = 0.003f,
              .cutoff = 3000,
              .filter = NoiseFilter::HighPass,
              .gain = 0.5f * fade,
              .seed = 29u + i});
  }
  // The highest level in this table of effects.
  normalizePeak(out, -1.5f);
}

// A skin already owned: a gentle two-bell "ding-dong", a third down.
void winOwned(std::span<float> out, float rate) {
  // The second bell enters at 0.22 while the first, 0.6 long, still rings.
  const double starts[] = {0.0, 0.22};
  // E5 down to C5, the major third.
  const float notes[] = {659.25f, 523.25f};
  for (int i = 0; i < 2; ++i) {
    addTone(out, rate,
            {.start = starts[i],
             .length = 0.6,
             .freq = notes[i],
             .attack = 0.002f,
             .decay = 0.3f,
             .release = 0.15f,
             .gain = 0.4f,
             .fmRatio = 3.5f,
             .fmIndex = 1.2f});
    // A quiet triangle at the same pitch and start fills out the bell; at 0.4 it ends before the
    // bell's 0.6.
    addTone(out, rate,
            {.start = starts[i],
             .length = 0.4,
             .freq = notes[i],
             .wave = Wave::Triangle,
             .attack = 0.005f,
             .decay = 0.25f,
             .release = 0.1f,
             .gain = 0.1f});
  }
  normalizePeak(out, -4);
}

// Browsing skins: a short airy swish.
void transition(std::span<float> out, float rate) {
  // The swish is the cutoff moving from 900 to 5000. The decay is far longer than the 0.18 it
  // lasts, so attack and release shape it.
  addNoise(out, rate,
           {.length = 0.18,
            .attack = 0.05f,
            .decay = 1.0f,
            .release = 0.12f,
            .cutoff = 900,
            .cutoffEnd = 5000,
            .q = 1.5f,
            .gain = 1.0f,
            .seed = 31});
  // A hint of rising pitch at a tenth of the noise's gain, ending 0.02 after it.
  addTone(out, rate,
          {.length = 0.2,
           .freq = 420,
           .freqEnd = 700,
           .attack = 0.03f,
           .decay = 0.1f,
           .release = 0.05f,
           .gain = 0.1f});
  normalizePeak(out, -6);
}

// The middle number leaves room for the latest start plus length in the function, with some time
// to fade: coin() ends at 0.07 + 0.25 = 0.32 and has 0.4. Check it when a layer is moved or
// lengthened.
constexpr EffectDesign kEffects[] = {
    {sound::kRelease, 0.5, release},
    {sound::kCoin, 0.4, coin},
    {sound::kNewHighscore, 1.5, newHighscore},
    {sound::kBad, 1.5, bad},
    {sound::kSpecial, 1.0, special},
    {sound::kClick, 0.07, click},
    {sound::kConfirm, 0.2, confirm},
    {sound::kDenied, 0.35, denied},
    {sound::kChest, 1.2, chest},
    {sound::kWin, 1.8, win},
    {sound::kFirework, 2.2, firework},
    {sound::kWinOwned, 1.0, winOwned},
    {sound::kTransition, 0.35, transition},
};

}  // namespace

// The span views the constant table without copying it, and the table lives as long as the
// program, so callers may keep the span.
std::span<const EffectDesign> gameEffects() { return kEffects; }

}  // namespace rc::synth
