#pragma once

// Field-table serialisation: every settings record is written to and read from a property
// tree by walking a compile-time table of its members.
//
// A record R declares its table once, next to the record:
//
//   template <> struct PhotoCore::FieldTable<Proc::SettingsEffectAcid> {
//       static constexpr auto kEntries = std::make_tuple(
//           KALEON_FIELD(Proc::SettingsEffectAcid, m_radius),
//           KALEON_FIELD(Proc::SettingsEffectAcid, m_sigma));
//   };
//
// and, when its members are private, names that specialisation a friend. The key of a
// field is the member name without "m_". Entries are visited in table order.

#include "ColorHex.h"
#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "Proc/Color.h"
#include "PropertyTree.h"
#include "ioPath.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace PhotoCore {

class IEffectSettings;

// reset: an absent key restores the default record's value.
struct ReadOptions
{
    bool reset = true;
};

// reset: the target (and every nested map) is emptied before it is filled.
// skipDefaults: a value equal to the default record's is not written.
struct WriteOptions
{
    bool reset = true;
    bool skipDefaults = true;
};

// ---------------------------------------------------------------------------------------
// Default records

// One default-constructed record per type, made on first use and kept for the process.
// Specialise it for a record that is built otherwise, or set kHas = false for a type that
// has none (its own fields then ignore reset and skipDefaults).
template <class R>
struct DefaultRecordTraits
{
    static constexpr bool kHas = true;
    static const R& Get()
    {
        static const R record{};
        return record;
    }
};

template <class R>
constexpr bool HasDefaultRecord = DefaultRecordTraits<R>::kHas;

template <class R>
const R& DefaultRecord()
{
    return DefaultRecordTraits<R>::Get();
}

// ---------------------------------------------------------------------------------------
// Tables and entries

template <class R>
struct FieldTable;

template <class R, class = void>
struct HasFieldTable : std::false_type
{
};
template <class R>
struct HasFieldTable<R, std::void_t<decltype(FieldTable<R>::kEntries)>> : std::true_type
{
};

// Value kinds. A codec reads a present node into a value, writes a value into a node (the
// node already sits under its key) and compares two values for skipDefaults.
template <class T, class Enable = void>
struct Codec;

template <class R, class T, class C>
struct FieldEntry
{
    std::string_view key;
    T R::*member;
};

template <class R, class V, class C, class Setter, class Getter>
struct AccessorEntry
{
    std::string_view key;
    Setter set;
    Getter get;
};

// An escape hatch for properties that no value kind describes. read is called for every
// read walk (present or not), write for every write walk; each handles the options itself.
template <class R>
struct CustomEntry
{
    std::string_view key;
    void (*read)(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options);
    void (*write)(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options);
};

namespace detail {

constexpr std::string_view KeyOfMember(std::string_view member)
{
    return member.size() > 2 && member[0] == 'm' && member[1] == '_'
        ? member.substr(2)
        : throw std::logic_error("a field's member name must start with m_");
}

template <class M>
struct MemberPointer;
template <class T, class C>
struct MemberPointer<T C::*>
{
    using Value = T;
};

} // namespace detail

template <class R, class C = void, class M>
constexpr auto MakeField(std::string_view key, M member)
{
    using T = typename detail::MemberPointer<M>::Value;
    using Kind = std::conditional_t<std::is_void_v<C>, Codec<T>, C>;
    return FieldEntry<R, T, Kind>{key, static_cast<T R::*>(member)};
}

template <class R, class C = void, class Setter, class Getter>
constexpr auto MakeAccessor(std::string_view key, Setter set, Getter get)
{
    using V = std::decay_t<decltype((std::declval<const R&>().*get)())>;
    using Kind = std::conditional_t<std::is_void_v<C>, Codec<V>, C>;
    return AccessorEntry<R, V, Kind, Setter, Getter>{key, set, get};
}

template <class R>
constexpr auto MakeCustom(std::string_view key, decltype(CustomEntry<R>::read) read,
                          decltype(CustomEntry<R>::write) write)
{
    return CustomEntry<R>{key, read, write};
}

