// The main of the Qt test programs that need nothing but the application object: the tests run
// on the offscreen platform, in a home folder of their own.

#include "TestSupport/QtTestRun.h"
#include "TestSupport/TemporaryHome.h"

#ifdef KALEON_TEST_CORE_APPLICATION
using TestApplication = QCoreApplication;
#else
using TestApplication = QApplication;
#endif

int main(int argc, char** argv)
{
    const TestSupport::TemporaryHome home;
    home.Enter();
    return TestSupport::RunQtTests<TestApplication>(argc, argv);
}
