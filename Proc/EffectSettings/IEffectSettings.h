#pragma once

#include "EffectSettingsGlobal.h"
#include "PhotoUtil/ISerializable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Proc {
class Settings;
}

namespace PhotoCore {

class HelperSettings;

// The interface of every effect-settings object: class id, save and load, property access,
// cloning, the parameter record, the helper settings, the input kind, additivity, emptiness,
// assignment of a record, combination and comparison.
class EFFECT_SETTINGS_EXPORT IEffectSettings : public PhotoUtil::ISerializableBase
{
public:
    // How many input images the effect consumes.
    enum InputType : std::int32_t { OneInput = 0, TwoInput = 1, VarInput = 2 };

    using Creator = std::function<std::shared_ptr<IEffectSettings>()>;

    ~IEffectSettings() override;

    virtual std::shared_ptr<IEffectSettings> Clone() const = 0;
    virtual const std::string& GetImplName() const = 0;
    virtual const Proc::Settings& GetEffectSettings() const = 0;
    virtual Proc::Settings& GetEffectSettingsRef() = 0;
    virtual const HelperSettings& GetHelperSettings() const = 0;

private:
    virtual InputType GetInputType() const = 0;

public:
    virtual HelperSettings& HelperSetting() = 0;
    virtual bool IsAdditive() const = 0;
    virtual bool IsEmpty() const = 0;
    // Throws std::bad_cast for a record of another type; the object is unchanged then.
    virtual void SetEffectSettings(const Proc::Settings& settings) = 0;
    // Combines the other effect's values into this one; std::bad_cast for another class.
    virtual void Add(const IEffectSettings& other) = 0;
    // False when the two records' class ids differ; otherwise the class's typed comparison,
    // which throws std::bad_cast when other is not of this object's class.
    virtual bool operator==(const IEffectSettings& other) const = 0;
    bool operator!=(const IEffectSettings& other) const { return !(*this == other); }

    // A new default object of the class registered under classId. Throws Tarsel::Exception
    // "Unknown Effect Setting type (<id>)!" for an unregistered id and std::bad_function_call
    // for an empty creation function.
    static std::shared_ptr<IEffectSettings> CreateEffectSettings(const std::string& classId);
    // Throws Tarsel::Exception "Duplicate class id (<id>)!" when classId is taken; the
    // registry keeps its entry then.
    static void RegisterFactory(const std::string& classId, Creator creator);

    // Same length and pairwise Equals.
    static bool Equal(const std::vector<std::shared_ptr<const IEffectSettings>>& x,
                      const std::vector<std::shared_ptr<const IEffectSettings>>& y);
    // The same pointer (both empty included) is equal, exactly one empty is not; otherwise
    // the left effect's comparison decides.
    static bool Equals(const std::shared_ptr<const IEffectSettings>& a, const std::shared_ptr<const IEffectSettings>& b);
    // The first entry whose record has classId (byte-wise), or an empty pointer. Empty
    // entries are skipped.
    static std::shared_ptr<const IEffectSettings> Find(const std::vector<std::shared_ptr<const IEffectSettings>>& list,
                                                       const std::string& classId);
    static std::shared_ptr<IEffectSettings> Find(const std::vector<std::shared_ptr<IEffectSettings>>& list,
                                                 const std::string& classId);
    static std::vector<std::shared_ptr<const IEffectSettings>>
    ToConstList(const std::vector<std::shared_ptr<IEffectSettings>>& list);

protected:
    IEffectSettings() = default;
    IEffectSettings(const IEffectSettings&) = default;
    IEffectSettings(IEffectSettings&&) = default;
    IEffectSettings& operator=(const IEffectSettings&) = default;
    IEffectSettings& operator=(IEffectSettings&&) = default;

private:
    friend struct EffectSettingsTestAccess;
};

// Fills the effect factory from the library's initial list; runs once while the library loads.
EFFECT_SETTINGS_EXPORT void InitEffectSettingsRegistry();

// The ids the effect factory holds, in order; for diagnostics and tests.
EFFECT_SETTINGS_EXPORT std::vector<std::string> RegisteredEffectClassIds();

} // namespace PhotoCore
