#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectNegateVideo.h"

#include <array>
#include <set>
#include <string_view>

namespace PhotoCore {

// Any other name counts as no channel.
template <>
struct EnumNames<Proc::SettingsEffectNegateVideo::Channel>
{
    using P = Proc::SettingsEffectNegateVideo;
    using E = P::Channel;
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {P::Red, "Red"},
        {P::Green, "Green"},
        {P::Blue, "Blue"},
        {P::Alpha, "Alpha"},
    }};
    static constexpr E kFallback = static_cast<E>(0);
};

// "mode": the channels of the mask as a list of names in ascending order. Only the four
// channel bits count, in the list and in the comparison with the default. Reading replaces
// the mask by the channels named in a list, so any other tree clears it; the mask is set even
// when reading fails, to the channels read so far.
struct EFFECT_SETTINGS_EXPORT NegateModeEntry
{
    using R = Proc::SettingsEffectNegateVideo;
    using Channels = std::set<R::Channel>;

    static Channels Get(const R& record);
    // The mask becomes the union of the channels, whatever it held before.
    static void Set(R& record, const Channels& channels);

    static void Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options);
    static void Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options);
};

template <>
struct FieldTable<Proc::SettingsEffectNegateVideo>
{
    static constexpr auto kEntries =
        std::make_tuple(MakeCustomOf<Proc::SettingsEffectNegateVideo, NegateModeEntry>("mode"));
};

// The negative: which channels to invert, saved as a list of channel names.
class EFFECT_SETTINGS_EXPORT NegateVideoSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectNegateVideo, NegateVideoSettings>
{
public:
    explicit NegateVideoSettings(const Proc::SettingsEffectNegateVideo& settings = Proc::SettingsEffectNegateVideo());
    NegateVideoSettings(const NegateVideoSettings& other);
    NegateVideoSettings& operator=(const NegateVideoSettings& other);
    ~NegateVideoSettings() override;
};

} // namespace PhotoCore
