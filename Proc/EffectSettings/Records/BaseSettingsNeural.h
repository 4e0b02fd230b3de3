#pragma once

#include "BaseSettingsModelFile.h"
#include "EffectSettingsGlobal.h"
#include "FieldTable.h"

#include <cstdint>
#include <string>

namespace Proc {

// The options every neural effect shares beside its model file: four flags and a value
// whose meaning belongs to the neural engine. No effect class saves them.
class EFFECT_SETTINGS_EXPORT BaseSettingsNeural : public SettingsRecord<BaseSettingsNeural, BaseSettingsModelFile>
{
public:
    inline static const std::string CLASS_ID = "BASE_NEURAL";

    BaseSettingsNeural() = default;
    BaseSettingsNeural(const BaseSettingsNeural&) = default;
    BaseSettingsNeural& operator=(const BaseSettingsNeural&) = default;
    ~BaseSettingsNeural() override;

    // The model file, the four flags and the value.
    bool operator==(const BaseSettingsNeural& other) const
    {
        return BaseSettingsModelFile::operator==(other) && m_neuralFlag1 == other.m_neuralFlag1
            && m_neuralFlag2 == other.m_neuralFlag2 && m_neuralFlag3 == other.m_neuralFlag3
            && m_neuralFlag4 == other.m_neuralFlag4 && m_neuralValue == other.m_neuralValue;
    }
    bool operator!=(const BaseSettingsNeural& other) const { return !(*this == other); }

    bool GetNeuralFlag1() const { return m_neuralFlag1; }
    void SetNeuralFlag1(bool flag) { m_neuralFlag1 = flag; }
    bool GetNeuralFlag2() const { return m_neuralFlag2; }
    void SetNeuralFlag2(bool flag) { m_neuralFlag2 = flag; }
    bool GetNeuralFlag3() const { return m_neuralFlag3; }
    void SetNeuralFlag3(bool flag) { m_neuralFlag3 = flag; }
    bool GetNeuralFlag4() const { return m_neuralFlag4; }
    void SetNeuralFlag4(bool flag) { m_neuralFlag4 = flag; }
    std::int32_t GetNeuralValue() const { return m_neuralValue; }
    void SetNeuralValue(std::int32_t value) { m_neuralValue = value; }

private:
    friend struct PhotoCore::FieldTable<BaseSettingsNeural>;

    bool m_neuralFlag1 = true;
    bool m_neuralFlag2 = true;
    bool m_neuralFlag3 = true;
    bool m_neuralFlag4 = false;
    std::int32_t m_neuralValue = 0;
};

} // namespace Proc
