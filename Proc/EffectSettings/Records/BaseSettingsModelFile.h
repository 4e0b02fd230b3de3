#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Base of the neural-effect records: which model file the effect runs. No effect class
// saves the model file; it is set by the engine.
class EFFECT_SETTINGS_EXPORT BaseSettingsModelFile : public SettingsRecord<BaseSettingsModelFile>
{
public:
    inline static const std::string CLASS_ID = "BASE_MODELFILE";

    BaseSettingsModelFile() = default;
    BaseSettingsModelFile(const BaseSettingsModelFile&) = default;
    BaseSettingsModelFile& operator=(const BaseSettingsModelFile&) = default;
    ~BaseSettingsModelFile() override;

    bool operator==(const BaseSettingsModelFile& other) const { return m_modelFileId == other.m_modelFileId; }
    bool operator!=(const BaseSettingsModelFile& other) const { return !(*this == other); }

    // A neural effect always has work to do.
    bool IsEmpty() const override { return false; }

    std::int32_t GetModelFileId() const { return m_modelFileId; }
    void SetModelFileId(std::int32_t modelFileId) { m_modelFileId = modelFileId; }

private:
    friend struct PhotoCore::FieldTable<BaseSettingsModelFile>;

    std::int32_t m_modelFileId = 0;
};

} // namespace Proc
