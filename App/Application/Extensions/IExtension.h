#pragma once

#include "ApplicationExport.h"

namespace App {

// A small object that does one job once the application has started: the extension manager
// builds it from components of the context and calls onStart when the lifetime manager starts.
// Extensions are cheap to build, and destroying one before onStart leaves nothing behind.
class APPLICATION_EXPORT IExtension
{
public:
    virtual ~IExtension();
    // On the GUI thread; a second call repeats the job.
    virtual void onStart() = 0;
};

} // namespace App
