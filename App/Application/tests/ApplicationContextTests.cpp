/*
 * Tests the generic component context IApplicationContext over two toy interfaces, and the top
 * manager built on it. A Fixture registers two Recorder observers, X and then Y, which append one
 * line per notification to a shared log. It also builds components whose deleters write to the
 * same log, so each test compares a single ordered record of notifications and destructions. The
 * cases fix which Set calls notify and in what order observers hear them. They also cover when a
 * replaced component dies, how a Set made from inside an observer nests, and what a throwing
 * observer leaves stored.
 */
#include "IApplicationContext.h"
#include "ITopManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// IA and IB are unrelated, so the context keeps one independent slot for each; A implements only
// IA.
struct IA
{
    virtual ~IA() = default;
};
struct IB
{
    virtual ~IB() = default;
};
struct A : IA
{
};

using Context = App::IApplicationContext<IA, IB>;

// Records every change as "<observer>:<interface>:<current><-<previous>", with objects named.
struct Recorder : App::TApplicationContextObservers<IA, IB>
{
    // log and names are references to the Fixture's members, so a Recorder must not outlive its
    // Fixture.
    Recorder(std::string name, std::vector<std::string>& log, std::map<const void*, std::string>& names)
        : name(std::move(name)), log(log), names(names)
    {
    }

    // Logs before running the hook, so a hook that calls Set or throws does so after this
    // notification's own line is already in the log.
    void OnComponentChanged(const std::shared_ptr<IA>& current, const std::shared_ptr<IA>& previous) override
    {
        Record("IA", current.get(), previous.get());
        if (onA)
            onA(current, previous);
    }
    // IB changes are only logged; no hook runs for them.
    void OnComponentChanged(const std::shared_ptr<IB>& current, const std::shared_ptr<IB>& previous) override
    {
        Record("IB", current.get(), previous.get());
    }

    void Record(const std::string& interface, const void* current, const void* previous)
    {
        log.push_back(name + ":" + interface + ":" + Name(current) + "<-" + Name(previous));
    }
    // An empty pointer prints "none" and an address registered by Fixture::Make prints its name.
    // Any other address prints "?". A second shared_ptr to an already-named object prints the same
    // name, because only the address is looked up.
    std::string Name(const void* object) const
    {
        const auto found = names.find(object);
        return object == nullptr ? "none" : found != names.end() ? found->second : "?";
    }

    std::string name;
    std::vector<std::string>& log;
    std::map<const void*, std::string>& names;
    // Optional hook called on each IA change after logging; when empty, nothing runs.
    std::function<void(const std::shared_ptr<IA>&, const std::shared_ptr<IA>&)> onA;
};

// A context with observers X and Y, components a, a2 (IA) and b (IB) whose destruction is
// logged as "~<name>".
struct Fixture
{
    // Declared before a, a2 and b, so it exists when Make pushes into it during their
    // initialisation. It is also destroyed after them, so their logging deleters still have a log
    // to write to.
    std::vector<std::string> log;
    std::map<const void*, std::string> names;
    std::shared_ptr<IA> a = Make<A>("a");
    std::shared_ptr<IA> a2 = Make<A>("a2");
    std::shared_ptr<IB> b = Make<IB>("b");
    Recorder x{"X", log, names};
    Recorder y{"Y", log, names};
    // Declared last, so it is destroyed first: before x and y, which it points to, and before the
    // test's own copies of the components.
    std::unique_ptr<Context> context = std::make_unique<Context>();

    // X is registered before Y; the expected logs show observers told in registration order.
    Fixture()
    {
        context->RegisterEventHandler(&x);
        context->RegisterEventHandler(&y);
    }
    // The check skips unregistering when a test has already reset context itself after
    // unregistering both observers.
    ~Fixture()
    {
        if (context) {
            context->UnregisterEventHandler(&x);
            context->UnregisterEventHandler(&y);
        }
    }

    // Each object gets a deleter that logs "~name" before deleting it, and its address is recorded
    // under that name for Recorder::Name. The deleter captures this, so every copy of the pointer
    // must be gone before the Fixture is.
    template <class T>
    std::shared_ptr<T> Make(const std::string& name)
    {
        std::shared_ptr<T> object(new T, [this, name](T* p) {
            log.push_back("~" + name);
            delete p;
        });
        names[object.get()] = name;
        return object;
    }
};

TEST(ApplicationContext, AFreshTopManagerHoldsNothing)
{
    // The object is const, so this also shows that Get works on a const top manager; every
    // interface slot starts empty.
    const App::ITopManager context;
    EXPECT_FALSE(context.Get<App::ICustomizationManager>());
    EXPECT_FALSE(context.Get<App::ILookAndFeelManager>());
    EXPECT_FALSE(context.Get<App::IApplicationSettingsManager>());
    EXPECT_FALSE(context.Get<App::IProductSettingsManager>());
    EXPECT_FALSE(context.Get<App::IMailSettingsManager>());
    EXPECT_FALSE(context.Get<App::IInstallerSettingsManager>());
    EXPECT_FALSE(context.Get<App::ILaunchTypeProcessor>());
    EXPECT_FALSE(context.Get<App::ILinksManager>());
    EXPECT_FALSE(context.Get<ExternalStimulus::IGateway>());
    EXPECT_FALSE(context.Get<App::ILifetimeManager>());
    EXPECT_FALSE(context.Get<App::IInternetConnectionChecker>());
    EXPECT_FALSE(context.Get<App::IUserSettingsManager>());
    EXPECT_FALSE(context.Get<Networking::IHttpClient>());
}