// A custom entry read and written by F's static Read and Write.
template <class R, class F>
constexpr CustomEntry<R> MakeCustomOf(std::string_view key)
{
    return MakeCustom<R>(key, &F::Read, &F::Write);
}

// A field whose key is its member name without "m_"; the kind follows the member's type.
#define KALEON_FIELD(R, member) ::PhotoCore::MakeField<R>(::PhotoCore::detail::KeyOfMember(#member), &R::member)
// The same with an explicit value kind (codec).
#define KALEON_FIELD_AS(R, member, C) \
    ::PhotoCore::MakeField<R, C>(::PhotoCore::detail::KeyOfMember(#member), &R::member)

// ---------------------------------------------------------------------------------------
// Walks

template <class R>
void ReadFields(R& record, const PropertyTree::Map& map, const ReadOptions& options);
template <class R>
void WriteFieldsInto(const R& record, PropertyTree::Map& map, const WriteOptions& options);

// Empties the tree when reset is set, makes it a map (keeping its entries) and writes R's table.
template <class R>
void WriteFields(const R& record, PropertyTree& tree, const WriteOptions& options)
{
    if (options.reset)
        tree = PropertyTree();
    WriteFieldsInto(record, tree.convertToMap(), options);
}

namespace detail {

template <class R, class T, class C>
void ReadEntry(R& record, const FieldEntry<R, T, C>& entry, const PropertyTree::Map& map, const ReadOptions& options)
{
    if (const PropertyTree* node = map.lookup(entry.key)) {
        C::Read(*node, record.*entry.member, options);
        return;
    }
    if constexpr (HasDefaultRecord<R>) {
        if (options.reset)
            record.*entry.member = DefaultRecord<R>().*entry.member;
    }
}

template <class R, class V, class C, class S, class G>
void ReadEntry(R& record, const AccessorEntry<R, V, C, S, G>& entry, const PropertyTree::Map& map,
               const ReadOptions& options)
{
    if (const PropertyTree* node = map.lookup(entry.key)) {
        // Starts from the current value so that a list or nested map reads as for a field.
        V value = (record.*entry.get)();
        try {
            C::Read(*node, value, options);
        } catch (...) {
            // The setter sees the kind's zero before the error leaves.
            (record.*entry.set)(V{});
            throw;
        }
        (record.*entry.set)(std::move(value));
        return;
    }
    if constexpr (HasDefaultRecord<R>) {
        if (options.reset)
            (record.*entry.set)((DefaultRecord<R>().*entry.get)());
    }
}

template <class R>
void ReadEntry(R& record, const CustomEntry<R>& entry, const PropertyTree::Map& map, const ReadOptions& options)
{
    entry.read(record, map, entry.key, options);
}

// Whether a write walk leaves the entry out: a value equal to the default record's.
template <class R, class T, class C>
bool Skips(const R& record, const FieldEntry<R, T, C>& entry, const WriteOptions& options)
{
    if constexpr (HasDefaultRecord<R> && !C::kAlwaysWritten)
        return options.skipDefaults && C::Equal(record.*entry.member, DefaultRecord<R>().*entry.member);
    return false;
}

template <class R, class V, class C, class S, class G>
bool Skips(const R& record, const AccessorEntry<R, V, C, S, G>& entry, const WriteOptions& options)
{
    if constexpr (HasDefaultRecord<R> && !C::kAlwaysWritten)
        return options.skipDefaults && C::Equal((record.*entry.get)(), (DefaultRecord<R>().*entry.get)());
    return false;
}

// A custom entry is counted as one key.
template <class R>
bool Skips(const R&, const CustomEntry<R>&, const WriteOptions&)
{
    return false;
}

template <class R, class T, class C>
void WriteEntry(const R& record, const FieldEntry<R, T, C>& entry, PropertyTree::Map& map, const WriteOptions& options)
{
    if (!Skips(record, entry, options))
        C::Write(map[entry.key], record.*entry.member, options);
}

template <class R, class V, class C, class S, class G>
void WriteEntry(const R& record, const AccessorEntry<R, V, C, S, G>& entry, PropertyTree::Map& map,
                const WriteOptions& options)
{
    if (!Skips(record, entry, options))
        C::Write(map[entry.key], (record.*entry.get)(), options);
}

template <class R>
void WriteEntry(const R& record, const CustomEntry<R>& entry, PropertyTree::Map& map, const WriteOptions& options)
{
    entry.write(record, map, entry.key, options);
}

} // namespace detail

// Reads every entry of R's table from map, in table order. A conversion error leaves the
// walk; entries read before it keep their new values.
template <class R>
void ReadFields(R& record, const PropertyTree::Map& map, const ReadOptions& options)
{
    std::apply([&](const auto&... entry) { (detail::ReadEntry(record, entry, map, options), ...); },
               FieldTable<R>::kEntries);
}

// Writes every entry of R's table into map, in table order, keeping the map's other keys.
template <class R>
void WriteFieldsInto(const R& record, PropertyTree::Map& map, const WriteOptions& options)
{
    std::apply([&](const auto&... entry) { (detail::WriteEntry(record, entry, map, options), ...); },
               FieldTable<R>::kEntries);
}

// The number of keys a write walk of R's table adds to an empty map (a custom entry counts
// as one).
template <class R>
std::size_t KeysWritten(const R& record, const WriteOptions& options)
{
    return std::apply(
        [&](const auto&... entry) { return (std::size_t{0} + ... + !detail::Skips(record, entry, options)); },
        FieldTable<R>::kEntries);
}

// Reads only the entry of R's table whose key is key; false when the table has none.
template <class R>
bool ReadField(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options)
{
    bool found = false;
    std::apply(
        [&](const auto&... entry) {
            ((entry.key == key ? (detail::ReadEntry(record, entry, map, options), found = true) : false), ...);
        },
        FieldTable<R>::kEntries);
    return found;
}

// A field that is always written, whatever the options say, and required on reading:
// an absent key throws std::out_of_range("invalid map<K, T> key").
template <class R, auto Member, class C = Codec<typename detail::MemberPointer<decltype(Member)>::Value>>
struct RequiredField
{
    static void Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options)
    {
        C::Read(map.at(key), record.*Member, options);
    }
    static void Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options)
    {
        C::Write(map[key], record.*Member, options);
    }
};

