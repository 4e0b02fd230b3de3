// A program on the configurable layers that starts as the editor will: it configures itself,
// starts its lifetime manager (the editor's main window does that when first shown) and runs
// the event loop until something asks it to quit.

#include "ProbeApplication.h"

#include "ILifetimeManager.h"

int main(int argc, char** argv)
{
    TestSupport::ProbeApplication application(argc, argv);
    application.Get<App::ILifetimeManager>()->start();
    return application.exec();
}
