/*
 * Implements the "mode" entry, which converts the negative's channel bit mask to a set of channels
 * and back. The set is compared and written through a sequence codec of channel names. The file
 * also holds the class that wraps the record.
 */
#include "NegateVideoSettings.h"

namespace PhotoCore {

namespace {

using ChannelList = SequenceCodec<NegateModeEntry::Channels, Codec<Proc::SettingsEffectNegateVideo::Channel>>;

} // namespace

NegateModeEntry::Channels NegateModeEntry::Get(const R& record)
{
    Channels channels;
    // Walks only the four named channels, so a bit outside them never enters the set. For example,
    // a mask holding Red, Blue and an unnamed bit gives {Red, Blue}.
    for (const auto& entry : EnumNames<R::Channel>::kTable) {
        if ((record.GetChannels() & entry.value) != 0)
            channels.insert(entry.value);
    }
    return channels;
}

void NegateModeEntry::Set(R& record, const Channels& channels)
{
    // An empty set gives a zero mask.
    std::int32_t mask = 0;
    for (const R::Channel channel : channels)
        mask |= channel;
    record.SetChannels(mask);
}

void NegateModeEntry::Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options)
{
    const PropertyTree* node = map.lookup(key);
    if (node == nullptr) {
        // The reset copies only the default record's four channel bits. Without reset, an absent
        // key leaves the mask as it was.
        if (options.reset)
            Set(record, Get(DefaultRecord<R>()));
        return;
    }
    Channels channels;
    try {
        if (node->isList()) {
            for (const PropertyTree& element : node->getList())
                channels.insert(ReadEnumByName<R::Channel>(element));
        }
    } catch (...) {
        Set(record, channels);
        throw;
    }
    Set(record, channels);
}

void NegateModeEntry::Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options)
{
    const Channels channels = Get(record);
    if (options.skipDefaults && ChannelList::Equal(channels, Get(DefaultRecord<R>())))
        return;
    // Indexing the map creates the key when it is absent.
    ChannelList::Write(map[key], channels, options);
}

NegateVideoSettings::NegateVideoSettings(const Proc::SettingsEffectNegateVideo& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

NegateVideoSettings::NegateVideoSettings(const NegateVideoSettings& other) = default;
NegateVideoSettings& NegateVideoSettings::operator=(const NegateVideoSettings& other) = default;
NegateVideoSettings::~NegateVideoSettings() = default;

} // namespace PhotoCore
