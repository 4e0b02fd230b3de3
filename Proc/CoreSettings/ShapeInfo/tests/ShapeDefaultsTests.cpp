// The literal default of every shape kind.

#include "RecordDefaults.h"
#include "ShapeInfo/ShapeInfoBase.h"

#include <gtest/gtest.h>

#include <vector>

using namespace RecordDefaults;

namespace {

// The keys every shape reads: the tool, the common fields and the position.
PropertyTree ShapeKeys(Entries more)
{
    // Shared by projection and shear, whose defaults are both the origin.
    const PropertyTree origin = Map({{"x", S(0.0)}, {"y", S(0.0)}});
    // The common keys with their literal defaults, in name order; more carries the kind's own
    // keys.
    return With(Map({{"PreserveToolId", S(true)},
                     {"ToolName", S("NONE")},
                     {"angle", S(0.0)},
                     {"changeMode", S("Regular")},
                     {"color", S("ffffffff")},
                     {"index", S(-1)},
                     {"isDefault", S(true)},
                     {"isSaved", S(false)},
                     {"isVisible", S(true)},
                     {"outlineColor", S("00000000")},
                     {"presetID", S("")},
                     {"projection", origin},
                     {"projectionFactor", S(1.0)},
                     {"scale", Map({{"x", S(1.0)}, {"y", S(1.0)}})},
                     {"shear", origin},
                     {"x", S(0.5)},
                     {"y", S(0.5)},
                     {"zValue", S(0.0)}}),
                more);
}

// The short tree for a kind: ToolName alone, plus whatever keys the caller passes, such as the
// width and height of the ellipse.
PropertyTree BareShape(Entries more = {})
{
    return With(Map({{"ToolName", S("NONE")}}), more);
}

// The stroke of the line-like and outlined kinds.
PropertyTree StrokeKeys(Entries more)
{
    // Adds the three stroke keys on top of the kind's own: thickness 1, outline thickness 0 and
    // style Solid.
    return With(ShapeKeys(more), {{"outlineThickness", S(0.0)}, {"style", S("Solid")}, {"thickness", S(1)}});
}

PropertyTree Without(PropertyTree tree, const std::string& key)
{
    // The tree is taken by value, so only the copy loses the key and the caller's tree is
    // untouched.
    tree.getMap().erase(key);
    return tree;
}

Case Shape(const std::string& id, PropertyTree everyKey, PropertyTree saved)
{
    // The shape is created through the creator table row for id, with the NONE tool, each time the
    // case runs rather than when the table is built.
    return {id, [id] { return PhotoCore::ShapeInfoBase::GetCreatorItem(id).create(PhotoCore::IToolsId::NONE); },
            std::move(everyKey), std::move(saved)};
}

// One case per kind, in the creator table's own order with BackgroundInfo last; HasOneRowPerKind
// compares the names against that list.
std::vector<Case> ShapeCases()
{
    // Width and height of 0.25, shared by the ellipse, marker and rectangle, which list them in
    // both trees.
    const Entries quarter = {{"height", S(0.25)}, {"width", S(0.25)}};
    return {
        Shape("ArrowInfo", StrokeKeys({{"head", S("Arrow")}, {"length", S(0.25)}, {"tail", S("None")}}), BareShape()),
        Shape("BalloonInfo", ShapeKeys({{"ajustSizeByText", S(false)}, {"height", S(-1.0)}, {"width", S(-1.0)}}),
              BareShape({{"height", S(-1.0)}, {"width", S(-1.0)}})),
        Shape("BorderInfo",
              ShapeKeys({{"borderShape", S("BorderSimple")},
                         {"radius", S(0.0)},
                         {"width", S(0.0)},
                         {"widthExtra", S(0.0)}}),
              BareShape()),
        Shape("CollageInfo",
              ShapeKeys({{"collageGrid",
                          Map({{"cellWidth", S(0)}, {"cells", EmptyList()}, {"cols", S(0)}, {"rows", S(0)}})},
                         {"radius", S(0.0)},
                         {"width", S(0.0)}}),
              BareShape()),
        Shape("EllipseInfo", StrokeKeys(quarter), BareShape(quarter)),
        Shape("ForegroundInfo",
              ShapeKeys({{"adapt", S(0)},
                         {"editModeSettings", Map({{"inEditMode", S(false)}})},
                         {"morph", S(0)},
                         {"smooth", S(0)}}),
              BareShape()),
        Shape("GroupInfo", ShapeKeys({{"items", EmptyList()}}), BareShape({{"items", EmptyList()}})),
        Shape("LassoInfo", ShapeKeys({{"activeLasso", S(-1)}, {"activePoint", S(-1)}, {"items", EmptyList()}}),
              BareShape()),
        Shape("LineInfo", StrokeKeys({{"length", S(0.25)}}), BareShape()),
        Shape("MarkerInfo", ShapeKeys(quarter), BareShape(quarter)),
        Shape("PixmapInfo",
              StrokeKeys({{"opacity", S(255)},
                          {"radius", S(0.0)},
                          {"roundingEnabled", S(true)},
                          {"shadow", S(false)},
                          {"shadowColor", S("000000ff")},
                          {"shadowIntensity", S(0.25)},
                          {"shadowOffsetX", S("Positive")},
                          {"shadowOffsetY", S("Positive")}}),
              BareShape()),
        Shape("RectangleInfo", With(StrokeKeys(quarter), {{"radius", S(0.0)}}), BareShape(quarter)),
        Shape("ShapedArrow", StrokeKeys({{"length", S(0.25)}, {"shape", S("Triangle")}}), BareShape()),
        Shape("TextInfo",
              ShapeKeys({{"backgroundColor", S("000000ff")},
                         {"borderColor", S("000000ff")},
                         {"borderSize", S(0.0)},
                         {"deformation", S("None")},
                         {"deformationStrength", S(0.0)},
                         {"direction", S(0.0)},
                         {"fontEffects", Map({{"bold", S(false)}, {"italic", S(false)}, {"underline", S(false)}})},
                         {"fontName", S("")},
                         {"fontSize", S(96)},
                         {"height", S(0.0)},
                         {"outlineDashPattern", EmptyList()},
                         {"outlineSize", S(0.0)},
                         {"outlineStyle", S("Solid")},
                         {"text", S("")},
                         {"textAlignment", S("enCenter")},
                         {"width", S(0.0)}}),
              BareShape()),
        // Note: an unset centre is NaN, which never equals the default and so is always written.
        // "index" is both the common field (default -1) and the image's own (default 0), so no
        // one value is the default of both: it is left out.
        Shape("TranscalableImageInfo",
              Without(ShapeKeys({{"centerPosition", Map({{"x", S(kNaN)}, {"y", S(kNaN)}})}, {"scaleCoef", S(1.0)}}),
                      "index"),
              BareShape({{"centerPosition", Map({{"x", S(kNaN)}, {"y", S(kNaN)}})}})),
        Shape("BackgroundInfo",
              ShapeKeys({{"bgColor", S("000000ff")},
                         {"bgFileName", S("")},
                         {"sizeLimit", Map({{"height", S(0)}, {"width", S(0)}})}}),
              BareShape()),
    };
}

// A parameterised fixture: each instance runs ExpectDefaults on one kind's case.
class ShapeDefaults : public testing::TestWithParam<Case>
{
};

TEST_P(ShapeDefaults, AreTheDocumentedOnes)
{
    ExpectDefaults(GetParam());
}

// CaseName gives each instance its kind's name, so a failure report names the kind.
INSTANTIATE_TEST_SUITE_P(Kinds, ShapeDefaults, testing::ValuesIn(ShapeCases()), CaseName);

TEST(ShapeDefaultsTable, HasOneRowPerKind)
{
    std::vector<std::string> rows;
    for (const Case& c : ShapeCases())
        rows.push_back(c.name);
    // Adding a kind to the table without a row here, or in another order, fails this comparison.
    EXPECT_EQ(rows, PhotoCore::ShapeInfoBase::GetSerializableClassIdList());
}

} // namespace
