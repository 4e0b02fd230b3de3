/*
 * Implements the per-key radial-blur and video-noise helpers on top of the field tables declared
 * in the header. Reads go to the generic ReadField with a fixed or caller-given key. Writes go
 * either through WriteFieldsInto for a whole record or through a local helper that writes only one
 * named table entry.
 */
#include "DetailBlurNoiseFields.h"

namespace PhotoCore {

namespace {

// Writes only the entry of R's table whose key is key.
template <class R>
void WriteField(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options)
{
    // Visits every table entry, but only entries whose key equals key are written, so an unknown
    // key writes nothing.
    std::apply(
        [&](const auto&... entry) {
            const auto writeIfNamed = [&](const auto& one) {
                if (one.key == key)
                    detail::WriteEntry(record, one, map, options);
            };
            (writeIfNamed(entry), ...);
        },
        FieldTable<R>::kEntries);
}

} // namespace

void ReadBlurRadialMode(const ReadOptions& options, const PropertyTree::Map& map, Proc::SettingsEffectBlurRadial& record)
{
    ReadField(record, map, "mode", options);
}

void ReadBlurRadialDouble(const ReadOptions& options, const PropertyTree::Map& map, std::string_view key,
                          Proc::SettingsEffectBlurRadial& record)
{
    ReadField(record, map, key, options);
}

void ReadBlurRadialTrace(const ReadOptions& options, const PropertyTree::Map& map,
                         Proc::SettingsEffectBlurRadial& record)
{
    ReadField(record, map, "trace", options);
}

void WriteBlurRadialFields(const Proc::SettingsEffectBlurRadial& record, PropertyTree::Map& map,
                           const WriteOptions& options)
{
    // Every entry of the radial-blur table is offered for writing, with skipDefaults checked
    // separately for each key.
    WriteFieldsInto(record, map, options);
}

const Proc::SettingsEffectNoiseVideo& DefaultNoiseVideo()
{
    return DefaultRecord<Proc::SettingsEffectNoiseVideo>();
}

void ReadNoiseVideoInt(const ReadOptions& options, const PropertyTree::Map& map, std::string_view key,
                       Proc::SettingsEffectNoiseVideo& record)
{
    ReadField(record, map, key, options);
}

void WriteNoiseVideoInt(const WriteOptions& options, const Proc::SettingsEffectNoiseVideo& record,
                        std::string_view key, PropertyTree::Map& map)
{
    // Only the entry named key is written; the other table entries are not visited for writing.
    WriteField(record, map, key, options);
}

void ReadNoiseVideoMethod(const ReadOptions& options, const PropertyTree::Map& map,
                          Proc::SettingsEffectNoiseVideo& record)
{
    ReadField(record, map, "method", options);
}

void WriteNoiseVideoMethod(const WriteOptions&, Proc::SettingsEffectNoiseVideo::Method method, PropertyTree& tree)
{
    // Assigns a fresh tree built from the name, replacing anything tree held.
    tree = WriteEnumByName(method);
}

std::int32_t GetFirstIntField(const Proc::SettingsEffectNoiseVideo& record)
{
    return record.GetMethod();
}

} // namespace PhotoCore
