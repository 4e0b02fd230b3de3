#pragma once

#include "EffectSettings.h"
#include "EffectSettingsGlobal.h"

#include <memory>
#include <string>

namespace PhotoCore {

// Wraps any record, shared through a pointer, with an input kind. The record is neither
// saved nor loaded, and a wrapper is never equal to anything, itself included.
class EFFECT_SETTINGS_EXPORT EffectSettingsSimple : public EffectSettings
{
public:
    inline static const std::string CLASS_ID = "effectSettingsSimple";

    explicit EffectSettingsSimple(InputType inputType = OneInput, std::shared_ptr<Proc::Settings> settings = {});
    // Copies share the record.
    EffectSettingsSimple(const EffectSettingsSimple& other);
    // Takes over the record; the source is left without one.
    EffectSettingsSimple(EffectSettingsSimple&& other);
    EffectSettingsSimple& operator=(const EffectSettingsSimple& other);
    EffectSettingsSimple& operator=(EffectSettingsSimple&& other);
    ~EffectSettingsSimple() override;

    static std::shared_ptr<EffectSettingsSimple> Create(const std::shared_ptr<Proc::Settings>& settings);
    static std::shared_ptr<EffectSettingsSimple> Create(InputType inputType,
                                                        const std::shared_ptr<Proc::Settings>& settings);
    // No record: what the factory registry makes for "effectSettingsSimple".
    static std::shared_ptr<IEffectSettings> CreateBase();

    const std::string& GetClassId() const override;
    std::shared_ptr<IEffectSettings> Clone() const override;

    InputType GetInputType() const override;
    void SetInputType(InputType inputType);
    void SetImplName(const std::string& implName);

    // Throw std::logic_error("EffectSettingsSimple holds no record") without a record.
    const Proc::Settings& GetEffectSettings() const override;
    Proc::Settings& GetEffectSettingsRef() override;
    // The wrapper takes a clone of settings as its record; copies that shared the old record
    // keep it.
    void SetEffectSettings(const Proc::Settings& settings) override;

    void Add(const IEffectSettings& other) override;
    bool operator==(const IEffectSettings& other) const override;
    virtual bool operator==(const EffectSettingsSimple& other) const;

private:
    InputType m_inputType;
    std::shared_ptr<Proc::Settings> m_settings;
};

} // namespace PhotoCore
