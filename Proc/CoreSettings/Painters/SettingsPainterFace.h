#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "IEffectSettings.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackage.h"
#include "Proc/Face.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

// The face-retouch tool: a package painter with the faces it works on, the index of the face
// being edited (never checked against the list) and the effect applied to a face by default.
// Copies have their own faces and share the default effect.
class CORE_SETTINGS_EXPORT SettingsPainterFace
    : public RegisteredPainter<SettingsPainterFace, SettingsPainterEffectsPackage>
{
public:
    // "typePaintFace".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
    // The package painter's keys, then "faces" (each face as nested maps of its non-default
    // parts), "currentFaceIndex" and "defaultEffect" (the effect with its class id under
    // "name"), each unless it has its default (no face, 0, no effect).
    void Serialize(PropertyTree& tree) const override;
    // The package painter's keys, then the three keys: absent ones restore the defaults, a
    // "faces" that is no list keeps the faces. A failing "defaultEffect" (no "name", an
    // unknown class id) throws after faces and index were read and keeps the old effect.
    void Deserialize(const PropertyTree& tree) override;

    const std::vector<Proc::Face>& GetFaces() const { return m_faces; }
    void SetFaces(const std::vector<Proc::Face>& faces) { m_faces = faces; }
    std::size_t GetCurrentFace() const { return m_currentFaceIndex; }
    void SetCurrentFace(std::size_t index) { m_currentFaceIndex = index; }
    // The stored effect itself, shared.
    std::shared_ptr<const IEffectSettings> GetDefaultEffect() const { return m_defaultEffect; }
    // Stores a clone of the effect; an empty pointer removes the default effect.
    void SetDefaultEffect(const std::shared_ptr<const IEffectSettings>& effect);

private:
    friend struct FieldTable<SettingsPainterFace>;

    std::vector<Proc::Face> m_faces;
    std::size_t m_currentFaceIndex = 0;
    std::shared_ptr<const IEffectSettings> m_defaultEffect;
};

} // namespace PhotoCore
