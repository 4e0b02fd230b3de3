// The badge: where it sits on its buddy, what it tells the theme, and that a bad type leaves
// nothing behind.

#include "CorvelWidgetLabel.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <stdexcept>

namespace {

using Corvel::CorvelWidgetLabel;

// A shown parent, so that moves and resizes reach the badge at once.
class WidgetLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The buddy is a child of the parent; badges are expected to end up as its siblings under
        // the same parent.
        m_parent.resize(300, 200);
        m_buddy = new QWidget(&m_parent);
        m_buddy->setGeometry(0, 0, 50, 50);
        m_parent.show();
    }

    CorvelWidgetLabel* Badge(QSize size, Qt::Alignment alignment, QPoint offset)
    {
        // Alignment and offsets are set by property name, the same way a theme sets them.
        CorvelWidgetLabel* badge = CorvelWidgetLabel::Create(m_buddy, CorvelWidgetLabel::Premium, QStringLiteral("PRO"));
        badge->setFixedSize(size);
        badge->setProperty("labelAlignment", QVariant::fromValue(alignment));
        badge->setProperty("offsetX", offset.x());
        badge->setProperty("offsetY", offset.y());
        return badge;
    }

    QWidget m_parent;
    QWidget* m_buddy = nullptr;
};

TEST_F(WidgetLabelTest, FollowsItsBuddyWithAlignmentAndOffset)
{
    struct Case
    {
        const char* name;
        QRect buddy;
        QSize badge;
        Qt::Alignment alignment;
        QPoint offset;
        QPoint expected;
    };
    // Worked: right top gives x 10 + 100 - 20 - 4 = 86 and y 10 + 4 = 14; bottom centre gives x 10
    // + (100 - 20) / 2 = 50 and y 10 + 30 - 12 = 28; the last case gives x 40 + (10 - 25) / 2 = 40
    // - 7 = 33 and y 40 + (10 - 13) / 2 = 40 - 1 = 39.
    const Case cases[] = {
        {"right top with offsets", {10, 10, 100, 30}, {20, 12}, Qt::AlignRight | Qt::AlignTop, {-4, 4}, {86, 14}},
        {"left top by default", {10, 10, 100, 30}, {20, 12}, {}, {0, 0}, {10, 10}},
        {"bottom centre", {10, 10, 100, 30}, {20, 12}, Qt::AlignBottom | Qt::AlignHCenter, {0, 0}, {50, 28}},
        {"right wins over centre", {10, 10, 100, 30}, {20, 12}, Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter, {0, 0},
         {90, 19}},
        {"larger than its buddy truncates toward zero", {40, 40, 10, 10}, {25, 13}, Qt::AlignCenter, {0, 0}, {33, 39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CorvelWidgetLabel* badge = Badge(c.badge, c.alignment, c.offset);
        // The buddy's geometry is set after the badge exists, so the badge's position comes from
        // reacting to the buddy's move or resize.
        m_buddy->setGeometry(c.buddy);
        EXPECT_EQ(badge->pos(), c.expected);
        EXPECT_EQ(badge->parentWidget(), &m_parent);
        delete badge;
        // The buddy is reset so that the next case's setGeometry is a real move and resize.
        m_buddy->setGeometry(0, 0, 50, 50);
    }
}

TEST_F(WidgetLabelTest, NewOffsetWaitsForTheBuddysNextMoveOrResize)
{
    CorvelWidgetLabel* badge = Badge({20, 12}, Qt::AlignLeft | Qt::AlignTop, {0, 0});
    m_buddy->move(10, 10);
    ASSERT_EQ(badge->pos(), QPoint(10, 10));

    // The property changes at once, but the badge keeps its position until the buddy next moves or
    // resizes.
    badge->setProperty("offsetX", 5);
    EXPECT_EQ(badge->GetoffsetX(), 5);
    EXPECT_EQ(badge->pos(), QPoint(10, 10));
    m_buddy->resize(60, 60);
    // The resize leaves the buddy at (10, 10), and the new offset then gives x 10 + 5 = 15.
    EXPECT_EQ(badge->pos(), QPoint(15, 10));
}

TEST_F(WidgetLabelTest, TellsTheThemeItsTypeAndWhetherItHasText)
{
    struct Case
    {
        const char* name;
        CorvelWidgetLabel::Type type;
        QString text;
        const char* typeText;
        bool hasText;
    };
    const Case cases[] = {
        {"custom", CorvelWidgetLabel::Custom, QStringLiteral("x"), "custom", true},
        {"premium", CorvelWidgetLabel::Premium, QStringLiteral("PRO"), "premium", true},
        {"new without text", CorvelWidgetLabel::New, QString(), "new", false},
    };
    // The badge's object name is the buddy's name followed by _CorvelWidgetLabel.
    m_buddy->setObjectName(QStringLiteral("exportButton"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CorvelWidgetLabel* badge = CorvelWidgetLabel::Create(m_buddy, c.type, c.text);
        EXPECT_EQ(badge->property("corvelLabelType").toString(), QLatin1String(c.typeText));
        EXPECT_EQ(badge->property("hasText").toBool(), c.hasText);
        EXPECT_EQ(badge->objectName(), QStringLiteral("exportButton_CorvelWidgetLabel"));
        EXPECT_EQ(badge->text(), c.text);
        EXPECT_TRUE(badge->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(badge->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        delete badge;
    }
}

TEST_F(WidgetLabelTest, UnnamedBuddyGivesTheBareSuffix)
{
    const CorvelWidgetLabel* badge = CorvelWidgetLabel::Create(m_buddy, CorvelWidgetLabel::New, QStringLiteral("new"));
    EXPECT_EQ(badge->objectName(), QStringLiteral("_CorvelWidgetLabel"));
}

TEST_F(WidgetLabelTest, BadTypeThrowsAndLeavesNoChild)
{
    const int children = m_parent.children().size();
    // A type value of 3 is rejected with std::out_of_range.
    EXPECT_THROW(CorvelWidgetLabel::Create(m_buddy, static_cast<CorvelWidgetLabel::Type>(3), QStringLiteral("x")),
                 std::out_of_range);
    // The failed creation must not leave a badge among the parent's children.
    EXPECT_EQ(m_parent.children().size(), children);
    m_buddy->resize(70, 70); // no filter of a dead badge may remain on the buddy
}

} // namespace
