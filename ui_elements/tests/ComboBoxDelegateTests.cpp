// The drop-down rows: size hints, separators, hover background, check mark, eliding and the
// right inset that stands in for a hidden scroll bar.

#include "CorvelComboBoxDelegate.h"
#include "TestSupport.h"
#include "Widgets/TarselComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <climits>
#include <memory>

namespace {

using TestSupport::Canvas;
using TestSupport::IsNear;
using TestSupport::StyleSheetScope;

// Pure, mutually distinct colours, so one pixel probe can tell the hover background, each text
// state, the separator and the check mark apart.
const QColor kHover(0, 255, 0);
const QColor kNormalText(0, 0, 0);
const QColor kHoverText(255, 0, 255);
const QColor kDisabledText(0, 0, 255);
const QColor kSeparator(255, 255, 0);
const QColor kCheck(255, 0, 0);

// The theme metrics written into the rule below; every expected geometry in these tests is derived
// from them, so changing one changes the worked numbers, such as the check mark's x of 178.
constexpr int kPadding = 5;
constexpr int kCheckSpacing = 3;
constexpr int kInset = 7;
constexpr int kSeparatorHeight = 4;
constexpr int kRowWidth = 200;
constexpr int kRowHeight = 24;

// A combo box with a themed delegate: padding 5, check spacing 3, right inset 7, separators 4
// high, a 20 x 10 red check mark.
class ComboBoxDelegateTest : public ::testing::Test
{
protected:
    // The theme names the check icon by path, so a real PNG is written; it is a solid 20 x 10
    // block, and any painted part of it reads as kCheck.
    void SetUp() override
    {
        const QString icon = m_folder.filePath(QStringLiteral("check.png"));
        QImage check(20, 10, QImage::Format_ARGB32);
        check.fill(kCheck);
        ASSERT_TRUE(check.save(icon));
        // The selector spells "::" as "--"; the first arg call fills %1 to %5 with colour names,
        // and each later call fills the lowest remaining marker, %6 up to %10.
        m_theme = std::make_unique<StyleSheetScope>(
            QStringLiteral("Corvel--ComboBoxStyle { qproperty-HoverColor: %1; qproperty-NormalTextColor: %2;"
                           " qproperty-HoverTextColor: %3; qproperty-DisabledTextColor: %4; qproperty-SeparatorColor: %5;"
                           " qproperty-ItemPadding: %6; qproperty-CheckSpacing: %7; qproperty-NoScrollbarRightPadding: %8;"
                           " qproperty-SeparatorItemHeight: %9; qproperty-CheckIcon: \"%10\"; }")
                .arg(kHover.name(), kNormalText.name(), kHoverText.name(), kDisabledText.name(), kSeparator.name())
                .arg(kPadding)
                .arg(kCheckSpacing)
                .arg(kInset)
                .arg(kSeparatorHeight)
                .arg(icon));

        // The separator at row 1 pushes the items down: row 0 is "first", 1 the separator, 2
        // "second" and 3 "third".
        m_box.addItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
        m_box.insertSeparator(1);
        m_box.setCurrentIndex(2); // "second"
        // The second argument asks for the check mark beside the current value; the tests below
        // also call the delegate directly.
        m_delegate = new Corvel::CorvelComboBoxDelegate(&m_box, true);
        m_box.setItemDelegate(m_delegate);
    }

    QModelIndex Row(int row) const { return m_box.model()->index(row, 0); }

    // Starts from the view's state, palette and font so text metrics match the popup, fixes a 200
    // x 24 row and always adds State_Enabled plus any extra state, such as hover.
    QStyleOptionViewItem Option(QStyle::State extra = {}) const
    {
        QStyleOptionViewItem option;
        option.initFrom(m_box.view());
        option.rect = QRect(0, 0, kRowWidth, kRowHeight);
        option.state |= QStyle::State_Enabled | extra;
        return option;
    }

