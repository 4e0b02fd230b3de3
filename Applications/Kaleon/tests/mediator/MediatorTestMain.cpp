// The mediator's tests run inside the editor's own application object, on the offscreen
// platform, with a profile of their own.

#include "KaleonApplication.h"
#include "TestSupport/QtTestRun.h"
#include "TestSupport/TemporaryHome.h"

int main(int argc, char** argv)
{
    const TestSupport::TemporaryHome profile;
    profile.Enter();
    // The application object starts glog itself.
    TestSupport::InitQtTests(&argc, argv, {/*startLogging=*/false});
    int result = 0;
    {
        Kaleon::Application application(TestSupport::ApplicationArgc(), TestSupport::ApplicationArgv());
        result = RUN_ALL_TESTS();
    }
    return result;
}
