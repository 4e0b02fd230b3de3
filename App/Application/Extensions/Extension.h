#pragma once

#include "Extensions/IExtension.h"

namespace App {

// The base of every extension. The interface is a virtual base, so an extension with further
// bases still has exactly one IExtension.
class APPLICATION_EXPORT Extension : public virtual IExtension
{
public:
    ~Extension() override;
    // Does nothing.
    void onStart() override;
};

} // namespace App