    // Renders one row straight through the delegate onto a fresh canvas; the tests treat pixels
    // with alpha 0 as untouched.
    QImage Paint(int row, QStyle::State extra = {}) const
    {
        QImage image = Canvas(kRowWidth, kRowHeight);
        QPainter painter(&image);
        m_delegate->paint(&painter, Option(extra), Row(row));
        return image;
    }

    // Declared first, so it is destroyed last: the icon file outlives the theme rule that names
    // it.
    QTemporaryDir m_folder;
    std::unique_ptr<StyleSheetScope> m_theme;
    TarselComboBox m_box;
    Corvel::CorvelComboBoxDelegate* m_delegate = nullptr;
};

// Worked: base + 2 * 5 padding + 3 spacing + 10 (half the 20-pixel icon) = base + 23; with no
// scroll bar the 7-pixel inset makes it base + 30. A separator row instead spans the viewport's
// width at the themed height of 4.
TEST_F(ComboBoxDelegateTest, SizeHintsAddPaddingSpacingHalfTheIconAndTheInset)
{
    const QStyledItemDelegate plain;
    const int base = plain.sizeHint(Option(), Row(0)).width();
    const int itemWidth = 2 * kPadding + base + kCheckSpacing + 20 / 2;

    EXPECT_EQ(m_delegate->sizeHint(Option(), Row(0)), QSize(itemWidth + kInset, plain.sizeHint(Option(), Row(0)).height()))
        << "no scroll bar: room for the right inset";
    EXPECT_EQ(m_delegate->sizeHint(Option(), Row(1)), QSize(m_box.view()->viewport()->width(), kSeparatorHeight));

    // A separator marker wins over display text.
    m_box.model()->setData(Row(0), QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
    // Row 0 still displays "first", yet its height drops to 4, so the marker alone decides.
    EXPECT_EQ(m_delegate->sizeHint(Option(), Row(0)).height(), kSeparatorHeight);
}

TEST_F(ComboBoxDelegateTest, RowsLoseTheInsetWhileTheScrollBarShows)
{
    // Thirty extra items with room for only three force a scroll bar, and the always-on policy
    // keeps it visible once the popup shows.
    for (int i = 0; i < 30; ++i)
        m_box.addItem(QStringLiteral("item %1").arg(i));
    m_box.setMaxVisibleItems(3);
    m_box.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_box.show();
    // The scroll bar only counts as visible while the popup is open; the ASSERT ends the test if
    // it still is not.
    m_box.showPopup();
    ASSERT_TRUE(m_box.view()->verticalScrollBar()->isVisible());

    const QStyledItemDelegate plain;
    const int base = plain.sizeHint(Option(), Row(0)).width();
    // Base + 23: the same sum as without a scroll bar, minus only the 7-pixel inset.
    EXPECT_EQ(m_delegate->sizeHint(Option(), Row(0)).width(), 2 * kPadding + base + kCheckSpacing + 20 / 2);

    const QImage hovered = Paint(0, QStyle::State_MouseOver);
    // Column 198 lies in the last 7 columns, which the hover fill leaves empty when no scroll bar
    // shows.
    EXPECT_TRUE(IsNear(hovered, kRowWidth - 2, kRowHeight / 2, kHover)) << "the hover background reaches the right edge";
    m_box.hidePopup();
}

TEST_F(ComboBoxDelegateTest, HoverBackgroundStopsAtTheInsetWithoutAScrollBar)
{
    const QImage hovered = Paint(0, QStyle::State_MouseOver);
    EXPECT_TRUE(IsNear(hovered, 1, 1, kHover));
    // The fill ends at 200 - 7 = 193: column 191 is inside it and column 195 lies in the inset.
    EXPECT_TRUE(IsNear(hovered, kRowWidth - kInset - 2, kRowHeight / 2, kHover));
    EXPECT_EQ(hovered.pixelColor(kRowWidth - kInset + 2, kRowHeight / 2).alpha(), 0);

    const QImage plain = Paint(0);
    EXPECT_EQ(plain.pixelColor(1, 1).alpha(), 0) << "no background without the mouse";
}

// Where the check mark lands: half its size, right margin = padding, vertically centred.
QRect CheckTarget()
{
    const int right = kRowWidth - kInset;
    return QRect(right - int(kPadding + 20 * 0.5), int(kRowHeight / 2 - 10 * 0.25), 10, 5);
}

TEST_F(ComboBoxDelegateTest, CheckMarkOnlyBesideTheCurrentValue)
{
    const QPoint probe = CheckTarget().center();
    EXPECT_TRUE(IsNear(Paint(2), probe.x(), probe.y(), kCheck)) << "current row";
    EXPECT_FALSE(IsNear(Paint(0), probe.x(), probe.y(), kCheck)) << "another row";
    // Column right() + 2 = 189 would be red if the icon were drawn at its full 20 pixels.
    EXPECT_FALSE(IsNear(Paint(2), CheckTarget().right() + 2, probe.y(), kCheck)) << "drawn at half size";

    // Edit text that matches no item removes the mark, although index 2 is still current.
    m_box.setEditable(true);
    m_box.setEditText(QStringLiteral("secon"));
    EXPECT_FALSE(IsNear(Paint(2), probe.x(), probe.y(), kCheck)) << "edited text matches no item";
}

TEST_F(ComboBoxDelegateTest, NoCheckMarkWhenTheDelegateWasNotAskedForOne)
{
    // A second delegate with the check mark turned off, never installed on the box, paints the
    // current row 2 directly.
    Corvel::CorvelComboBoxDelegate unchecked(&m_box, false);
    QImage image = Canvas(kRowWidth, kRowHeight);
    QPainter painter(&image);
    unchecked.paint(&painter, Option(), Row(2));
    const QPoint probe = CheckTarget().center();
    EXPECT_FALSE(IsNear(image, probe.x(), probe.y(), kCheck));
}

TEST_F(ComboBoxDelegateTest, SeparatorIsOneLineAcrossTheRow)
{
    // The hover state is passed on purpose: a separator must ignore it.
    const QImage image = Paint(1, QStyle::State_MouseOver);
    int lineRows = 0;
    // Counts the rows at column 5 whose pixel is near the separator colour, with the tolerances
    // passed to IsNear.
    for (int y = 0; y < kRowHeight; ++y)
        lineRows += IsNear(image, 5, y, kSeparator, 60, 50) ? 1 : 0;
    EXPECT_GE(lineRows, 1);
    EXPECT_LE(lineRows, 2) << "a one-pixel line (antialiasing may split it)";
    EXPECT_FALSE(IsNear(image, 1, 1, kHover)) << "separators have no hover background";
}

// The first and last columns that hold text of the given colour.
struct Ink
{
    // INT_MAX and -1 mean no ink was found; callers check last >= 0 for that.
    int first = INT_MAX;
    int last = -1;
};

// Visits every pixel and widens the range whenever one is near the colour, so only the outermost
// columns matter.
Ink InkOf(const QImage& image, const QColor& colour)
{
    Ink ink;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (IsNear(image, x, y, colour, 90, 100)) {
                ink.first = std::min(ink.first, x);
                ink.last = std::max(ink.last, x);
            }
    return ink;
}

// The row as it looks with exactly this text in the text area.
QImage TextOnly(const QString& text)
{
    // Draws the expected text where the delegate is expected to: x from the padding, width 200 - 7
    // - 10 = 183, one line high, centred on the row, antialiased, in the normal text colour.
    QImage image = Canvas(kRowWidth, kRowHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kNormalText);
    const int lineSpacing = painter.fontMetrics().lineSpacing();
    const QRectF area(kPadding, kRowHeight / 2 - lineSpacing / 2, kRowWidth - kInset - 2 * kPadding, lineSpacing);
    painter.drawText(area, text, QTextOption());
    return image;
}

TEST_F(ComboBoxDelegateTest, LongTextsAreElidedUnlessThePopupIsWide)
{
    const QString text = QStringLiteral("a rather long language name that cannot fit in one row of the list");
    m_box.setItemText(0, text);
    // A 1 x 1 scratch painter gives the same default font as the painters above, so the elided
    // string matches 183 pixels of that font.
    QImage scratch = Canvas(1, 1);
    const QString elided =
        QFontMetrics(QPainter(&scratch).font()).elidedText(text, Qt::ElideRight, kRowWidth - kInset - 2 * kPadding);
    // Guards the premise: if the text fitted, elided and whole renderings would be equal and the
    // checks below would prove nothing.
    ASSERT_NE(TextOnly(elided), TextOnly(text));

    const Ink ink = InkOf(Paint(0), kNormalText);
    EXPECT_GE(ink.first, kPadding) << "text starts after the padding";
    // Whole-image equality: the elided text must land at exactly the expected place and colour.
    EXPECT_EQ(Paint(0), TextOnly(elided));

    // With the wide popup enabled the same row is expected to carry the whole string instead.
    m_box.setWidePopupEnabled(true);
    EXPECT_EQ(Paint(0), TextOnly(text)) << "drawn whole";
}

TEST_F(ComboBoxDelegateTest, TextColourFollowsHoverAndEnabledState)
{
    // The cast needs the combo box's model to be a QStandardItemModel; the ASSERT ends the test
    // otherwise.
    auto* model = qobject_cast<QStandardItemModel*>(m_box.model());
    ASSERT_NE(model, nullptr);
    // Row 3 is "third", moved down one place by the separator.
    model->item(3)->setEnabled(false);

    struct Case
    {
        const char* name;
        int row;
        QStyle::State state;
        QColor text;
        bool background;
    };
    // Each case gives a row, the extra state, a text colour expected somewhere in the image and
    // whether the hover fill shows at (1, 1); a disabled row keeps its disabled colour and gets no
    // fill even under the mouse.
    const Case cases[] = {
        {"normal", 0, {}, kNormalText, false},
        {"hovered", 0, QStyle::State_MouseOver, kHoverText, true},
        {"disabled and hovered", 3, QStyle::State_MouseOver, kDisabledText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Paint(c.row, c.state);
        EXPECT_GE(InkOf(image, c.text).last, 0) << "text in the expected colour";
        EXPECT_EQ(IsNear(image, 1, 1, kHover), c.background);
    }
}

TEST(ComboBoxDelegateSetup, PopupWindowIsTranslucentWithoutShadow)
{
    TarselComboBox box;
    // Merely constructing the delegate for the box is expected to change the popup window; the
    // delegate is never installed.
    const Corvel::CorvelComboBoxDelegate delegate(&box, false);
    const QWidget* popup = box.view()->window();
    EXPECT_TRUE(popup->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(popup->windowFlags() & Qt::NoDropShadowWindowHint);
}

TEST(ComboBoxDelegateSetup, UnthemedRowsHaveNoPaddingAndFlatSeparators)
{
    // No theme scope here, so every themed value keeps its default: no padding, no inset, no
    // separator height, no icon.
    TarselComboBox box;
    box.addItem(QStringLiteral("only"));
    box.insertSeparator(1);
    const Corvel::CorvelComboBoxDelegate delegate(&box, true);
    QStyleOptionViewItem option;
    option.initFrom(box.view());
    option.rect = QRect(0, 0, kRowWidth, kRowHeight);

    const QStyledItemDelegate plain;
    const QModelIndex item = box.model()->index(0, 0);
    EXPECT_EQ(delegate.sizeHint(option, item), plain.sizeHint(option, item));
    // With no themed height a separator row is zero pixels high.
    EXPECT_EQ(delegate.sizeHint(option, box.model()->index(1, 0)).height(), 0);

    QImage image = Canvas(kRowWidth, kRowHeight);
    QPainter painter(&image);
    // The only check is that painting finishes.
    delegate.paint(&painter, option, item); // a null check icon and invalid colours must not fail
}

} // namespace
