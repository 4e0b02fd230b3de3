// The test program builds the one application object of the process, as the editor does, with
// a customisation that stays for the whole run, and runs every test inside it.

#include "TestSupport.h"

#include "LifetimeManager.h"
#include "TestSupport/QtTestRun.h"
#include "TestSupport/TemporaryHome.h"

namespace TestSupport {

namespace {
App::Application* s_application = nullptr;
std::shared_ptr<FakeCustomization> s_customization;
} // namespace

App::Application& RunningApplication() { return *s_application; }

FakeCustomization& Customization() { return *s_customization; }

} // namespace TestSupport

int main(int argc, char** argv)
{
    // Nothing of the user's own: home, runtime and temporary folders are the test's.
    const TestSupport::TemporaryHome home;
    home.Enter();
    TestSupport::InitQtTests(&argc, argv);
    int result = 0;
    {
        const auto lifetime = std::make_shared<App::LifetimeManager>();
        App::Application application(TestSupport::ApplicationArgc(), TestSupport::ApplicationArgv(), lifetime,
                                     App::Application::DISABLE_APP_MUTEX);
        QApplication::setStyle(QStringLiteral("Fusion"));
        TestSupport::s_application = &application;
        TestSupport::s_customization = std::make_shared<TestSupport::FakeCustomization>();
        application.SetCustomizationManager(TestSupport::s_customization);
        result = RUN_ALL_TESTS();
        TestSupport::s_application = nullptr;
    }
    TestSupport::s_customization.reset();
    return TestSupport::FinishQtTests(result);
}
