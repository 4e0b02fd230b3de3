/*
 * Runs each load row through RunLoadCase and checks each save row against Serialize.
 */
#include "EffectCases.h"

namespace EffectCases {

TEST_P(EffectLoad, LeavesWhatTheRowExpects)
{
    RunLoadCase(GetParam());
}

TEST_P(EffectSave, WritesExactlyTheRowsTree)
{
    const SaveCase& row = GetParam();
    EXPECT_EQ(Saved(*Made(row.classId, row.before)), row.saved);
}

} // namespace EffectCases
