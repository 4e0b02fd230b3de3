/*
 * Implements the wrapper that pairs an input kind with a Proc::Settings record held through a
 * shared pointer. Copies share that pointer and moves hand it over, so a moved-from wrapper, like
 * one made by CreateBase, has no record, and its record accessors then throw through
 * ThrowNoRecord. Add ignores its argument and both equality operators answer false without looking
 * at either side.
 */
#include "EffectSettingsSimple.h"

#include "Proc/Settings.h"

#include <stdexcept>

namespace PhotoCore {

namespace {

// Both record accessors call this, so an empty pointer is reported instead of dereferenced.
[[noreturn]] void ThrowNoRecord()
{
    throw std::logic_error("EffectSettingsSimple holds no record");
}

} // namespace

EffectSettingsSimple::EffectSettingsSimple(InputType inputType, std::shared_ptr<Proc::Settings> settings)
    : m_inputType(inputType)
    , m_settings(std::move(settings))
{
}

EffectSettingsSimple::EffectSettingsSimple(const EffectSettingsSimple& other) = default;

// The base constructor moves only the EffectSettings part, so other's input type and record are
// still intact when they are read next; the source keeps its input type.
EffectSettingsSimple::EffectSettingsSimple(EffectSettingsSimple&& other)
    : EffectSettings(std::move(other))
    , m_inputType(other.m_inputType)
    , m_settings(std::move(other.m_settings))
{
}

EffectSettingsSimple& EffectSettingsSimple::operator=(const EffectSettingsSimple& other) = default;

EffectSettingsSimple& EffectSettingsSimple::operator=(EffectSettingsSimple&& other)
{
    // A self-move leaves the wrapper as it was.
    if (this != &other) {
        EffectSettings::operator=(std::move(other));
        m_inputType = other.m_inputType;
        m_settings = std::move(other.m_settings);
    }
    return *this;
}

EffectSettingsSimple::~EffectSettingsSimple() = default;

std::shared_ptr<EffectSettingsSimple> EffectSettingsSimple::Create(const std::shared_ptr<Proc::Settings>& settings)
{
    // Example: Create(record) gives a one-input wrapper that shares record with the caller.
    return Create(OneInput, settings);
}

std::shared_ptr<EffectSettingsSimple> EffectSettingsSimple::Create(InputType inputType,
                                                                   const std::shared_ptr<Proc::Settings>& settings)
{
    return std::make_shared<EffectSettingsSimple>(inputType, settings);
}

std::shared_ptr<IEffectSettings> EffectSettingsSimple::CreateBase()
{
    return std::make_shared<EffectSettingsSimple>();
}

const std::string& EffectSettingsSimple::GetClassId() const
{
    return CLASS_ID;
}

std::shared_ptr<IEffectSettings> EffectSettingsSimple::Clone() const
{
    // The copy shares m_settings with this wrapper, so a change made through GetEffectSettingsRef
    // on either shows in both.
    return std::shared_ptr<IEffectSettings>(new EffectSettingsSimple(*this));
}

IEffectSettings::InputType EffectSettingsSimple::GetInputType() const
{
    return m_inputType;
}

void EffectSettingsSimple::SetInputType(InputType inputType)
{
    m_inputType = inputType;
}

void EffectSettingsSimple::SetImplName(const std::string& implName)
{
    // Assigning the member to itself is skipped when the caller passes this wrapper's own name.
    if (&implName != &m_implName)
        m_implName = implName;
}

const Proc::Settings& EffectSettingsSimple::GetEffectSettings() const
{
    if (!m_settings)
        ThrowNoRecord();
    return *m_settings;
}

Proc::Settings& EffectSettingsSimple::GetEffectSettingsRef()
{
    if (!m_settings)
        ThrowNoRecord();
    return *m_settings;
}

void EffectSettingsSimple::SetEffectSettings(const Proc::Settings& settings)
{
    // m_settings takes ownership of the raw pointer that Clone returns.
    m_settings.reset(settings.Clone());
}

void EffectSettingsSimple::Add(const IEffectSettings&)
{
}

bool EffectSettingsSimple::operator==(const IEffectSettings&) const
{
    return false;
}

bool EffectSettingsSimple::operator==(const EffectSettingsSimple&) const
{
    return false;
}

} // namespace PhotoCore
