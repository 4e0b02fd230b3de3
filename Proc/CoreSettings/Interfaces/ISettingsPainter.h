#pragma once

#include "CoreSettingsGlobal.h"
#include "PhotoUtil/ISerializable.h"
#include "PropertyTree.h"
#include "ToolsId.h"

#include <memory>
#include <string>
#include <vector>

namespace PhotoCore {

class SettingsPainterSelSmooth;
class SettingsPainterSelWand;
class StatisticSettings;

namespace Blender {
class IBlenderSettingsSetter;
}

// The settings of one drawing, selection or retouch tool: a "painter". The engine creates
// painters by class id, clones them, reaches the selection painters they embed and saves
// them to property trees. Painters do not compare by value and have no property access by
// name. The owning tool and its PreserveToolIdOnUndo flag are the ToolsId part.
class CORE_SETTINGS_EXPORT ISettingsPainter : public PhotoUtil::ISerializableBase, public ToolsId
{
public:
    ~ISettingsPainter() override;

    // A new painter of this object's class, copied from it; a class without an id of its own
    // gives a plain SettingsPainter copy of the base fields.
    virtual std::shared_ptr<ISettingsPainter> Clone() const = 0;
    virtual void Reset() = 0;
    virtual const std::string& GetDrawingToolName() const = 0;
    virtual const StatisticSettings& GetStatisticSettings() const = 0;
    // The blend settings of a painter that keeps them, else null; both forms give the same object.
    virtual Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() = 0;
    virtual const Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() const = 0;
    // The smoothing selection painter this painter is or embeds; null here.
    virtual SettingsPainterSelSmooth* GetSelSmooth();
    virtual const SettingsPainterSelSmooth* GetSelSmooth() const;
    // The magic-wand painter this painter is or embeds; null here.
    virtual SettingsPainterSelWand* GetSelWand();
    virtual const SettingsPainterSelWand* GetSelWand() const;
    virtual void SetDrawingToolName(const std::string& name) = 0;
    virtual void SetStatisticSettings(const StatisticSettings& settings) = 0;

    using ToolsId::SetCurrentTool;
    // Takes the other's tool and flag, then hands them on to the painters that GetSelSmooth
    // and GetSelWand return, unless that is this painter itself.
    void SetCurrentTool(const IToolsId& tool) override;

    // A new default painter of the class registered under classId. An unknown id throws
    // Tarsel::Exception "Unknown Painter Setting type (<id>)!".
    static std::shared_ptr<ISettingsPainter> CreatePainterSettings(const std::string& classId);
    // The painter's keys, then its class id under "name"; the tree is not emptied first. An
    // empty pointer makes the tree null.
    static void SerializePtr(PropertyTree& tree, const std::shared_ptr<const ISettingsPainter>& painter);
    // A null tree empties the pointer. Otherwise creates the class named by "name" (absent:
    // std::out_of_range "invalid map<K, T> key"; unknown: as CreatePainterSettings; the
    // pointer is unchanged in both cases), stores it in the pointer and only then lets it read
    // the whole tree: when that reading throws, the pointer holds the partly read painter.
    static void DeserializePtr(const PropertyTree& tree, std::shared_ptr<ISettingsPainter>& painter);

protected:
    ISettingsPainter() = default;
    ISettingsPainter(const ISettingsPainter&) = default;
    ISettingsPainter(ISettingsPainter&&) = default;
    ISettingsPainter& operator=(const ISettingsPainter&) = default;
    ISettingsPainter& operator=(ISettingsPainter&&) = default;
};

// The class ids of the painter registry, in order; for diagnostics and tests.
CORE_SETTINGS_EXPORT std::vector<std::string> RegisteredPainterClassIds();

} // namespace PhotoCore
