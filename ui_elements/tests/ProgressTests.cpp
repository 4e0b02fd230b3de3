// The progress indicators' arithmetic over every range, and what the two widgets paint.

#include "CorvelProgressCircular.h"
#include "CorvelProgressCircularPropertyHelper.h"
#include "CorvelProgressHorizontal.h"
#include "CorvelProgressHorizontalPropertyHelper.h"
#include "ProgressGeometry_p.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <climits>
#include <cmath>
#include <limits>

namespace {

namespace G = Corvel::ProgressGeometry;
using TestSupport::IsNear;

// Worked: 2 of 3 gives 666 by truncation; 2e9 of INT_MAX needs a product of 2e12, so 64 bits,
// giving 931; the whole int range spans 2^32 - 1 with 2^31 done, giving 500; an empty range
// returns 0 before dividing.
TEST(ProgressGeometryTest, PerMilleOverEveryRange)
{
    struct Case
    {
        const char* name;
        int value, minimum, maximum;
        int expected;
    };
    const Case cases[] = {
        {"half", 50, 0, 100, 500},
        {"truncates", 2, 0, 3, 666},
        {"offset range", 15, 10, 20, 500},
        {"below the minimum counts as the minimum", -1, 0, 100, 0},
        {"byte counts beyond 2^31 / 1000", 2'000'000'000, 0, INT_MAX, 931},
        {"the whole int range", 0, INT_MIN, INT_MAX, 500},
        {"value at an int minimum", INT_MIN, INT_MIN, INT_MAX, 0},
        {"empty range divides by nothing", 5, 5, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::PerMille(c.value, c.minimum, c.maximum), c.expected) << c.name;
}

TEST(ProgressGeometryTest, RingArcs)
{
    struct Case
    {
        const char* name;
        G::Arc arc;
        int start, span;
    };
    // Just below the unsigned maximum, so frame times speed outgrows int and must go through
    // Cycle.
    const unsigned weeks = std::numeric_limits<unsigned>::max() - 15; // frame x speed beyond int
    // Worked busy cases: frame 1000 at speed 0.5 gives g = 500, a = 2880 and b = (500 + 250) *
    // 5.76 = 4320, so start 1440 - 4320 = -2880 and span 1440. In the weeks case frame * 1.5
    // modulo 1000 is 920, a = 5299 and b = 6739. A NaN speed makes Cycle return 0 and a NaN length
    // becomes 0, so the arc is empty at twelve.
    const Case cases[] = {
        {"empty", G::RingValueArc(0), 1440, 0},
        {"quarter ends at twelve", G::RingValueArc(250), 0, 1440},
        {"full", G::RingValueArc(1000), 1440 - 5760, 5760},
        {"busy at start", G::RingBusyArc(0, 0.95, 0.4), 1440 - 2304, 2304},
        {"busy after a second", G::RingBusyArc(1000, 0.5, 0.25), -2880, 1440},
        {"busy after weeks", G::RingBusyArc(weeks, 1.5, 0.25), -5299, 1440},
        {"no busy length", G::RingBusyArc(1000, 0.5, 0.0), -1440, 0},
        {"negative length", G::RingBusyArc(1000, 0.5, -1.0), -1440, 0},
        {"not a number", G::RingBusyArc(1000, std::nan(""), std::nan("")), 1440, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.arc.start, c.start) << c.name;
        EXPECT_EQ(c.arc.span, c.span) << c.name;
    }
}

TEST(ProgressGeometryTest, RingIsCentredAndSmallerByItsThickness)
{
    // Worked: d = 60 - 10 = 50, centred at x = (100 - 50) / 2 = 25 and y = (60 - 50) / 2 = 5.
    EXPECT_EQ(G::RingRect(QRect(0, 0, 100, 60), 10), QRectF(25, 5, 50, 50));
    EXPECT_EQ(G::RingRect(QRect(0, 0, 4, 4), 10).width(), -6) << "not clamped: the painter gets it unchanged";
}

TEST(ProgressGeometryTest, BarSegments)
{
    // Height 6 fits in 20, so top = (20 - 6) / 2 = 7, radius 3 and travel 100 - 6 = 94.
    const G::BarTrack bar = G::Bar(QRect(0, 0, 100, 20), 6);
    EXPECT_EQ(bar.top, 7);
    EXPECT_EQ(bar.height, 6);
    EXPECT_EQ(bar.radius, 3.0);
    EXPECT_EQ(bar.travel, 94);
    EXPECT_EQ(G::Bar(QRect(0, 0, 100, 4), 6).height, 4) << "never taller than the widget";

    // Travel 4,999,994 times 1000 exceeds int, which only the 64-bit products survive.
    const G::BarTrack wide = G::Bar(QRect(0, 0, 5'000'000, 10), 6);
    const unsigned weeks = std::numeric_limits<unsigned>::max() - 15;
    struct Case
    {
        const char* name;
        G::Segment segment;
        int x, width;
    };
    // Worked busy cases on travel 94 with length 500: frame 1000 at 0.5 * 1.5 gives v = 750 of
    // 1500, s = 250 and e = 750, so x = 23 and width 47 + 6 = 53; frame 1800 gives v = 1350, s =
    // 850 and e = 1000, so x = 79 and width 14 + 6 = 20. With zero length v cycles over 1000 and s
    // = e = 500, leaving a 6-pixel dot at 47.
    const Case cases[] = {
        {"empty is a dot", G::BarValue(bar, 0), 0, 6},
        {"half", G::BarValue(bar, 500), 0, 53},
        {"full", G::BarValue(bar, 1000), 0, 100},
        {"negative progress is empty", G::BarValue(bar, -20), 0, 6},
        {"wide bar does not overflow", G::BarValue(wide, 1000), 0, 5'000'000},
        {"busy enters at the left", G::BarBusy(bar, 0, 0.95, 0.4), 0, 6},
        {"busy grown and sliding", G::BarBusy(bar, 1000, 0.5, 0.5), 23, 53},
        {"busy shrinking into the right end", G::BarBusy(bar, 1800, 0.5, 0.5), 79, 20},
        {"busy after weeks", G::BarBusy(bar, weeks, 1.5, 0.5), 82, 17},
        {"no busy length is a running dot", G::BarBusy(bar, 1000, 0.5, 0.0), 47, 6},
        {"negative busy length divides by nothing", G::BarBusy(bar, 1000, 0.5, -1.0), 47, 6},
        {"wide busy bar does not overflow", G::BarBusy(wide, 1800, 0.5, 0.5), 4'249'994, 750'005},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.segment.x, c.x) << c.name;
        EXPECT_EQ(c.segment.width, c.width) << c.name;
    }
}

// Paints a widget with a white background and a red filled part.
template <class Progress>
QImage Render(Progress& progress)
{
    // A fixed palette makes the expected colours independent of the platform style: white
    // background, red filled part.
    QPalette palette = progress.palette();
    palette.setColor(progress.backgroundRole(), Qt::white);
    palette.setColor(progress.foregroundRole(), Qt::red);
    progress.setPalette(palette);
    QImage image = TestSupport::Canvas(progress.width(), progress.height());
    progress.render(&image);
    return image;
}

TEST(ProgressPaintTest, RingFillsClockwiseFromTwelve)
{
    Corvel::CorvelProgressCircular ring;
    ring.resize(100, 100);
    // Sets the helper property as a theme would, for a 10-pixel ring: RingRect then gives a
    // 90-pixel square at (5, 5).
    ring.findChild<Corvel::CorvelProgressCircularPropertyHelper*>()->setProperty("GrooveThickness", 10);
    ring.setRange(0, 100);
    ring.setValue(25);
    const QImage image = Render(ring);
    // Radius 45 around (50, 50).
    EXPECT_TRUE(IsNear(image, 82, 18, Qt::red)) << "between twelve and three o'clock";
    // (18, 18) mirrors the red probe across the vertical axis and lies on the ring's unfilled
    // three quarters.
    EXPECT_TRUE(IsNear(image, 18, 18, Qt::white)) << "between nine and twelve";
    EXPECT_TRUE(IsNear(image, 50, 95, Qt::white)) << "six o'clock";
    EXPECT_TRUE(IsNear(image, 50, 50, Qt::white)) << "background fills the whole widget";
}

TEST(ProgressPaintTest, BarFillsFromTheLeft)
{
    Corvel::CorvelProgressHorizontal bar;
    // The default groove of 6 on a 20-pixel-high widget puts the bar on rows 7 to 12; half of
    // travel 94 gives a filled width of 53.
    bar.resize(100, 20);
    bar.setRange(0, 100);
    bar.setValue(50);
    QImage image = Render(bar);
    EXPECT_TRUE(IsNear(image, 20, 10, Qt::red));
    EXPECT_TRUE(IsNear(image, 80, 10, Qt::white));
    EXPECT_TRUE(IsNear(image, 20, 2, Qt::white)) << "the bar is six pixels high";

    bar.reset(); // the value drops below the minimum
    image = Render(bar);
    // The dot is as wide as the bar is high, 6 pixels, so column 3 lies inside it.
    EXPECT_TRUE(IsNear(image, 3, 10, Qt::red)) << "a dot at the left end";
    EXPECT_TRUE(IsNear(image, 20, 10, Qt::white));
}

// Exposes the animation clock.
class ObservedBar : public Corvel::CorvelProgressHorizontal
{
public:
    // Makes the protected animation frame readable to the tests.
    unsigned Frame() const { return getAnimationFrame(); }
};

// Runs the event loop until the clock passes `frame` (or a generous time has gone by).
bool WaitForFrameAfter(const ObservedBar& bar, unsigned frame)
{
    // Polls for at most 5 seconds, letting events run in slices of up to 10 ms.
    QElapsedTimer elapsed;
    elapsed.start();
    while (bar.Frame() <= frame && elapsed.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return bar.Frame() > frame;
}

TEST(ProgressAnimationTest, BusyPaintStartsAClockThatKeepsRunning)
{
    ObservedBar bar;
    bar.resize(100, 20);
    bar.setRange(0, 100);
    Render(bar);
    QApplication::processEvents();
    // With a non-empty range the paint leaves the clock at 0.
    EXPECT_EQ(bar.Frame(), 0u) << "a determinate paint starts nothing";

    // A 0..0 range means busy mode; painting it starts the clock.
    bar.setRange(0, 0);
    Render(bar);
    ASSERT_TRUE(WaitForFrameAfter(bar, 0));
    // The test expects the clock to advance only in steps of 20.
    EXPECT_EQ(bar.Frame() % 20, 0u);

    // Going back to a determinate range is expected to leave the clock running.
    bar.setRange(0, 100);
    EXPECT_TRUE(WaitForFrameAfter(bar, bar.Frame())) << "the clock goes on after a range is set";
}

} // namespace
