// The defaults of the framework's own records, written out in full: a changed default changes
// what every saved document holds (a default is never written) and how it loads.

#include "FieldTable.h"
#include "HelperSettings.h"
#include "SettingsEffectMaskBlender.h"
#include "ShapeMaskFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using PhotoCore::WriteOptions;

// Calls convertToMap first, so the tree is a map even before any key is set.
PropertyTree Map(std::initializer_list<std::pair<const char*, PropertyTree>> entries)
{
    PropertyTree tree;
    tree.convertToMap();
    for (const auto& [key, value] : entries)
        tree[key] = value;
    return tree;
}

// The expected form of a list field with no entries, such as the two effect lists and applyMode.
PropertyTree EmptyList()
{
    PropertyTree tree;
    tree.convertToList();
    return tree;
}

// A scalar wrapped as a tree, so the expected values read as short literals.
PropertyTree S(PropertyTreeScalar scalar) { return PropertyTree(std::move(scalar)); }

// Every field of a default record, defaults included.
template <class R>
PropertyTree AllFieldsOfDefault()
{
    PropertyTree tree;
    // R{} value-initializes the record, so the tree holds R's default constructor values.
    PhotoCore::WriteFields(R{}, tree, WriteOptions{true, false});
    return tree;
}

// The shape mask at its defaults; the mask blender's own default swaps the two mask values.
PropertyTree ShapeMaskDefaults(int foreground, int background)
{
    // The two mask values are the only parameters: the shape-mask row passes 255 and 0, the mask
    // blender's alpha passes 0 and 255.
    return Map({{"shape", S("Ellipse")},
                {"thresholdMode", S("ShapeSizeBased")},
                {"x", S(0.5)},
                {"y", S(0.5)},
                {"width", S(1.0)},
                {"height", S(1.0)},
                {"threshold", S(0.0)},
                {"rotationAngle", S(0.0)},
                {"foreground", S(foreground)},
                {"background", S(background)},
                {"foregroundTilt", S(0.0)},
                {"backgroundTilt", S(0.0)}});
}

struct DefaultsCase
{
    std::string name;
    // A function, so the record is built and written when the test runs, not when the table is
    // built.
    std::function<PropertyTree()> written;
    PropertyTree expected;
};

std::vector<DefaultsCase> DefaultsCases()
{
    // 4294967295 is 2^32 − 1, written as a 64-bit scalar; the name marks it as the no-limit
    // default of maxWidth, maxHeight and backgroundIndex.
    const PropertyTree noLimit = S(std::int64_t{4294967295});
    return {
        {"HelperSettings", AllFieldsOfDefault<PhotoCore::HelperSettings>,
         Map({{"undoSet", S(false)}, {"applyMode", EmptyList()}, {"maxWidth", noLimit}, {"maxHeight", noLimit}})},
        {"ShapeMask", AllFieldsOfDefault<Proc::SettingsEffectShapeMask>,
         ShapeMaskDefaults(255, 0)},
        {"MaskBlender", AllFieldsOfDefault<PhotoCore::SettingsEffectMaskBlender>,
         Map({{"foregroundEffects", EmptyList()},
              {"backgroundEffects", EmptyList()},
              {"optimizationMode", S("None")},
              {"alpha", ShapeMaskDefaults(0, 255)},
              {"useExternalMask", S(false)},
              {"blendingStrength", S(0)},
              {"swapFramesIfMaskFound", S(false)},
              {"backgroundIndex", noLimit}})},
    };
}

class RecordDefaults : public testing::TestWithParam<DefaultsCase>
{
};

TEST_P(RecordDefaults, AreTheDocumentedOnes)
{
    // Whole trees compare, so an added, dropped, renamed or re-defaulted field fails the row.
    EXPECT_EQ(GetParam().written(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Framework, RecordDefaults, testing::ValuesIn(DefaultsCases()),
                         [](const testing::TestParamInfo<DefaultsCase>& info) { return info.param.name; });

} // namespace
