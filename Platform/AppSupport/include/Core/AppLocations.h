#pragma once

#include "AppSupportExport.h"

#include "ioPath.h"

namespace Core {

// The folder that holds the running program.
APP_SUPPORT_EXPORT ioPath ProgramFolder();
// file itself when absolute, else file inside ProgramFolder(): never the working folder, so that
// a file dropped there cannot stand in for one of the program's.
APP_SUPPORT_EXPORT ioPath InProgramFolder(const ioPath& file);

// Where the program's installed files are.
class APP_SUPPORT_EXPORT AppLocations
{
public:
    static const AppLocations* GetLocations();
    // Replaces the application root (tests); an empty path restores the search.
    static void SetAppRoot(const ioPath& root);

    virtual ~AppLocations();
    // The folder that holds "resources": the program's folder when it has one, else
    // "../share/kaleon" beside it when that has one, else the program's folder.
    virtual ioPath GetAppRoot() const;
};

} // namespace Core
