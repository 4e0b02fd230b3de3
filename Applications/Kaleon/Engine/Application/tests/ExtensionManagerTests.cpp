// The extension manager over a bare context, with spy extensions that note when they are made
// and started.

#include "ExtensionManager.h"

#include "LifetimeManager.h"

#include "App/ICustomizationManager.h"
#include "ExternalStimulus/Gateway.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by every spy in the order calls happen; the fixture clears it before each test.
std::vector<std::string> s_log;

// Made from the components Is; notes "made <Name>" and "start <Name>".
template <const char* Name, class... Is>
struct Spy
{
    // The pack expansion keeps one pointer for each component the creator hands over, in the order
    // of Is.
    explicit Spy(const std::shared_ptr<Is>&... components) : components(components...)
    {
        s_log.push_back(std::string("made ") + Name);
    }
    void onStart() { s_log.push_back(std::string("start ") + Name); }

    std::tuple<std::shared_ptr<Is>...> components;
};

// A pointer template argument needs an object with static storage, so each name is a
// namespace-scope array rather than a string literal.
constexpr char kLook[] = "look";
constexpr char kGate[] = "gate";
constexpr char kBoth[] = "both";
constexpr char kLinks[] = "links";

using LookSpy = Spy<kLook, App::ILookAndFeelManager>;
using GateSpy = Spy<kGate, ExternalStimulus::IGateway>;
using BothSpy = Spy<kBoth, App::ICustomizationManager, App::ILookAndFeelManager>;
// Its component never arrives in these tests.
using LinksSpy = Spy<kLinks, App::ILinksManager>;

using Manager = App::ExtensionManager<
    App::Helpers::Creator<LookSpy, App::ILookAndFeelManager>, App::Helpers::Creator<GateSpy, ExternalStimulus::IGateway>,
    App::Helpers::Creator<LinksSpy, App::ILinksManager>,
    App::Helpers::Creator<BothSpy, App::ICustomizationManager, App::ILookAndFeelManager>>;

class ExtensionManagerTest : public ::testing::Test
{
protected:
    // The lifetime manager is in the context before any manager is built, because
    // lifetime->start() in the tests below is what starts the extensions.
    ExtensionManagerTest()
    {
        s_log.clear();
        context.Set<App::ILifetimeManager>(lifetime);
    }

    std::shared_ptr<App::ICustomizationManager> Customization() const
    {
        // Returns a new object on every call, so each Set hands the context a different pointer
        // and counts as a change.
        return std::make_shared<TestSupport::FakeCustomization>("Kaleon", "Tarsel", "", Core::Version{1, 0, 0});
    }

    App::ITopManager context;
    std::shared_ptr<App::LifetimeManager> lifetime = std::make_shared<App::LifetimeManager>();
};

// The gateway is present before construction, so GateSpy is made in the constructor. BothSpy
// appears only after its second component arrives, and it is logged after LookSpy, which needed
// just that one.
TEST_F(ExtensionManagerTest, TakesTheGatewayAtConstructionAndTheRestAsItArrives)
{
    context.Set<ExternalStimulus::IGateway>(std::make_shared<ExternalStimulus::Gateway>());
    Manager manager(&context);
    EXPECT_EQ((std::vector<std::string>{"made gate"}), s_log);

    context.Set<App::ICustomizationManager>(Customization());
    // Index 3 is BothSpy, following the order of the creators in Manager.
    EXPECT_EQ(nullptr, manager.extension<3>()) << "made only once its last component is there";
    context.Set<App::ILookAndFeelManager>(std::make_shared<TestSupport::FakeLookAndFeel>());
    EXPECT_EQ((std::vector<std::string>{"made gate", "made look", "made both"}), s_log);
    EXPECT_EQ(context.Get<App::ILookAndFeelManager>(), std::get<1>(manager.extension<3>()->components));
}

