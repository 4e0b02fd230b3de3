/*
 * Describes how the colour-space converter record is read from and written to a property tree. The
 * field table has seven keys. The three pad-colour bytes go through free getter and setter
 * functions, the three alpha flags through the record's own accessors, and the required-format
 * list through a custom reader and writer. The settings class wraps the record through its
 * reflection base.
 */
#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "PixFmtNames.h"
#include "Proc/SettingsColorspaceConverter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace PhotoCore {

namespace detail {

// A pad byte is set through SetPadColor, with the other two bytes as they are.
template <int Channel>
std::uint8_t PadByte(const Proc::SettingsColorspaceConverter& record)
{
    // Channel 0 is red, 1 is green, and any other value is blue.
    return Channel == 0 ? record.GetPadColorR() : Channel == 1 ? record.GetPadColorG() : record.GetPadColorB();
}

template <int Channel>
void SetPadByte(Proc::SettingsColorspaceConverter& record, std::uint8_t value)
{
    // Each channel is rebuilt from the record, so only the chosen one changes: with pad (10, 20,
    // 30), SetPadByte<1>(record, 200) calls SetPadColor(10, 200, 30).
    record.SetPadColor(Channel == 0 ? value : record.GetPadColorR(), Channel == 1 ? value : record.GetPadColorG(),
                       Channel == 2 ? value : record.GetPadColorB());
}

// The required formats by name. Reading adds to the list through AddPixFmt and never clears
// it; a tree that is not a list adds nothing.
struct RequiredFormats
{
    using R = Proc::SettingsColorspaceConverter;

    static void Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options)
    {
        const PropertyTree* node = map.lookup(key);
        if (!node) {
            // Under reset, an absent key appends the default record's formats to whatever list the
            // record already holds, since nothing is cleared first.
            if (options.reset) {
                for (const Proc::PixFmt format : DefaultRecord<R>().GetRequiredFormats())
                    record.AddPixFmt(format);
            }
            return;
        }
        if (!node->isList())
            return;
        for (const PropertyTree& element : node->getList()) {
            // Starts at PIX_FMT_NONE, so that value is added whenever ReadEnumByName leaves the
            // value as it is.
            Proc::PixFmt format = Proc::PIX_FMT_NONE;
            ReadEnumByName(options, element, format);
            record.AddPixFmt(format);
        }
    }

    static void Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options)
    {
        const std::vector<Proc::PixFmt>& formats = record.GetRequiredFormats();
        // This is vector equality: the same formats in the same order count as the default and
        // write no key.
        if (options.skipDefaults && formats == DefaultRecord<R>().GetRequiredFormats())
            return;
        PropertyTree& node = map[key];
        // Resetting the node drops whatever the key held before, so an empty format list writes an
        // empty list rather than stale elements.
        node = PropertyTree();
        PropertyTree::List& list = node.convertToList();
        list.resize(formats.size());
        for (std::size_t i = 0; i < formats.size(); ++i)
            WriteEnumByName(options, formats[i], list[i]);
    }
};

} // namespace detail

template <>
struct FieldTable<Proc::SettingsColorspaceConverter>
{
    using R = Proc::SettingsColorspaceConverter;
    // Each pad byte's setter keeps the other two channels, so reading the three keys one after
    // another builds the full colour.
    static constexpr auto kEntries = std::make_tuple(
        MakeCustomOf<R, FunctionAccessor<R, std::uint8_t, &detail::PadByte<0>, &detail::SetPadByte<0>>>("padColorR"),
        MakeCustomOf<R, FunctionAccessor<R, std::uint8_t, &detail::PadByte<1>, &detail::SetPadByte<1>>>("padColorG"),
        MakeCustomOf<R, FunctionAccessor<R, std::uint8_t, &detail::PadByte<2>, &detail::SetPadByte<2>>>("padColorB"),
        MakeAccessor<R>("hasAlpha", &R::SetHasAlpha, &R::GetHasAlpha),
        MakeAccessor<R>("multiplyAlpha", &R::SetMultiplyAlpha, &R::GetMultiplyAlpha),
        MakeAccessor<R>("forceDropAlpha", &R::SetForceDropAlpha, &R::GetForceDropAlpha),
        MakeCustomOf<R, detail::RequiredFormats>("requiredFormats"));
};

// The colour-space conversion step.
class EFFECT_SETTINGS_EXPORT ColorspaceConverterSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsColorspaceConverter, ColorspaceConverterSettings>
{
public:
    explicit ColorspaceConverterSettings(
        const Proc::SettingsColorspaceConverter& settings = Proc::SettingsColorspaceConverter());
    ColorspaceConverterSettings(const ColorspaceConverterSettings& other);
    ColorspaceConverterSettings& operator=(const ColorspaceConverterSettings& other);
    ~ColorspaceConverterSettings() override;
};

} // namespace PhotoCore
