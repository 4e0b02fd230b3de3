#pragma once

// A test-only effect class built in a library of its own, as the core-settings library
// builds its classes: it exercises the engine's effect-pointer kinds and type identity
// across shared libraries.

#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "IEffectSettings.h"
#include "Proc/Settings.h"

#include <memory>
#include <string>
#include <vector>

#define NEST_EFFECT_EXPORT __attribute__((visibility("default")))

class NEST_EFFECT_EXPORT NestRecord : public Proc::SettingsRecord<NestRecord>
{
public:
    inline static const std::string CLASS_ID = "TestNest";

    NestRecord() = default;
    NestRecord(const NestRecord&) = default;
    NestRecord& operator=(const NestRecord&) = default;
    ~NestRecord() override;

    bool operator==(const NestRecord& other) const;

    std::shared_ptr<const PhotoCore::IEffectSettings> m_inner;
    std::vector<std::shared_ptr<const PhotoCore::IEffectSettings>> m_effects;
    std::int32_t m_level = 0;
};

template <>
struct PhotoCore::FieldTable<NestRecord>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(NestRecord, m_inner),
                                                     KALEON_FIELD(NestRecord, m_effects),
                                                     KALEON_FIELD(NestRecord, m_level));
};

class NEST_EFFECT_EXPORT NestSettings
    : public PhotoCore::EffectSettingsOneInputReflection<NestRecord, NestSettings>
{
public:
    explicit NestSettings(const NestRecord& record = NestRecord());
    NestSettings(const NestSettings& other);
    NestSettings& operator=(const NestSettings& other);
    ~NestSettings() override;
};

// Registers NestSettings with the effect factory under NestRecord::CLASS_ID, once.
NEST_EFFECT_EXPORT void RegisterNestEffect();