// Replacing the customization remakes only BothSpy. Replacing the look-and-feel remakes LookSpy
// and BothSpy, and the gateway's spy keeps the same pointer throughout.
TEST_F(ExtensionManagerTest, AReplacedComponentRemakesOnlyTheExtensionsBuiltFromIt)
{
    Manager manager(&context);
    context.Set<ExternalStimulus::IGateway>(std::make_shared<ExternalStimulus::Gateway>());
    context.Set<App::ICustomizationManager>(Customization());
    context.Set<App::ILookAndFeelManager>(std::make_shared<TestSupport::FakeLookAndFeel>());
    const auto look = manager.extension<0>();
    const auto gate = manager.extension<1>();
    const auto both = manager.extension<3>();
    s_log.clear();

    context.Set<App::ICustomizationManager>(Customization());
    EXPECT_EQ((std::vector<std::string>{"made both"}), s_log);
    EXPECT_EQ(look, manager.extension<0>());
    EXPECT_EQ(gate, manager.extension<1>());
    EXPECT_NE(both, manager.extension<3>());

    s_log.clear();
    context.Set<App::ILookAndFeelManager>(std::make_shared<TestSupport::FakeLookAndFeel>());
    EXPECT_EQ((std::vector<std::string>{"made look", "made both"}), s_log);
    EXPECT_EQ(gate, manager.extension<1>());
}

TEST_F(ExtensionManagerTest, TheComponentAlreadyHeldMakesNothing)
{
    Manager manager(&context);
    const std::shared_ptr<App::ILookAndFeelManager> lookAndFeel = std::make_shared<TestSupport::FakeLookAndFeel>();
    context.Set<App::ILookAndFeelManager>(lookAndFeel);
    s_log.clear();
    // The context itself skips an equal pointer: tell the manager directly.
    manager.OnComponentChanged(lookAndFeel, lookAndFeel);
    EXPECT_TRUE(s_log.empty());
}

TEST_F(ExtensionManagerTest, AnEmptiedComponentKeepsTheExtensionUntilANewOneArrives)
{
    Manager manager(&context);
    context.Set<App::ILookAndFeelManager>(std::make_shared<TestSupport::FakeLookAndFeel>());
    const auto look = manager.extension<0>();
    // Setting null keeps the extension already made; only a non-null replacement remakes it.
    context.Set<App::ILookAndFeelManager>(nullptr);
    EXPECT_EQ(look, manager.extension<0>());
    context.Set<App::ILookAndFeelManager>(std::make_shared<TestSupport::FakeLookAndFeel>());
    EXPECT_NE(look, manager.extension<0>());
}

// The components arrive as customization, look-and-feel and gateway, yet start runs in creator
// order. LinksSpy was never made, so it is skipped without breaking the order.
TEST_F(ExtensionManagerTest, StartsInTheCreatorsOrderWhateverTheArrivalAndSkipsMissingOnes)
{
    Manager manager(&context);
    context.Set<App::ICustomizationManager>(Customization());
    context.Set<App::ILookAndFeelManager>(std::make_shared<TestSupport::FakeLookAndFeel>());
    context.Set<ExternalStimulus::IGateway>(std::make_shared<ExternalStimulus::Gateway>());
    s_log.clear();

    lifetime->start();
    EXPECT_EQ((std::vector<std::string>{"start look", "start gate", "start both"}), s_log);
}

// After the manager is destroyed, neither a changed component nor the lifetime's start reaches any
// spy.
TEST_F(ExtensionManagerTest, DestructionLeavesContextAndLifetimeManager)
{
    {
        Manager manager(&context);
        context.Set<App::ILookAndFeelManager>(std::make_shared<TestSupport::FakeLookAndFeel>());
    }
    s_log.clear();
    context.Set<App::ILookAndFeelManager>(std::make_shared<TestSupport::FakeLookAndFeel>());
    lifetime->start();
    EXPECT_TRUE(s_log.empty());
}

} // namespace
