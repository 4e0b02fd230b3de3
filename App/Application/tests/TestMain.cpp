// The test program builds the one application object of the process, as the executable does,
// and runs every test inside it.

#include "TestSupport.h"

#include "TestSupport/QtTestRun.h"
#include "TestSupport/TemporaryHome.h"

namespace TestSupport {

namespace {
std::shared_ptr<App::LifetimeManager> s_lifetime;
}

std::shared_ptr<App::LifetimeManager> OriginalLifetime() { return s_lifetime; }

} // namespace TestSupport

int main(int argc, char** argv)
{
    // Named mutexes of this process (and of the probes it starts) live in a runtime folder of its own.
    const TestSupport::TemporaryHome home;
    home.Enter();
    TestSupport::InitQtTests(&argc, argv);
    TestSupport::s_lifetime = std::make_shared<App::LifetimeManager>();
    int result = 0;
    {
        App::Application application(TestSupport::ApplicationArgc(), TestSupport::ApplicationArgv(),
                                     TestSupport::s_lifetime, App::Application::DISABLE_APP_MUTEX);
        result = RUN_ALL_TESTS();
    }
    TestSupport::s_lifetime.reset();
    return TestSupport::FinishQtTests(result);
}
