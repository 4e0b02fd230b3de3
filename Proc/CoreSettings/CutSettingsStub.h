#pragma once

#include "CoreSettingsGlobal.h"
#include "Proc/Settings.h"

#include <string>

namespace PhotoCore {

// The parameter record of the cut settings: no fields, every two stubs are equal.
// IsEqualTo throws std::bad_cast for a record of another type.
class CORE_SETTINGS_EXPORT CutSettingsStub : public Proc::SettingsRecord<CutSettingsStub>
{
public:
    // Also the id under which the cut settings are registered with the effect factory.
    inline static const std::string CLASS_ID{"effectSettingsCutStub"};

    CutSettingsStub() = default;
    CutSettingsStub(const CutSettingsStub&) = default;
    CutSettingsStub& operator=(const CutSettingsStub&) = default;
    ~CutSettingsStub() override;

    bool operator==(const CutSettingsStub&) const { return true; }
    bool operator!=(const CutSettingsStub& other) const { return !(*this == other); }
};

} // namespace PhotoCore
