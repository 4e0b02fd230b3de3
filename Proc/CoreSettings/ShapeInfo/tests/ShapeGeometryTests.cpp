// Crops, resizes and transposes: the worked examples of the shape geometry, one table per
// operation (tolerance 1e-4).

#include "ShapeInfo/EllipseInfo.h"
#include "ShapeInfo/LineInfo.h"
#include "ShapeInfo/MarkerInfo.h"
#include "ShapeInfo/RectangleInfo.h"
#include "ShapeInfo/ShapedArrowInfo.h"
#include "ShapeInfo/TextInfo.h"
#include "ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PhotoCore;
using ShapeTest::Frame;
using ShapeTest::Region;
using ShapeTest::Turn;

namespace {

// Checks by worked numbers how crop, resize and transpose change a shape's position, size, angle
// and stroke. PositionType and the static helpers of IRenderingType are tested alone first. The
// line, shaped arrow, rectangle, ellipse, marker and text kinds are then driven through the
// ShapeInfoBase virtuals. Each table pairs a starting state with the values expected after one
// operation. Positions and sizes are fractions of the frame, and angles are in degrees.
constexpr double kTolerance = 1e-4;

// Opens the protected helpers of the rendering-type interface.
struct Helpers : IRenderingType
{
    using IRenderingType::CropImpl;
    using IRenderingType::GetTransposeAspect;
    using IRenderingType::ResizeImpl;
    // The overrides do nothing; the tests call only the static helpers that the using declarations
    // make public.
    void Transpose(const Conf::FrameInfo&, const Proc::SettingsEffectTranspose&) override {}
    void Resize(const Conf::FrameInfo&, const Conf::FrameInfo&, PositionType&) override {}
    void Crop(const Conf::FrameInfo&, const ROI&) override {}
};

// Builds a position with a given angle, since the two-argument constructor takes only x and y.
PositionType At(double x, double y, double angle)
{
    PositionType position(x, y);
    position.m_angle = angle;
    return position;
}

} // namespace

