/*
 * Implements the blend initializer record: its constructor, chained setters, field-table
 * serialisation and comparison. It also supplies the provider's default answer and the out-of-line
 * destructors of the provider and setter interfaces.
 */
#include "Interfaces/IBlender.h"
#include "Interfaces/IBlenderSettingsProvider.h"
#include "Interfaces/IBlenderSettingsSetter.h"

namespace PhotoCore::Blender {

IBlender::Initializer::Initializer(MaskType type, const Proc::Color& color, bool honestAlpha)
    : m_type(type)
    , m_color(color)
    , m_honestAlpha(honestAlpha)
{
}

IBlender::Initializer::~Initializer() = default;

// Each setter returns *this so that calls chain. For example, Initializer(MaskFrame,
// c).SetOpacity(128).SetRangeMax(200) leaves m_rangeMin at 0.
IBlender::Initializer& IBlender::Initializer::SetOpacity(std::uint8_t opacity)
{
    m_opacity = opacity;
    return *this;
}

IBlender::Initializer& IBlender::Initializer::SetRangeMin(std::uint8_t rangeMin)
{
    m_rangeMin = rangeMin;
    return *this;
}

IBlender::Initializer& IBlender::Initializer::SetRangeMax(std::uint8_t rangeMax)
{
    m_rangeMax = rangeMax;
    return *this;
}

IBlender::Initializer& IBlender::Initializer::SetHonestAlpha(bool honestAlpha)
{
    m_honestAlpha = honestAlpha;
    return *this;
}

bool IBlender::Initializer::operator==(const Initializer& other) const
{
    // Viewing both sides as ISerializable selects the inherited overload instead of recursing into
    // this one.
    const PhotoUtil::ISerializable& self = *this;
    if (!(self == static_cast<const PhotoUtil::ISerializable&>(other)))
        return false;
    return m_type == other.m_type && m_color == other.m_color && m_opacity == other.m_opacity
           && m_rangeMin == other.m_rangeMin && m_rangeMax == other.m_rangeMax && m_honestAlpha == other.m_honestAlpha;
}

void IBlender::Initializer::Serialize(PropertyTree& tree) const
{
    WriteFields(*this, tree, WriteOptions{true, true});
}

void IBlender::Initializer::Deserialize(const PropertyTree& tree)
{
    ReadFields(*this, tree.getMap(), ReadOptions{true});
}

IBlenderSettingsProvider::~IBlenderSettingsProvider() = default;

const IBlender::Initializer& IBlenderSettingsProvider::GetBlenderInitializer() const
{
    // Built once, on the first call, and returned by reference. Every provider that does not
    // override this therefore shares the same object, and callers must not expect a copy of their
    // own.
    static const IBlender::Initializer shared(IBlender::Initializer::MaskFrame, Proc::Color(0x1F, 0x84, 0xCC, 0x78));
    return shared;
}

IBlenderSettingsSetter::~IBlenderSettingsSetter() = default;

} // namespace PhotoCore::Blender
