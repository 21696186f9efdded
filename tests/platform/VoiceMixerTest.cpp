/*
 * Checks VoiceMixer's 16-bit output against samples worked out by hand. The scaling and clipping
 * cases each get a new mixer and a single buffer. The playback test keeps one mixer through a run
 * of buffers, so its expected values depend on how far the earlier Mix calls have moved each
 * voice.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/VoiceMixer.h"

namespace {

using engine::VoiceMixer;

std::vector<std::int16_t> MixOut(VoiceMixer& mixer, std::size_t count) {
  std::vector<std::int16_t> out(count, 12345);  // anything left unwritten shows
  mixer.Mix(out);
  return out;
}

TEST(VoiceMixerTest, VoicesAreScaledSummedAndClipped) {
  // Two of these add up to 60000, or -60000 for low, which is beyond 16 bits and so shows clipping
  // rather than wrap-around.
  const std::vector<std::int16_t> loud(4, 30000);
  const std::vector<std::int16_t> low(4, -30000);
  const std::vector<std::int16_t> step = {100, 200, 300, 400};
  struct Case {
    const char* name;
    std::vector<std::pair<const std::vector<std::int16_t>*, float>> voices;
    std::vector<std::int16_t> expected;
  };
  const std::vector<Case> cases = {
      {"alone at full volume", {{&step, 1.0f}}, {100, 200, 300, 400}},
      {"at half volume", {{&step, 0.5f}}, {50, 100, 150, 200}},
      {"silent and out of range volumes", {{&step, 0.0f}, {&step, -2.0f}}, {0, 0, 0, 0}},
      {"louder than full is full", {{&step, 3.0f}}, {100, 200, 300, 400}},
      {"summed", {{&step, 1.0f}, {&step, 1.0f}}, {200, 400, 600, 800}},
      {"clipped high", {{&loud, 1.0f}, {&loud, 1.0f}}, {32767, 32767, 32767, 32767}},
      {"clipped low", {{&low, 1.0f}, {&low, 1.0f}}, {-32768, -32768, -32768, -32768}},
      {"opposites cancel", {{&loud, 1.0f}, {&low, 1.0f}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    VoiceMixer mixer(4);
    for (std::size_t i = 0; i < c.voices.size(); ++i)
      mixer.Start(i, *c.voices[i].first, c.voices[i].second, false);
    EXPECT_EQ(MixOut(mixer, 4), c.expected) << c.name;
  }
}

TEST(VoiceMixerTest, OneShotsEndLoopsWrapAndStoppedVoicesFallSilent) {
  const std::vector<std::int16_t> clip = {1, 2, 3};
  VoiceMixer mixer(3);
  mixer.Start(0, clip, 1.0f, false);
  mixer.Start(1, clip, 1.0f, true);
  EXPECT_EQ(MixOut(mixer, 2), (std::vector<std::int16_t>{2, 4}));
  // The one-shot's last sample meets the loop's, 3 + 3 = 6; after that the loop alone gives 1, 2,
  // 3, 1.
  EXPECT_EQ(MixOut(mixer, 5), (std::vector<std::int16_t>{6, 1, 2, 3, 1}))
      << "the one-shot ends part-way through a buffer; the loop goes round";
  EXPECT_FALSE(mixer.IsPlaying(0));
  EXPECT_TRUE(mixer.IsPlaying(1));
  mixer.SetVolume(1, 0.5f);
  // Seven samples have been mixed, so the loop stands at 7 % 3 = 1 and plays 2 and 3. Halved they
  // are 1 and 1.5, and the fraction is dropped.
  EXPECT_EQ(MixOut(mixer, 2), (std::vector<std::int16_t>{1, 1}));
  mixer.Stop(1);
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_EQ(MixOut(mixer, 3), (std::vector<std::int16_t>{0, 0, 0}));
  mixer.Start(2, {}, 1.0f, true);
  EXPECT_FALSE(mixer.IsPlaying(2)) << "nothing to play";
  // Three slots were asked for, so 0 to 2 are valid and a start on 7 is ignored.
  mixer.Start(7, clip, 1.0f, false);
  EXPECT_FALSE(mixer.IsPlaying(7)) << "no such slot";
  EXPECT_EQ(MixOut(mixer, 2), (std::vector<std::int16_t>{0, 0}));
}

}  // namespace
