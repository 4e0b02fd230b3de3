/*
 * Implements the cut effect over its empty stub. Constructors and assignments pass the stub to the
 * one-input base and carry the contour pointer beside it. A static initialiser registers
 * CreateBase with the effect factory when the library loads. The stub constructor and CreateBase
 * leave the pointer empty, so GetMaskContours throws on their objects.
 */
#include "CutSettings.h"

#include <stdexcept>

namespace PhotoCore {

IMaskContours::~IMaskContours() = default;

CutSettingsStub::~CutSettingsStub() = default;

CutSettings::CutSettings(const std::shared_ptr<const IMaskContours>& contours)
    : EffectSettingsOneInput(CutSettingsStub())
    , m_contours(contours)
{
}

CutSettings::CutSettings(const CutSettingsStub& stub)
    : EffectSettingsOneInput(stub)
{
}

CutSettings::CutSettings(const CutSettings& other) = default;

CutSettings& CutSettings::operator=(const CutSettings& other) = default;

CutSettings::CutSettings(CutSettings&& other)
    : EffectSettingsOneInput(static_cast<const EffectSettingsOneInput&>(other))
    , m_contours(std::move(other.m_contours))
{
}

CutSettings& CutSettings::operator=(CutSettings&& other)
{
    // Self-assignment is skipped, so an object moved into itself keeps its contours.
    if (this != &other) {
        EffectSettingsOneInput::operator=(static_cast<const EffectSettingsOneInput&>(other));
        m_contours = std::move(other.m_contours);
    }
    return *this;
}

CutSettings::~CutSettings() = default;

std::shared_ptr<CutSettings> CutSettings::Create(const std::shared_ptr<const IMaskContours>& contours)
{
    return std::make_shared<CutSettings>(contours);
}

std::shared_ptr<IEffectSettings> CutSettings::CreateBase()
{
    return std::make_shared<CutSettings>();
}

const IMaskContours& CutSettings::GetMaskContours() const
{
    if (!m_contours)
        throw std::logic_error("CutSettings has no mask contours");
    return *m_contours;
}

bool CutSettings::operator==(const CutSettings&) const
{
    return true;
}

namespace {

// After CutSettingsStub::CLASS_ID, an inline variable of the included header, so the id is
// built before it is registered. A second registration of the id throws while loading.
const bool g_cutSettingsRegistered = [] {
    IEffectSettings::RegisterFactory(CutSettingsStub::CLASS_ID, [] { return CutSettings::CreateBase(); });
    return true;
}();

} // namespace

} // namespace PhotoCore
