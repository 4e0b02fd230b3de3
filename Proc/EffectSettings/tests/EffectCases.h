#pragma once

// Table rows that drive an effect class through its property access and its tree: what to set
// first, what to load or save, and what every named property must read afterwards.

#include "IEffectSettings.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace EffectCases {

// A default object of the class, with the named properties of before set one by one.
inline std::shared_ptr<PhotoCore::IEffectSettings> Made(const std::string& classId, const PropertyTree& before)
{
    auto effect = PhotoCore::IEffectSettings::CreateEffectSettings(classId);
    const auto access = effect->GetPropertyAccess();
    for (const auto& [name, value] : before.getMap())
        access->SetProperty(name, value);
    return effect;
}

inline void ExpectProperties(const PhotoCore::IEffectSettings& effect, const PropertyTree& expected)
{
    const auto access = effect.GetPropertyAccess();
    for (const auto& [name, value] : expected.getMap())
        EXPECT_EQ(access->GetProperty(name), value) << name;
}

inline PropertyTree Saved(const PhotoCore::IEffectSettings& effect)
{
    PropertyTree tree;
    effect.Serialize(tree);
    return tree;
}

// Deserialize tree into an object prepared by before; after it, the properties of expected
// hold their values. A row with an error expects Deserialize to throw it (with its exact
// message when one is given) and the properties to show what the failure left behind.
struct LoadCase
{
    std::string name;
    std::string classId;
    PropertyTree before;
    PropertyTree tree;
    PropertyTree expected;
    bool throws = false;
    std::string message = {};
};

inline void RunLoadCase(const LoadCase& row)
{
    const auto effect = Made(row.classId, row.before);
    if (!row.throws) {
        effect->Deserialize(row.tree);
    } else {
        try {
            effect->Deserialize(row.tree);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::exception& e) {
            if (!row.message.empty()) {
                EXPECT_STREQ(e.what(), row.message.c_str());
            }
        }
    }
    ExpectProperties(*effect, row.expected);
}

// Sets the properties of before on a default object; it then saves exactly saved.
struct SaveCase
{
    std::string name;
    std::string classId;
    PropertyTree before;
    PropertyTree saved;
};

// The load and save tables of every family run through these two suites, defined once in
// EffectCases.cpp; each family instantiates them with its own rows under its own prefix.
class EffectLoad : public testing::TestWithParam<LoadCase>
{
};

class EffectSave : public testing::TestWithParam<SaveCase>
{
};

inline void PrintTo(const LoadCase& row, std::ostream* os)
{
    *os << row.name;
}

inline void PrintTo(const SaveCase& row, std::ostream* os)
{
    *os << row.name;
}

template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

} // namespace EffectCases
