#pragma once

#include "CoreSettingsGlobal.h"
#include "Interfaces/ISettingsPainter.h"

#include <memory>

namespace PhotoCore {

// The members every registered painter class X over Base repeats: its factories and its
// clone. X declares CLASS_ID and defines GetClassId out of line (so that its type info
// lives in this library).
template <class X, class Base>
class CORE_SETTINGS_EXPORT RegisteredPainter : public Base
{
public:
    // A new default X.
    static std::shared_ptr<X> Create() { return std::make_shared<X>(); }
    // The same, as the interface: the creation function that the painter registry keeps.
    static std::shared_ptr<ISettingsPainter> CreateBase() { return Create(); }

    // A new X copied from this one, every field included.
    std::shared_ptr<ISettingsPainter> Clone() const override
    {
        return std::make_shared<X>(static_cast<const X&>(*this));
    }
};

} // namespace PhotoCore