TEST(PositionGeometry, Transpose)
{
    struct Case
    {
        const char* name;
        PositionType start;
        int type;
        double x, y, angle;
    };
    // Traced from the table, a quarter turn maps (x, y) to (1 - y, x), so (0.25, 0.1) becomes
    // (0.9, 0.25). A half turn gives (1 - x, 1 - y) and three quarters gives (y, 1 - x). Each turn
    // adds 90 degrees per step, and the angle is then folded into (-180, 180]: 100 + 90 = 190
    // becomes -170, and both -180 and 540 become 180. Type -1 acts like 3, and m_isDefault stays
    // set.
    const Case cases[] = {
        {"quarter_turn", At(0.25, 0.1, 100), 1, 0.9, 0.25, -170},
        {"half_turn", At(0.25, 0.1, 100), 2, 0.75, 0.9, -80},
        {"three_quarters", At(0.25, 0.1, 100), 3, 0.1, 0.75, 10},
        {"none", At(0.25, 0.1, 100), 0, 0.25, 0.1, 100},
        {"minus_180_becomes_180", At(0.5, 0.5, -180), 0, 0.5, 0.5, 180},
        {"540_becomes_180", At(0.5, 0.5, 540), 0, 0.5, 0.5, 180},
        {"negative_type_is_three_quarters", At(0.25, 0.1, 100), -1, 0.1, 0.75, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PositionType position = c.start;
        position.Transpose(Turn(c.type));
        EXPECT_NEAR(position.m_x, c.x, kTolerance);
        EXPECT_NEAR(position.m_y, c.y, kTolerance);
        EXPECT_NEAR(position.m_angle, c.angle, kTolerance);
        EXPECT_TRUE(position.m_isDefault);
    }
}

TEST(PositionGeometry, CropIsNotClamped)
{
    struct Case
    {
        const char* name;
        ROI roi;
        double x;
    };
    // The x point sits at 500 px of the 1000-wide frame. In the first region (500 - 200) / 600 =
    // 0.5. In the second, (500 - 600) / 200 = -0.5, which is kept outside [0, 1] rather than
    // clamped. The angle is never touched by a crop.
    const Case cases[] = {
        {"inside", Region(200, 0, 600, 800), 0.5},
        {"left_of_region", Region(600, 0, 200, 800), -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PositionType position(0.5, 0.5);
        position.m_angle = 33.0;
        position.Crop(Frame(1000, 800), c.roi);
        EXPECT_NEAR(position.m_x, c.x, kTolerance);
        EXPECT_NEAR(position.m_y, 0.5, kTolerance);
        EXPECT_EQ(position.m_angle, 33.0);
    }
}

TEST(RenderingHelpers, CropImplAndTransposeAspect)
{
    double width = 0.25;
    double height = 0.5;
    // The sizes are turned into pixels of the old frame and then into fractions of the region:
    // 0.25 * 1000 / 500 = 0.5 and 0.5 * 800 / 400 = 1.0.
    Helpers::CropImpl(Frame(1000, 800), Region(0, 0, 500, 400), width, height);
    EXPECT_NEAR(width, 0.5, kTolerance);
    EXPECT_NEAR(height, 1.0, kTolerance);

    struct Case
    {
        int type;
        double aspect;
    };
    // For the 1000x500 frame, odd turns (1, 3 and -1) give height / width = 0.5. Even turns (0, 2
    // and -2) give -1.0, because they keep the axes.
    const Case cases[] = {{0, -1.0}, {1, 0.5}, {2, -1.0}, {3, 0.5}, {-1, 0.5}, {-2, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Helpers::GetTransposeAspect(Frame(1000, 500), Turn(c.type)), c.aspect);
    }
}

TEST(RenderingHelpers, ResizeImpl)
{
    struct Case
    {
        const char* name;
        Conf::FrameInfo from, to;
        double width, height, angle;
        unsigned int size;
        double newWidth, newHeight, newAngle;
        unsigned int newSize;
    };
    // The size is scaled by sy when the resized width in the new frame's pixels is at least the
    // height, and by sx otherwise. In the first case the width is 0.5 * 2000 = 1000 and the height
    // is 500, so the size uses sy = 1. In the tie case 0.5 * 500 = 250 equals 0.25 * 1000, so
    // width wins. At 90 degrees the width runs along y, so its 250 px stay 250 and read as 250 /
    // 500 = 0.5, while the height's 250 px along x halve to 125 / 1000. For the 45-degree line the
    // components (176.8, 176.8) become (88.4, 176.8), so the length is 197.6 / 500 = 0.3953 and
    // the angle is atan2(176.8, 88.4) = 63.435. A size of 0 is raised to 1.
    const Case cases[] = {
        {"width_side_kept_scales_by_sy", Frame(1000, 1000), Frame(2000, 1000), 0.5, 0.5, 0, 10, 0.5, 0.5, 0, 10},
        {"height_side_kept_scales_by_sx", Frame(1000, 1000), Frame(2000, 1000), 0.1, 0.5, 0, 10, 0.1, 0.5, 0, 20},
        {"size_never_below_one", Frame(1000, 1000), Frame(2000, 1000), 0.5, 0.5, 0, 0, 0.5, 0.5, 0, 1},
        {"tie_keeps_width", Frame(1000, 1000), Frame(500, 1000), 0.5, 0.25, 0, 4, 0.5, 0.25, 0, 4},
        {"rotated_quarter", Frame(1000, 1000), Frame(500, 1000), 0.25, 0.25, 90, 4, 0.5, 0.125, 90, 2},
        {"line_at_45", Frame(1000, 1000), Frame(500, 1000), 0.25, 0.0, 45, 4, 0.3953, 0.0, 63.435, 3},
        {"line_at_minus_30_keeps_sign", Frame(1000, 1000), Frame(500, 1000), 0.25, 0.0, -30, 3, 0.3307, 0.0,
         -49.107, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double width = c.width;
        double height = c.height;
        PositionType position = At(0.3, 0.4, c.angle);
        unsigned int size = c.size;
        Helpers::ResizeImpl(c.from, c.to, width, height, position, size);
        EXPECT_NEAR(width, c.newWidth, kTolerance);
        EXPECT_NEAR(height, c.newHeight, kTolerance);
        EXPECT_NEAR(position.m_angle, c.newAngle, 1e-3);
        EXPECT_EQ(size, c.newSize);
        EXPECT_EQ(position.m_x, 0.3);
        EXPECT_EQ(position.m_y, 0.4);
    }
}

TEST(RenderingHelpers, ZeroFrameKeepsTheSizeAndDoesNotCrash)
{
    double width = 0.5;
    double height = 0.5;
    PositionType position = At(0.5, 0.5, 30);
    unsigned int size = 7;
    // A zero-sized old frame gives no scale to apply, so the size stays as it was.
    Helpers::ResizeImpl(Frame(0, 0), Frame(500, 400), width, height, position, size);
    EXPECT_EQ(size, 7u);

    // A scale of 1000 on 4,000,000,000 would exceed the unsigned range, and the expected result is
    // the old size.
    unsigned int huge = 4000000000u;
    double w = 0.5;
    double h = 0.5;
    PositionType flat;
    Helpers::ResizeImpl(Frame(1, 1), Frame(1000, 1000), w, h, flat, huge);
    EXPECT_EQ(huge, 4000000000u);
}

TEST(LineGeometry, CropResizeTranspose)
{
    struct Case
    {
        const char* name;
        std::function<void(ShapeInfoBase&)> change;
        double angle;
        unsigned int thickness;
        double length, newAngle;
        unsigned int newThickness;
    };
    // A line's length counts in frame-width fractions, and its thickness follows the ResizeImpl
    // rule. When both axes halve, a length of 0.25 stays 0.25 and the thickness 4 becomes 2, while
    // a thickness of 1 stays 1. A quarter turn of the 1000x500 frame divides the length by the 0.5
    // aspect, so 0.25 becomes 0.5, and adds 90 degrees.
    const Case cases[] = {
        {"crop_to_half_width",
         [](ShapeInfoBase& s) { s.Crop(Frame(1000, 800), Region(0, 0, 500, 800)); }, 0, 4, 0.5, 0, 4},
        {"resize_both_halved", [](ShapeInfoBase& s) { s.Resize(Frame(1000, 800), Frame(500, 400)); }, 0, 4, 0.25,
         0, 2},
        {"resize_width_halved_horizontal",
         [](ShapeInfoBase& s) { s.Resize(Frame(1000, 1000), Frame(500, 1000)); }, 0, 4, 0.25, 0, 4},
        {"resize_width_halved_vertical",
         [](ShapeInfoBase& s) { s.Resize(Frame(1000, 1000), Frame(500, 1000)); }, 90, 4, 0.5, 90, 2},
        {"resize_at_45", [](ShapeInfoBase& s) { s.Resize(Frame(1000, 1000), Frame(500, 1000)); }, 45, 4, 0.3953,
         63.435, 3},
        {"resize_at_minus_30", [](ShapeInfoBase& s) { s.Resize(Frame(1000, 1000), Frame(500, 1000)); }, -30, 3,
         0.3307, -49.107, 2},
        {"thickness_one_stays_one", [](ShapeInfoBase& s) { s.Resize(Frame(1000, 800), Frame(500, 400)); }, 0, 1,
         0.25, 0, 1},
        {"quarter_turn", [](ShapeInfoBase& s) { s.Transpose(Frame(1000, 500), Turn(1)); }, 0, 4, 0.5, 90, 4},
        {"half_turn_keeps_axes", [](ShapeInfoBase& s) { s.Transpose(Frame(1000, 500), Turn(2)); }, 0, 4, 0.25,
         180, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shaped arrow uses the line's geometry unchanged.
        LineInfo line(IToolsId::NONE);
        ShapedArrowInfo shaped(IToolsId::NONE);
        shaped.m_rendering.m_shape = ShapedArrowInfoDetails::RoundedTail;
        // Both kinds run through the same case so that any difference between the shaped arrow and
        // the plain line fails here.
        for (ShapeInfoBase* shape : {static_cast<ShapeInfoBase*>(&line), static_cast<ShapeInfoBase*>(&shaped)}) {
            // A reference dynamic_cast throws std::bad_cast if a kind does not carry the line's
            // rendering type.
            auto& rendering = dynamic_cast<LineInfoDetails::RenderingType&>(shape->RenderingSettings());
            rendering.m_lineBase.m_thickness = c.thickness;
            shape->m_position.m_angle = c.angle;
            c.change(*shape);
            EXPECT_NEAR(rendering.m_length, c.length, kTolerance);
            EXPECT_NEAR(shape->m_position.m_angle, c.newAngle, 1e-3);
            EXPECT_EQ(rendering.m_lineBase.m_thickness, c.newThickness);
        }
        // The geometry must leave the arrow's shape choice alone.
        EXPECT_EQ(shaped.m_rendering.m_shape, ShapedArrowInfoDetails::RoundedTail);
    }
}

TEST(SizedGeometry, RectangleEllipseAndMarker)
{
    struct Case
    {
        const char* name;
        std::function<void(ShapeInfoBase&)> change;
        double width, height, angle;
        double newWidth, newHeight, newAngle;
        unsigned int newThickness; // 0: the kind has no stroke to check
    };
    // A crop to half of each axis doubles both fractions. On the 1000x500 frame a quarter turn
    // divides the width by the 0.5 aspect and multiplies the height by it, so (0.2, 0.1) becomes
    // (0.4, 0.05). A half turn keeps both values. The thickness column is 4 where the ResizeImpl
    // rule picks the unchanged axis (sy = 1), and 2 where it picks a halved one.
    const Case cases[] = {
        {"crop", [](ShapeInfoBase& s) { s.Crop(Frame(1000, 800), Region(0, 0, 500, 400)); }, 0.25, 0.5, 0, 0.5,
         1.0, 0, 4},
        {"quarter_turn", [](ShapeInfoBase& s) { s.Transpose(Frame(1000, 500), Turn(1)); }, 0.2, 0.1, 0, 0.4, 0.05,
         90, 4},
        {"turn_keeping_axes", [](ShapeInfoBase& s) { s.Transpose(Frame(1000, 500), Turn(2)); }, 0.2, 0.1, 0, 0.2,
         0.1, 180, 4},
        {"resize_square_width_halved",
         [](ShapeInfoBase& s) { s.Resize(Frame(1000, 1000), Frame(500, 1000)); }, 0.25, 0.25, 0, 0.25, 0.25, 0, 2},
        {"resize_wide_keeps_thickness",
         [](ShapeInfoBase& s) { s.Resize(Frame(1000, 1000), Frame(500, 1000)); }, 0.5, 0.25, 0, 0.5, 0.25, 0, 4},
        {"resize_tall_both_halved", [](ShapeInfoBase& s) { s.Resize(Frame(1000, 800), Frame(500, 400)); }, 0.25,
         0.5, 0, 0.25, 0.5, 0, 2},
        {"resize_rotated_quarter", [](ShapeInfoBase& s) { s.Resize(Frame(1000, 1000), Frame(500, 1000)); }, 0.25,
         0.25, 90, 0.5, 0.125, 90, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectangleInfo rectangle(IToolsId::NONE);
        rectangle.m_rendering.m_radius = 12.5;
        EllipseInfo ellipse(IToolsId::NONE);
        MarkerInfo marker(IToolsId::NONE);
        using Size = RectangleInfoDetailsBase::RenderingTypeRectangleBase;
        using Stroke = LineInfoBaseDetails::RenderingTypeLineBase;
        struct Subject
        {
            ShapeInfoBase* shape;
            Size* size;
            Stroke* stroke;
        };
        // The marker has no stroke, so its thickness is neither set nor checked.
        const Subject subjects[] = {
            {&rectangle, &rectangle.m_rendering.m_rectangleBase, &rectangle.m_rendering.m_lineBase},
            {&ellipse, &ellipse.m_rendering.m_rectangleBase, &ellipse.m_rendering.m_lineBase},
            {&marker, &marker.m_rendering.m_rectangleBase, nullptr},
        };
        for (const Subject& subject : subjects) {
            SCOPED_TRACE(subject.shape->GetClassId());
            *subject.size = Size(c.width, c.height);
            if (subject.stroke != nullptr)
                subject.stroke->m_thickness = 4;
            subject.shape->m_position.m_angle = c.angle;
            c.change(*subject.shape);
            EXPECT_NEAR(subject.size->m_width, c.newWidth, kTolerance);
            EXPECT_NEAR(subject.size->m_height, c.newHeight, kTolerance);
            EXPECT_NEAR(subject.shape->m_position.m_angle, c.newAngle, 1e-3);
            if (subject.stroke != nullptr) {
                EXPECT_EQ(subject.stroke->m_thickness, c.newThickness);
            }
        }
        // The corner radius is expected to pass through every operation unchanged.
        EXPECT_EQ(rectangle.m_rendering.m_radius, 12.5);
    }
}

TEST(TextGeometry, ResizeScalesTheFontAndForgetsTheMeasuredSize)
{
    struct Case
    {
        const char* name;
        Conf::FrameInfo from;
        double width;
        std::int32_t fontSize;
        std::int32_t newFontSize;
    };
    // From 1000x800 to 500x400 the font scales by 0.5, so 40 becomes 20. Any result below 10
    // becomes 10, as does a zero width, a zero old frame or a negative font.
    const Case cases[] = {
        {"halved", Frame(1000, 800), 100, 40, 20},
        {"below_ten_becomes_ten", Frame(1000, 800), 100, 12, 10},
        {"zero_width_gives_ten", Frame(1000, 800), 0, 40, 10},
        {"zero_old_frame_gives_ten", Frame(0, 800), 100, 40, 10},
        {"negative_font_gives_ten", Frame(1000, 800), 100, -40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextInfo text(IToolsId::NONE);
        text.m_rendering.m_width = c.width;
        text.m_rendering.m_height = 30;
        text.m_rendering.m_fontSize = c.fontSize;
        // Every case also clears the measured width and height to 0.
        text.Resize(c.from, Frame(500, 400));
        EXPECT_EQ(text.m_rendering.m_fontSize, c.newFontSize);
        EXPECT_EQ(text.m_rendering.m_width, 0.0);
        EXPECT_EQ(text.m_rendering.m_height, 0.0);
    }
}

// The crop doubles the position, and the quarter turn then maps (x, y) to (1 - y, x), which ends
// at (0, 1). The rendering, including width and font, must compare equal to the copy taken before.
TEST(TextGeometry, CropAndTransposeMoveOnlyThePosition)
{
    TextInfo text(IToolsId::NONE);
    text.m_rendering.m_width = 100;
    text.m_rendering.m_fontSize = 40;
    const TextInfoDetails::RenderingType before = text.m_rendering;
    text.Crop(Frame(1000, 800), Region(0, 0, 500, 400));
    text.Transpose(Frame(500, 400), Turn(1));
    EXPECT_TRUE(text.m_rendering == before);
    EXPECT_NEAR(text.m_position.m_x, 0.0, kTolerance);
    EXPECT_NEAR(text.m_position.m_y, 1.0, kTolerance);
}
