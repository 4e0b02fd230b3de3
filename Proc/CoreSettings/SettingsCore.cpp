/*
 * Implements the root settings record. A field table maps four required member sub-trees and an
 * optional custom frame onto named keys. Copying clones the custom frame, so a copy never shares
 * it with its source.
 */
#include "SettingsCore.h"

#include "Util/SerializableMember.h"

namespace PhotoCore {

namespace {

// Null stays null; otherwise the copy gets its own clone of the frame.
std::shared_ptr<const CustomFrameSettings> CloneOf(const std::shared_ptr<const CustomFrameSettings>& frame)
{
    return frame ? frame->Clone() : nullptr;
}

} // namespace

template <>
struct FieldTable<SettingsCore>
{
    using R = SettingsCore;

    static void ReadCustomFrame(R& core, const PropertyTree::Map& map, std::string_view key, const ReadOptions&)
    {
        const auto it = map.find(key);
        // An absent key returns here, leaving the current frame untouched.
        if (it == map.end())
            return;
        // Stored before it reads, so that a failed read leaves the new object in place.
        auto frame = std::make_shared<CustomFrameSettings>();
        core.m_customFrameSettings = frame;
        frame->Deserialize(it->second);
    }
    static void WriteCustomFrame(const R& core, PropertyTree::Map& map, std::string_view key, const WriteOptions&)
    {
        // With no frame no key is written, so a reader sees the key as absent and keeps its own
        // frame.
        if (core.m_customFrameSettings)
            core.m_customFrameSettings->Serialize(map[key]);
    }

    // The custom frame comes last although it is declared before the memento store.
    static constexpr auto kEntries =
        std::make_tuple(MakeSerializableMember<R, &R::m_passThroughSettings>("passThroughSettings"),
                        MakeSerializableMember<R, &R::m_effectSettings>("effectSettings"),
                        MakeSerializableMember<R, &R::m_generalFrameSettings>("generalFrameSettings"),
                        MakeSerializableMember<R, &R::m_mementoSettings>("mementoSettings"),
                        MakeCustom<R>("customFrameSettings", &ReadCustomFrame, &WriteCustomFrame));
};

SettingsCore::SettingsCore() = default;

SettingsCore::SettingsCore(const std::shared_ptr<const IEffectSettings>& effect)
    : m_effectSettings(effect)
{
}

SettingsCore::SettingsCore(const std::shared_ptr<IEffectSettings>& effect)
{
    // Pushed as it is, so the caller and this record share one effect object.
    m_effectSettings.Effects().push_back(effect);
}

// The ISerializable base part is copied first, then each member in declaration order.
SettingsCore::SettingsCore(const SettingsCore& other)
    : ISerializable(other)
    , m_passThroughSettings(other.m_passThroughSettings)
    , m_effectSettings(other.m_effectSettings)
    , m_generalFrameSettings(other.m_generalFrameSettings)
    , m_customFrameSettings(CloneOf(other.m_customFrameSettings))
    , m_mementoSettings(other.m_mementoSettings)
{
}

SettingsCore& SettingsCore::operator=(const SettingsCore& other)
{
    // Skips the work on self-assignment, which would otherwise clone the frame just to replace it.
    if (this != &other) {
        m_passThroughSettings = other.m_passThroughSettings;
        m_effectSettings = other.m_effectSettings;
        m_generalFrameSettings = other.m_generalFrameSettings;
        m_customFrameSettings = CloneOf(other.m_customFrameSettings);
        m_mementoSettings = other.m_mementoSettings;
    }
    return *this;
}

SettingsCore::~SettingsCore() = default;

void SettingsCore::SetCustomFrameSettings(const std::shared_ptr<CustomFrameSettings>& settings)
{
    // Held as a pointer to const, so this record never changes the shared frame afterwards.
    m_customFrameSettings = settings;
}

void SettingsCore::Serialize(PropertyTree& tree) const
{
    // Both write options are off here, unlike SettingsBrush.
    WriteFields(*this, tree, WriteOptions{false, false});
}

void SettingsCore::Deserialize(const PropertyTree& tree)
{
    // ReadOptions false, where SettingsBrush uses true; the four member keys are looked up as
    // required.
    ReadFields(*this, tree.getMap(), ReadOptions{false});
}

} // namespace PhotoCore
