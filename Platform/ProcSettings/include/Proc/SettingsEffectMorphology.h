#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the morphology effect (erosion, dilation and their combinations) that the
// magic wand applies to its selection.
class PROC_SETTINGS_EXPORT SettingsEffectMorphology : public SettingsRecord<SettingsEffectMorphology>
{
public:
    // "EFFECT_MORPHOLOGY".
    static const std::string CLASS_ID;

    // The four parameters in order; the defaults are 0, 1, 0, 2.
    SettingsEffectMorphology(std::int32_t operation = 0, std::int32_t size = 1, std::int32_t shape = 0,
                             std::int32_t iterations = 2);
    SettingsEffectMorphology(const SettingsEffectMorphology&) = default;
    SettingsEffectMorphology& operator=(const SettingsEffectMorphology&) = default;
    ~SettingsEffectMorphology() override;

    // The four parameters in declaration order.
    bool operator==(const SettingsEffectMorphology& other) const;
    bool operator!=(const SettingsEffectMorphology& other) const { return !(*this == other); }

    // No operation, or a zero size, changes nothing.
    bool IsEmpty() const override;

    std::int32_t GetOperation() const { return m_operation; }
    std::int32_t GetSize() const { return m_size; }
    std::int32_t GetShape() const { return m_shape; }
    std::int32_t GetIterations() const { return m_iterations; }

private:
    std::int32_t m_operation;
    std::int32_t m_size;
    std::int32_t m_shape;
    std::int32_t m_iterations;
};

} // namespace Proc
