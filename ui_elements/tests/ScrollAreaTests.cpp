// Fade overlays: which edges show, where they lie, how they paint; the scroll bar's handle
// follows hover and range.

#include "CorvelFadeOverlay.h"
#include "CorvelScrollBar.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <memory>

namespace {

using Corvel::CorvelFadeOverlay;
using TestSupport::StyleSheetScope;

// The two overlays, in the order installFadeOverlays made them (start edge first).
std::pair<CorvelFadeOverlay*, CorvelFadeOverlay*> Overlays(const QAbstractScrollArea& area)
{
    // Only direct children are searched, and anything other than exactly two overlays gives a pair
    // of nulls, so the caller's ASSERT_NE fails on a wrong count.
    const auto overlays = area.findChildren<CorvelFadeOverlay*>(QString(), Qt::FindDirectChildrenOnly);
    return overlays.size() == 2 ? std::make_pair(overlays[0], overlays[1]) : std::make_pair(nullptr, nullptr);
}

// One row of the visibility table: the bar's range maximum and value to set after installing, and
// whether the start and end overlays should then be visible.
struct VisibilityCase
{
    const char* name;
    Qt::Orientation orientation;
    int maximum;
    int value;
    bool start; // top or left
    bool end;   // bottom or right
};

// Test names stay readable in the discovered test list.
void PrintTo(const VisibilityCase& c, std::ostream* os)
{
    *os << c.name;
}

class FadeVisibilityTest : public ::testing::TestWithParam<VisibilityCase>
{
};

TEST_P(FadeVisibilityTest, ShowsAnEdgeOnlyWhileThereIsMoreBeyondIt)
{
    const VisibilityCase& c = GetParam();
    QAbstractScrollArea area;
    QScrollBar* bar = c.orientation == Qt::Vertical ? area.verticalScrollBar() : area.horizontalScrollBar();
    // Starting from 0..100 makes the later setRange(0, 0) of the nothing-to-scroll case a real
    // change of range rather than a repeat of the current one.
    bar->setRange(0, 100);
    Corvel::installFadeOverlays(c.orientation, &area);
    const auto [start, end] = Overlays(area);
    ASSERT_NE(start, nullptr);

    bar->setRange(0, c.maximum);
    bar->setValue(c.value);
    // isHidden rather than isVisible, because the area is never shown and isVisible would be false
    // for every overlay.
    EXPECT_EQ(!start->isHidden(), c.start);
    EXPECT_EQ(!end->isHidden(), c.end);
}

// Each row expects the start edge to show only while the value is above the minimum, and the end
// edge only while it is below the maximum: 50 in 0..100 shows both, 0 in 0..0 shows neither.
const VisibilityCase kVisibility[] = {
    {"VerticalAtTop", Qt::Vertical, 100, 0, false, true},
    {"VerticalInTheMiddle", Qt::Vertical, 100, 50, true, true},
    {"VerticalAtBottom", Qt::Vertical, 100, 100, true, false},
    {"VerticalNothingToScroll", Qt::Vertical, 0, 0, false, false},
    {"HorizontalAtLeft", Qt::Horizontal, 100, 0, false, true},
    {"HorizontalAtRight", Qt::Horizontal, 100, 100, true, false},
};

// The name generator makes each case appear as its row name, such as
// Edges/FadeVisibilityTest.VerticalAtTop.
INSTANTIATE_TEST_SUITE_P(Edges, FadeVisibilityTest, ::testing::ValuesIn(kVisibility),
                         [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });

// The range is empty before installing and never changes afterwards, so the hidden state must be
// set by installFadeOverlays itself, not by a later scroll signal.
TEST(FadeOverlayTest, InstalledStateIsRightBeforeAnyScroll)
{
    QAbstractScrollArea area;
    area.verticalScrollBar()->setRange(0, 0);
    Corvel::installFadeOverlays(Qt::Vertical, &area);
    const auto [top, bottom] = Overlays(area);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isHidden());
    EXPECT_TRUE(bottom->isHidden());
}

