// Style-sheet values reach the property helpers when, and only when, they are prepared.

#include "ComboBoxStyle.h"
#include "CorvelFadeOverlayPropertyHelper.h"
#include "CorvelProgressCircular.h"
#include "CorvelProgressCircularPropertyHelper.h"
#include "CorvelProgressHorizontal.h"
#include "CorvelProgressHorizontalPropertyHelper.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using Corvel::PropertyProviderBase;
using TestSupport::StyleSheetScope;

// One property of one helper: a factory for a fresh helper, the property's name, its value before
// any rule applies, a qproperty declaration and the value that declaration should yield.
struct Case
{
    const char* name;
    std::function<std::unique_ptr<PropertyProviderBase>()> make;
    const char* property;
    QVariant fallback; // without a matching rule
    QString declaration;
    QVariant themed;
};

// QVariant compares brushes only through their colours once both are read back as brushes.
bool SameValue(const QVariant& actual, const QVariant& expected)
{
    if (expected.userType() == QMetaType::QBrush)
        return actual.value<QBrush>() == expected.value<QBrush>();
    // Every other type compares as plain QVariant values, for example 10 with 10 or two QColors.
    return actual == expected;
}

// Each test gets a new helper without a parent, owned through the base pointer, so one table can
// hold every helper type.
template <class Helper>
std::function<std::unique_ptr<PropertyProviderBase>()> Maker()
{
    return [] { return std::make_unique<Helper>(nullptr); };
}

// The fade colour before theming, kept as a brush so SameValue compares it as one.
const QBrush kFadeDefault(QColor(15, 15, 15, 255));

// The fallbacks record each helper's default: fade thickness 32, ring groove 2, bar groove 6,
// animation speed 0.95 and length 0.4; the combo style's colours start invalid, its metrics at 0
// and its icon name empty.
const Case kCases[] = {
    {"FadeThickness", Maker<Corvel::CorvelFadeOverlayPropertyHelper>(), "Thickness", 32, "qproperty-Thickness: 10", 10},
    {"FadeColor", Maker<Corvel::CorvelFadeOverlayPropertyHelper>(), "Color", kFadeDefault, "qproperty-Color: #102030",
     QBrush(QColor(0x10, 0x20, 0x30))},
    {"RingGrooveThickness", Maker<Corvel::CorvelProgressCircularPropertyHelper>(), "GrooveThickness", 2,
     "qproperty-GrooveThickness: 7", 7},
    {"BarGrooveThickness", Maker<Corvel::CorvelProgressHorizontalPropertyHelper>(), "GrooveThickness", 6,
     "qproperty-GrooveThickness: 3", 3},
    {"RingGrooveFill", Maker<Corvel::CorvelProgressCircularPropertyHelper>(), "GrooveFill", QBrush(),
     "qproperty-GrooveFill: #00ff00", QBrush(QColor(0, 255, 0))},
    {"BarAnimationSpeed", Maker<Corvel::CorvelProgressHorizontalPropertyHelper>(), "AnimationSpeed", 0.95,
     "qproperty-AnimationSpeed: 1.5", 1.5},
    {"RingAnimationRelative", Maker<Corvel::CorvelProgressCircularPropertyHelper>(), "AnimationProgressRelative", 0.4,
     "qproperty-AnimationProgressRelative: 0.25", 0.25},
    {"ComboHoverColor", Maker<Corvel::ComboBoxStyle>(), "HoverColor", QColor(), "qproperty-HoverColor: #aabbcc",
     QColor(0xaa, 0xbb, 0xcc)},
    {"ComboDisabledTextColor", Maker<Corvel::ComboBoxStyle>(), "DisabledTextColor", QColor(),
     "qproperty-DisabledTextColor: #010203", QColor(1, 2, 3)},
    {"ComboItemPadding", Maker<Corvel::ComboBoxStyle>(), "ItemPadding", 0, "qproperty-ItemPadding: 12", 12},
    {"ComboSeparatorItemHeight", Maker<Corvel::ComboBoxStyle>(), "SeparatorItemHeight", 0,
     "qproperty-SeparatorItemHeight: 5", 5},
    {"ComboNoScrollbarRightPadding", Maker<Corvel::ComboBoxStyle>(), "NoScrollbarRightPadding", 0,
     "qproperty-NoScrollbarRightPadding: 9", 9},
    {"ComboCheckIcon", Maker<Corvel::ComboBoxStyle>(), "CheckIcon", QString(), "qproperty-CheckIcon: \"check.png\"",
     QStringLiteral("check.png")},
};

// Test names stay readable in the discovered test list.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Parameterised by Case; the fixture adds nothing.
class PropertyProviderTest : public ::testing::TestWithParam<Case>
{
};

