#include "gallery/sound/BuiltInSounds.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every member has an audible clip of a length the guard time can use, within the sample range and
// ending quietly (no click at the cut).
TEST(BuiltInSounds, EveryMemberHasAShortAudibleClip) {
    for (const auto& entry : GameEnums::GetValues<GameEnums::Sounds>()) {
        SCOPED_TRACE(std::string(entry.name));
        auto clip = BuiltInSounds::Create(entry.value);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), 0.05f);
        EXPECT_LE(clip->length(), 1.5f);
        EXPECT_EQ(clip->name(), "BuiltIn/" + std::string(entry.name));

        std::vector<float> samples(static_cast<std::size_t>(clip->samples()));
        ASSERT_TRUE(clip->GetData(samples, 0));
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::abs(samples.back()), 0.02f);
    }
}

} // namespace