TEST(FadeOverlayTest, FollowsTheAreaSizeWithTheThemeThickness)
{
    // Qt style sheets write a namespace's :: as -- in a type selector, so this rule reaches the
    // helper's Thickness property.
    const StyleSheetScope theme(QStringLiteral("Corvel--CorvelFadeOverlayPropertyHelper { qproperty-Thickness: 10; }"));
    QAbstractScrollArea area;
    area.resize(200, 100);
    area.show();
    Corvel::installFadeOverlays(Qt::Vertical, &area);
    Corvel::installFadeOverlays(Qt::Horizontal, &area);
    // Vertical installation adds top then bottom, and horizontal adds left then right, which fixes
    // the indexes checked below.
    const auto overlays = area.findChildren<CorvelFadeOverlay*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(overlays.size(), 4);

    // The resize comes after installing, so the overlays must follow the area: with thickness 10,
    // the bottom lies at 120 - 10 = 110 and the right at 300 - 10 = 290.
    area.resize(300, 120);
    EXPECT_EQ(overlays[0]->geometry(), QRect(0, 0, 300, 10));
    EXPECT_EQ(overlays[1]->geometry(), QRect(0, 110, 300, 10));
    EXPECT_EQ(overlays[2]->geometry(), QRect(0, 0, 10, 120));
    EXPECT_EQ(overlays[3]->geometry(), QRect(290, 0, 10, 120));
    // Overlays let mouse events through to the area underneath.
    for (const CorvelFadeOverlay* overlay : overlays)
        EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(FadeOverlayTest, UnthemedOverlayIsThirtyTwoPixelsAgainstItsEdge)
{
    QWidget parent;
    parent.resize(100, 80);
    const CorvelFadeOverlay right(CorvelFadeOverlay::Right, &parent);
    // With no theme, the thickness is 32, so the right overlay starts at 100 - 32 = 68 and spans
    // the parent's full height of 80.
    EXPECT_EQ(right.geometry(), QRect(68, 0, 32, 80));
}

TEST(FadeOverlayTest, OpaqueEndLiesOnTheParentsEdge)
{
    const QColor edge(200, 0, 0);
    const StyleSheetScope theme(
        QStringLiteral("Corvel--CorvelFadeOverlayPropertyHelper { qproperty-Color: %1; qproperty-Thickness: 20; }").arg(edge.name()));
    QWidget parent;
    parent.resize(50, 50);

    struct Case
    {
        const char* name;
        CorvelFadeOverlay::Position position;
        QPoint edgePixel;
        QPoint innerPixel;
    };
    // Pixels are in the overlay's own coordinates: the edge pixel lies on the side that touches
    // the parent's edge, and the inner pixel lies at thickness - 1 on the opposite side, for
    // example y 19 for top and y 0 for bottom.
    const Case cases[] = {
        {"top", CorvelFadeOverlay::Top, {25, 0}, {25, 19}},
        {"bottom", CorvelFadeOverlay::Bottom, {25, 19}, {25, 0}},
        {"left", CorvelFadeOverlay::Left, {0, 25}, {19, 25}},
        {"right", CorvelFadeOverlay::Right, {19, 25}, {0, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CorvelFadeOverlay overlay(c.position, &parent);
        overlay.updatePos(); // takes the theme's thickness, as installFadeOverlays does
        ASSERT_EQ(std::min(overlay.width(), overlay.height()), 20);
        QImage image = TestSupport::Canvas(overlay.width(), overlay.height());
        overlay.render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); // the overlay alone, no window background
        // The edge end must be near the theme colour, and the inner end nearly transparent, so the
        // fade runs from the parent's edge inward.
        EXPECT_TRUE(TestSupport::IsNear(image, c.edgePixel.x(), c.edgePixel.y(), edge, 20));
        EXPECT_LT(image.pixelColor(c.innerPixel).alpha(), 20);
    }
}

// Records which sub-controls each scroll-bar paint asks for.
class RecordingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion base style it is given.
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        // Only scroll-bar paints are recorded; every control is still drawn by the base style.
        if (control == CC_ScrollBar) {
            ++paints;
            sliderDrawn = option->subControls & SC_ScrollBarSlider;
            sliderActive = option->activeSubControls & SC_ScrollBarSlider;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // mutable because drawComplexControl is const.
    mutable int paints = 0;
    mutable bool sliderDrawn = false;
    mutable bool sliderActive = false;
};

class ScrollBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_area.resize(120, 120);
        // The conversion replaces the area's scroll bars, so the bar is fetched only after it.
        Corvel::convertScrollBarsToCorvel(&m_area);
        m_bar = m_area.verticalScrollBar();
        m_bar->setStyle(&m_style);
    }

    // render paints the bar at a fixed 20x100 without the area being shown.
    void PaintBar()
    {
        QImage image = TestSupport::Canvas(20, 100);
        m_bar->resize(20, 100);
        m_bar->render(&image);
    }

    // Declared before m_area, so the style is destroyed after the area and its bar that still
    // point to it.
    RecordingStyle m_style;
    QAbstractScrollArea m_area;
    QScrollBar* m_bar = nullptr;
};

TEST_F(ScrollBarTest, HandleOnlyUnderTheMouseWithARange)
{
    struct Case
    {
        const char* name;
        bool underMouse;
        int maximum;
        bool handle;
    };
    const Case cases[] = {
        {"hovered with range", true, 50, true},
        {"not hovered", false, 50, false},
        {"hovered, empty range", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hover is set on the area, not on the bar: the handle follows whether the mouse is over
        // the scroll area.
        m_area.setAttribute(Qt::WA_UnderMouse, c.underMouse);
        m_bar->setRange(0, c.maximum);
        PaintBar();
        EXPECT_EQ(m_style.sliderDrawn, c.handle);
        // The handle is both drawn and marked active in exactly the same cases.
        EXPECT_EQ(m_style.sliderActive, c.handle);
    }
}

TEST_F(ScrollBarTest, EnteringAndLeavingTheAreaRepaints)
{
    m_area.verticalScrollBar()->setRange(0, 50);
    m_area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The area is shown and events are processed first, so the initial paint is finished before
    // paints are counted.
    m_area.show();
    QApplication::processEvents();
    for (const QEvent::Type type : {QEvent::Enter, QEvent::Leave}) {
        const int before = m_style.paints;
        QEvent event(type);
        QApplication::sendEvent(&m_area, &event);
        QApplication::processEvents();
        EXPECT_GT(m_style.paints, before) << type;
    }
}

TEST(ScrollBarConversion, ReplacesBothBarsAndDeletesTheOldOnes)
{
    QAbstractScrollArea area;
    const QPointer<QScrollBar> oldVertical = area.verticalScrollBar();
    const QPointer<QScrollBar> oldHorizontal = area.horizontalScrollBar();
    Corvel::convertScrollBarsToCorvel(&area);
    // Pending deferred deletions are run here, so any deletion the conversion deferred has
    // happened before the QPointer checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto* vertical = qobject_cast<Corvel::CorvelScrollBar*>(area.verticalScrollBar());
    const auto* horizontal = qobject_cast<Corvel::CorvelScrollBar*>(area.horizontalScrollBar());
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(vertical->orientation(), Qt::Vertical);
    EXPECT_EQ(horizontal->orientation(), Qt::Horizontal);
    EXPECT_TRUE(oldVertical.isNull());
    EXPECT_TRUE(oldHorizontal.isNull());
}

} // namespace
