/*
 * Defines the resize wrapper's key names and its saving, loading, implementation name and
 * equality. Serialize first copies the record's frame or scale factor into the mutable caches,
 * then writes the base entries and the cached fields. Deserialize reads both back, then hands the
 * frame or factor to the record according to the size mode the record already holds.
 */
#include "ResizeSettings.h"

#include "Proc/ImplNames.h"
#include "RecordTolerance_p.h"
#include "Tarsel/Exception.h"

namespace PhotoCore {

const std::string ResizeSettings::FRAME_SIZE_MODE = "frameSize";
const std::string ResizeSettings::METHOD = "resizeMethod";
const std::string ResizeSettings::MODE = "resizeMode";
const std::string ResizeSettings::SCALE_FACTOR = "scaleFactor";
const std::string ResizeSettings::UOM = "UOM";

ResizeSettings::ResizeSettings(const Proc::SettingsResizer& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ResizeSettings::ResizeSettings(const ResizeSettings& other) = default;
ResizeSettings::ResizeSettings(ResizeSettings&& other) = default;
ResizeSettings& ResizeSettings::operator=(const ResizeSettings& other) = default;
ResizeSettings& ResizeSettings::operator=(ResizeSettings&& other) = default;
ResizeSettings::~ResizeSettings() = default;

void ResizeSettings::Serialize(PropertyTree& tree) const
{
    const Proc::SettingsResizer& resizer = GetTypedSettings();
    // Only the cache that matches the size mode is refreshed; the other keeps whatever it last
    // held and is saved as such.
    if (resizer.GetSizeMode() == Proc::SettingsResizer::enSizeCustomFrame) {
        m_customMode = resizer.GetCustomMode();
        m_frameInfo = resizer.GetFrameInfo();
    } else if (resizer.GetSizeMode() == Proc::SettingsResizer::enSizeCustomScale) {
        m_scaleFactor = resizer.GetScaleFactor();
    }
    // The base entries go into the map first, and the cached fields are then added to that same
    // map.
    EffectSettings::Serialize(tree);
    WriteFieldsInto(*this, tree.getMap(), WriteOptions{false, true});
}

void ResizeSettings::Deserialize(const PropertyTree& tree)
{
    EffectSettings::Deserialize(tree);
    // The cached fields are read before the record is consulted, so the checks below see the
    // values just loaded.
    ReadFields(*this, tree.getMap(), ReadOptions{true});
    Proc::SettingsResizer& resizer = GetTypedSettings();
    if (resizer.GetSizeMode() == Proc::SettingsResizer::enSizeCustomFrame) {
        // A frame with a width and height but ax or ay of 0 is refused before the record is
        // touched; for example, ax 16 and ay 0 throws.
        if (m_frameInfo.ax == 0 || m_frameInfo.ay == 0)
            TARSEL_THROW("Aspect is not specified");
        resizer.SetCustomMode(m_customMode, m_frameInfo);
    }
    if (resizer.GetSizeMode() == Proc::SettingsResizer::enSizeCustomScale)
        resizer.SetCustomScale(m_scaleFactor);
}

const std::string& ResizeSettings::GetImplName() const
{
    return Proc::ImplNames::FFMPEG;
}

bool ResizeSettings::operator==(const ResizeSettings& other) const
{
    // Beyond the record, only the resolution is compared; the unit and the frame, mode and factor
    // caches take no part.
    return GetTypedSettings() == other.GetTypedSettings()
        && Proc::detail::NearlyEqual(m_resolution, other.m_resolution);
}

} // namespace PhotoCore