#define KALEON_REQUIRED_FIELD(R, member) \
    ::PhotoCore::MakeCustomOf<R, ::PhotoCore::RequiredField<R, &R::member>>(::PhotoCore::detail::KeyOfMember(#member))
// The same with an explicit value kind (codec).
#define KALEON_REQUIRED_FIELD_AS(R, member, C)                                   \
    ::PhotoCore::MakeCustomOf<R, ::PhotoCore::RequiredField<R, &R::member, C>>( \
        ::PhotoCore::detail::KeyOfMember(#member))

// ---------------------------------------------------------------------------------------
// Value kinds

struct CodecBase
{
    // A nested record written even when it equals the outer default (its own fields may
    // still be skipped).
    static constexpr bool kAlwaysWritten = false;
};

namespace detail {

template <class T>
PropertyTree Scalar(T value)
{
    return PropertyTree(PropertyTreeScalar(value));
}

} // namespace detail

// Integers: read through the 64-bit conversion and truncated to the field's width; written
// sign- or zero-extended as declared (0xFFFFFFFF is 4294967295; an unsigned 64-bit value
// keeps its bits).
template <class T>
struct IntegerCodec : CodecBase
{
    static void Read(const PropertyTree& node, T& value, const ReadOptions&)
    {
        value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(node.getScalar().toInt()));
    }
    static void Write(PropertyTree& node, const T& value, const WriteOptions&)
    {
        node = detail::Scalar(static_cast<std::int64_t>(value));
    }
    static bool Equal(const T& a, const T& b) { return a == b; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : IntegerCodec<T>
{
};

template <>
struct Codec<bool> : CodecBase
{
    static void Read(const PropertyTree& node, bool& value, const ReadOptions&) { node.getScalar().convertTo(value); }
    static void Write(PropertyTree& node, const bool& value, const WriteOptions&) { node = detail::Scalar(value); }
    static bool Equal(bool a, bool b) { return a == b; }
};

// Exact comparison: -0.0 equals 0.0 and NaN is never equal, so a NaN is always written.
template <>
struct Codec<double> : CodecBase
{
    static void Read(const PropertyTree& node, double& value, const ReadOptions&) { value = node.getScalar().toDouble(); }
    static void Write(PropertyTree& node, const double& value, const WriteOptions&) { node = detail::Scalar(value); }
    static bool Equal(double a, double b) { return a == b; }
};

// Read as the float nearest to the stored double, as round-to-nearest gives it: a magnitude
// from the largest float plus half its last step on is infinite, anything below it finite.
template <>
struct Codec<float> : CodecBase
{
    static float Narrow(double wide)
    {
        // Casting a finite double beyond the float range is undefined, so those are rounded here.
        constexpr double max = std::numeric_limits<float>::max();
        if (!(std::fabs(wide) > max))
            return static_cast<float>(wide);
        // max plus half its step, 2^103; a tie rounds to the even neighbour, 2^128, which overflows.
        constexpr double overflow = max + 0x1p103;
        const float saturated = std::fabs(wide) < overflow ? std::numeric_limits<float>::max()
                                                           : std::numeric_limits<float>::infinity();
        return std::signbit(wide) ? -saturated : saturated;
    }
    static void Read(const PropertyTree& node, float& value, const ReadOptions&)
    {
        value = Narrow(node.getScalar().toDouble());
    }
    static void Write(PropertyTree& node, const float& value, const WriteOptions&)
    {
        node = detail::Scalar(static_cast<double>(value));
    }
    static bool Equal(float a, float b) { return a == b; }
};

template <>
struct Codec<std::string> : CodecBase
{
    static void Read(const PropertyTree& node, std::string& value, const ReadOptions&) { node.getScalar().convertTo(value); }
    static void Write(PropertyTree& node, const std::string& value, const WriteOptions&) { node = detail::Scalar(value); }
    static bool Equal(const std::string& a, const std::string& b) { return a == b; }
};

template <>
struct Codec<ioPath> : CodecBase
{
    static void Read(const PropertyTree& node, ioPath& value, const ReadOptions&)
    {
        value = ioPath(node.getScalar().toString());
    }
    static void Write(PropertyTree& node, const ioPath& value, const WriteOptions&)
    {
        node = detail::Scalar(value.utf8string());
    }
    static bool Equal(const ioPath& a, const ioPath& b) { return a == b; }
};

template <>
struct Codec<Proc::Color> : CodecBase
{
    static void Read(const PropertyTree& node, Proc::Color& value, const ReadOptions&) { ReadColorHex(node, value); }
    static void Write(PropertyTree& node, const Proc::Color& value, const WriteOptions&) { WriteColorHex(value, node); }
    static bool Equal(const Proc::Color& a, const Proc::Color& b) { return a == b; }
};

// An enumeration written by its name (EnumNames<E>).
template <class E>
struct EnumCodec : CodecBase
{
    static void Read(const PropertyTree& node, E& value, const ReadOptions&) { value = ReadEnumByName<E>(node); }
    static void Write(PropertyTree& node, const E& value, const WriteOptions&) { node = WriteEnumByName(value); }
    static bool Equal(E a, E b) { return a == b; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : EnumCodec<E>
{
};

// An enumeration written as its number, for the few properties stored that way.
template <class E>
struct EnumAsIntegerCodec : CodecBase
{
    using Underlying = std::underlying_type_t<E>;
    static void Read(const PropertyTree& node, E& value, const ReadOptions& options)
    {
        Underlying number{};
        IntegerCodec<Underlying>::Read(node, number, options);
        value = static_cast<E>(number);
    }
    static void Write(PropertyTree& node, const E& value, const WriteOptions& options)
    {
        IntegerCodec<Underlying>::Write(node, static_cast<Underlying>(value), options);
    }
    static bool Equal(E a, E b) { return a == b; }
};

// A nested record with its own table. Present: read field by field against the nested
// type's own default record. Absent under reset: the outer default's member (see ReadEntry).
template <class T>
struct NestedCodec : CodecBase
{
    static void Read(const PropertyTree& node, T& value, const ReadOptions& options)
    {
        ReadFields(value, node.getMap(), options);
    }
    static void Write(PropertyTree& node, const T& value, const WriteOptions& options)
    {
        if (options.reset)
            node = PropertyTree();
        PropertyTree::Map& map = node.convertToMap();
        // Nothing is added to a nested record after its fields, so a fresh map takes one
        // block of exactly their number: grown key by key it would spread over blocks with
        // room to spare, and reading many records would touch that much more memory.
        if (map.empty())
            map.reserve(KeysWritten(value, options));
        WriteFieldsInto(value, map, options);
    }
    static bool Equal(const T& a, const T& b) { return a == b; }
};

template <class T>
struct Codec<T, std::enable_if_t<HasFieldTable<T>::value>> : NestedCodec<T>
{
};

// A nested record whose key is always written as a map, possibly empty.
template <class T>
struct AlwaysWrittenNestedCodec : NestedCodec<T>
{
    static constexpr bool kAlwaysWritten = true;
};

// Lists and sets. Read only when the node is a list: the member is cleared and refilled
// (a set collapses duplicates and takes its own order); any other node leaves it unchanged.
// Written as a fresh list whatever reset says.
template <class Container, class ElementCodec>
struct SequenceCodec : CodecBase
{
    using Element = typename Container::value_type;

    static void Read(const PropertyTree& node, Container& value, const ReadOptions& options)
    {
        if (!node.isList())
            return;
        value.clear();
        if constexpr (std::is_same_v<Container, std::vector<Element, typename Container::allocator_type>>)
            value.reserve(node.getList().size());
        const PropertyTree::List& list = node.getList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            PrefetchAhead(list, i);
            Element element{};
            ElementCodec::Read(list[i], element, options);
            value.insert(value.end(), std::move(element));
        }
    }
    static void Write(PropertyTree& node, const Container& value, const WriteOptions& options)
    {
        node = PropertyTree();
        PropertyTree::List& list = node.convertToList();
        list.resize(value.size());
        auto out = list.begin();
        for (const Element& element : value)
            ElementCodec::Write(*out++, element, options);
    }
    static bool Equal(const Container& a, const Container& b)
    {
        if (a.size() != b.size())
            return false;
        auto other = b.begin();
        for (const Element& element : a) {
            if (!ElementCodec::Equal(element, *other++))
                return false;
        }
        return true;
    }
};

template <class T, class A>
struct Codec<std::vector<T, A>> : SequenceCodec<std::vector<T, A>, Codec<T>>
{
};

template <class T, class L, class A>
struct Codec<std::set<T, L, A>> : SequenceCodec<std::set<T, L, A>, Codec<T>>
{
};

// Polymorphic save and load of nested effects (defined with EffectSettings::SerializePtr).
EFFECT_SETTINGS_EXPORT void WriteEffectTree(PropertyTree& tree, const std::shared_ptr<const IEffectSettings>& effect);
EFFECT_SETTINGS_EXPORT void ReadEffectTree(const PropertyTree& tree, std::shared_ptr<IEffectSettings>& effect);

// A nested effect: null tree for an empty pointer, else the effect's keys plus "name".
// Compared by pointer identity, so only an empty pointer (or list) equals a default.
template <class E>
struct Codec<std::shared_ptr<E>, std::enable_if_t<std::is_same_v<std::remove_const_t<E>, IEffectSettings>>>
    : CodecBase
{
    static void Read(const PropertyTree& node, std::shared_ptr<E>& value, const ReadOptions&)
    {
        std::shared_ptr<IEffectSettings> fresh;
        ReadEffectTree(node, fresh);
        value = std::move(fresh);
    }
    static void Write(PropertyTree& node, const std::shared_ptr<E>& value, const WriteOptions&)
    {
        WriteEffectTree(node, value);
    }
    static bool Equal(const std::shared_ptr<E>& a, const std::shared_ptr<E>& b) { return a == b; }
};

} // namespace PhotoCore