TEST(ApplicationContext, SetTellsOnlyRealChanges)
{
    // fault labels the behaviour the expected log rules out and is shown by SCOPED_TRACE; steps
    // run on a fresh Fixture.
    struct Case {
        const char* fault;
        std::function<void(Fixture&)> steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"same_pointer_again_told",
         [](Fixture& f) {
             f.context->Set(f.a);
             f.context->Set(f.a);
         },
         {"X:IA:a<-none", "Y:IA:a<-none"}},
        {"second_shared_pointer_to_the_same_object_told",
         [](Fixture& f) {
             f.context->Set(f.a);
             // A second, non-owning shared_ptr to the same object counts as no change: only the
             // first Set is heard.
             f.context->Set(std::shared_ptr<IA>(f.a.get(), [](IA*) {}));
         },
         {"X:IA:a<-none", "Y:IA:a<-none"}},
        {"empty_pointer_while_absent_told",
         [](Fixture& f) {
             // Clearing a slot that is already empty notifies nothing.
             f.context->Set(std::shared_ptr<IA>());
             f.context->Set(f.a);
         },
         {"X:IA:a<-none", "Y:IA:a<-none"}},
        {"empty_pointer_over_a_component_not_told_or_told_twice",
         [](Fixture& f) {
             f.context->Set(f.a);
             f.context->Set(std::shared_ptr<IA>());
             // The first clear is heard once as none<-a; the second, with the slot already empty,
             // is not heard.
             f.context->Set(std::shared_ptr<IA>());
         },
         {"X:IA:a<-none", "Y:IA:a<-none", "X:IA:none<-a", "Y:IA:none<-a"}},
    };
    // Each case builds its own Fixture, so the logs and the registrations of different cases never
    // mix.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Fixture f;
        c.steps(f);
        EXPECT_EQ(c.expected, f.log);
    }
}

TEST(ApplicationContext, ADerivedPointerIsNotItsInterface)
{
    Context context;
    const auto derived = std::make_shared<A>();
    // A shared_ptr<A> stored through Set<IA> comes back unchanged from Get<IA>, and the IB slot
    // stays empty.
    context.Set<IA>(derived);
    EXPECT_EQ(derived, context.Get<IA>());
    EXPECT_FALSE(context.Get<IB>());
}

TEST(ApplicationContext, ReplacementMovesToTheEndAndThePreviousLivesThroughThePass)
{
    Fixture f;
    IA* const first = f.a.get();
    // For every IA change after the first, the hook checks that Get already returns the new
    // component while the observers are being told.
    f.x.onA = [&f, first](const std::shared_ptr<IA>& current, const std::shared_ptr<IA>&) {
        if (current.get() != first) {
            EXPECT_EQ(current, f.context->Get<IA>()) << "stored before the observers are told";
        }
    };
    f.context->Set(f.a);
    f.context->Set(f.b);
    // From here the context holds the only owner of a.
    f.a.reset();
    // The expected log shows "~a" after both observers heard a2<-a but before Set returned. So the
    // context keeps the replaced component alive through the notification pass and releases it at
    // the end of that pass.
    f.context->Set(f.a2);
    f.log.push_back("set returned");
    f.a2.reset();
    f.b.reset();
    f.context->UnregisterEventHandler(&f.x);
    f.context->UnregisterEventHandler(&f.y);
    // Destroying the context logs "~b" before "~a2" even though IA was set first: the replaced
    // slot has moved behind IB in the context's storage order.
    f.context.reset();

    EXPECT_EQ((std::vector<std::string>{"X:IA:a<-none", "Y:IA:a<-none", "X:IB:b<-none", "Y:IB:b<-none",
                                        "X:IA:a2<-a", "Y:IA:a2<-a", "~a", "set returned", "~b", "~a2"}),
              f.log);
}

TEST(ApplicationContext, ASetFromAnObserverRunsItsPassInsideTheOuterOne)
{
    Fixture f;
    const std::shared_ptr<IA> x = f.Make<A>("x");
    // X sets x from inside its first notification (current is a), so a second pass starts while
    // the first is still running.
    f.x.onA = [&f, &x](const std::shared_ptr<IA>& current, const std::shared_ptr<IA>&) {
        if (current == f.a)
            f.context->Set(x);
    };
    f.context->Set(f.a);

    // The inner pass runs to completion, with X and then Y told x<-a, before Y hears a<-none from
    // the outer pass. Y therefore sees the two changes in reverse order, while the stored value
    // ends as x.
    EXPECT_EQ((std::vector<std::string>{"X:IA:a<-none", "X:IA:x<-a", "Y:IA:x<-a", "Y:IA:a<-none"}), f.log);
    EXPECT_EQ(x, f.context->Get<IA>());
}

TEST(ApplicationContext, AThrowingObserverLeavesTheNewComponentStored)
{
    Fixture f;
    // X throws on its IA notification; X is registered first, so Y never hears of a.
    f.x.onA = [](const std::shared_ptr<IA>&, const std::shared_ptr<IA>&) { throw std::runtime_error("observer failed"); };
    EXPECT_THROW(f.context->Set(f.a), std::runtime_error);
    // The exception comes after the new component was stored, so a stays in the context.
    EXPECT_EQ(f.a, f.context->Get<IA>());
    EXPECT_EQ((std::vector<std::string>{"X:IA:a<-none"}), f.log);

    // With the hook cleared, both observers hear later changes again: the throw left X and Y
    // registered.
    f.x.onA = nullptr;
    f.context->Set(f.b);
    EXPECT_EQ((std::vector<std::string>{"X:IA:a<-none", "X:IB:b<-none", "Y:IB:b<-none"}), f.log);
}

} // namespace