// A rule keyed on the helper's class name, with the selector's "::" spelt "--" as style sheets need.
QString RuleFor(const PropertyProviderBase& helper, const QString& declaration)
{
    // Example: the combo style's class name Corvel::ComboBoxStyle becomes "Corvel--ComboBoxStyle {
    // qproperty-ItemPadding: 12; }".
    return QString::fromLatin1(helper.metaObject()->className()).replace(QLatin1String("::"), QLatin1String("--")) +
           QStringLiteral(" { ") + declaration + QStringLiteral("; }");
}

TEST_P(PropertyProviderTest, TakesTheThemeValueOnlyWhenPrepared)
{
    const Case& c = GetParam();
    const auto helper = c.make();
    EXPECT_TRUE(SameValue(helper->property(c.property), c.fallback)) << "default before any theme";

    // The rule is active from here on but must not reach the helper by itself.
    const StyleSheetScope theme(RuleFor(*helper, c.declaration));
    EXPECT_TRUE(SameValue(helper->property(c.property), c.fallback)) << "a theme alone changes nothing";
    // Prepare is what reads the rule; afterwards the helper must also be hidden.
    helper->Prepare();
    // The streamed message prints the value actually read, so a failure shows it.
    EXPECT_TRUE(SameValue(helper->property(c.property), c.themed)) << helper->property(c.property).toString().toStdString();
    EXPECT_TRUE(helper->isHidden());
}

TEST_P(PropertyProviderTest, KeepsTheDefaultWithoutAMatchingRule)
{
    const Case& c = GetParam();
    const auto helper = c.make();
    // A rule that names only another class, so Prepare has something to apply but nothing that
    // matches the helper.
    const StyleSheetScope theme(QStringLiteral("QLabel { qproperty-indent: 3; }"));
    helper->Prepare();
    EXPECT_TRUE(SameValue(helper->property(c.property), c.fallback));
}

// The generator turns each case name into its test name, so the names must stay unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Helpers, PropertyProviderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ComboBoxStyleTest, MeasuresTheCheckIconWhenPrepared)
{
    const QTemporaryDir folder;
    const QString icon = folder.filePath(QStringLiteral("check.png"));
    // The expected size, 24 x 16, is read from the file itself.
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(icon));

    struct IconCase
    {
        const char* name;
        QString sheet;
        QSize expected;
    };
    // A missing file and no sheet at all both measure 0 x 0.
    const IconCase cases[] = {
        {"image", QStringLiteral("Corvel--ComboBoxStyle { qproperty-CheckIcon: \"%1\"; }").arg(icon), QSize(24, 16)},
        {"no image named", QString(), QSize(0, 0)},
        {"missing file", QStringLiteral("Corvel--ComboBoxStyle { qproperty-CheckIcon: \"%1\"; }").arg(folder.filePath("none.png")),
         QSize(0, 0)},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StyleSheetScope theme(c.sheet);
        Corvel::ComboBoxStyle style;
        // Before Prepare the size is QSize(), -1 x -1 and invalid, which tells an unprepared style
        // from one prepared without an image.
        EXPECT_FALSE(style.checkIconSize().isValid());
        style.Prepare();
        EXPECT_EQ(style.checkIconSize(), c.expected);
    }
}

// Progress helpers are prepared when their owner is named, so a theme can address one by name.
template <class Progress, class Helper>
void ExpectThemedByOwnerName(int fallback)
{
    // The descendant selector matches any widget inside one named loader, so the helper qualifies
    // once its owner carries that name.
    const StyleSheetScope theme(QStringLiteral("#loader * { qproperty-GrooveThickness: 9; }"));
    Progress progress;
    // The template keyword is needed because progress has a dependent type.
    const auto* helper = progress.template findChild<Helper*>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GrooveThickness(), fallback) << "not prepared by the constructor";
    progress.setObjectName(QStringLiteral("other"));
    EXPECT_EQ(helper->GrooveThickness(), fallback) << "the rule names another widget";
    // Naming the owner "loader" is expected to prepare the helper again, picking up 9.
    progress.setObjectName(QStringLiteral("loader"));
    EXPECT_EQ(helper->GrooveThickness(), 9);
}

TEST(ProgressHelperTest, RingTakesTheThemeWhenItsOwnerIsNamed)
{
    // 2 is the ring helper's default groove thickness and 6 the bar's.
    ExpectThemedByOwnerName<Corvel::CorvelProgressCircular, Corvel::CorvelProgressCircularPropertyHelper>(2);
}

TEST(ProgressHelperTest, BarTakesTheThemeWhenItsOwnerIsNamed)
{
    ExpectThemedByOwnerName<Corvel::CorvelProgressHorizontal, Corvel::CorvelProgressHorizontalPropertyHelper>(6);
}

} // namespace
