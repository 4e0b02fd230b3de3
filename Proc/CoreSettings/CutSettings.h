#pragma once

#include "CoreSettingsGlobal.h"
#include "CutSettingsStub.h"
#include "EffectSettingsImpl.h"
#include "IMaskContours.h"

#include <memory>

namespace PhotoCore {

// The cut effect: a one-input effect over an empty record that carries mask contours in
// memory only. The contours are never written or compared; copies and clones share them,
// and an object loaded from a tree or made by the effect factory has none. The class is
// registered with the effect factory under CutSettingsStub::CLASS_ID when the library loads.
class CORE_SETTINGS_EXPORT CutSettings : public EffectSettingsOneInput<CutSettingsStub, CutSettings>
{
public:
    explicit CutSettings(const std::shared_ptr<const IMaskContours>& contours = nullptr);
    explicit CutSettings(const CutSettingsStub& stub);
    CutSettings(const CutSettings& other);
    CutSettings& operator=(const CutSettings& other);
    // As a copy, but the source is left without contours.
    CutSettings(CutSettings&& other);
    CutSettings& operator=(CutSettings&& other);
    ~CutSettings() override;

    static std::shared_ptr<CutSettings> Create(const std::shared_ptr<const IMaskContours>& contours);
    using EffectSettingsOneInput<CutSettingsStub, CutSettings>::Create;
    // A new object without contours; the effect factory's creation function.
    static std::shared_ptr<IEffectSettings> CreateBase();

    // Throws std::logic_error for an object without contours.
    const IMaskContours& GetMaskContours() const;

    using EffectSettingsOneInput<CutSettingsStub, CutSettings>::operator==;
    // Two cut settings are always equal, whatever their contours, names and helpers.
    bool operator==(const CutSettings& other) const override;

private:
    std::shared_ptr<const IMaskContours> m_contours;
};

} // namespace PhotoCore
