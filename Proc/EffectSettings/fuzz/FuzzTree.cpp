/*
 * Reads and writes the compact byte form of property trees. Decode runs a Reader that walks the
 * bytes once, keeping a pointer and a count of bytes left; every read is capped by that count and
 * reads zero past the end. Encode recurses through Put, picking the fewest integer bytes and the
 * short text tag where they fit. The byte layout Put writes is the one Reader::Tree takes apart.
 */
#include "FuzzTree.h"

#include <cstring>

namespace FuzzTree {

namespace {

enum Kind : std::uint8_t { Null, Bool, Int, Double, Text, List, Map, ShortText };

class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_left(size)
    {
    }

    // Depth is passed down the recursion. List and map counts are read before the depth check, so
    // a container past kMaxDepth still uses up its count bytes before it reads as null.
    PropertyTree Tree(int depth)
    {
        if (m_left == 0)
            return {};
        const std::uint8_t tag = Byte();
        switch (static_cast<Kind>(tag & 7)) {
        case Null:
            return {};
        case Bool:
            return PropertyTreeScalar((tag >> 3 & 1) != 0);
        case Int:
            return PropertyTreeScalar(Integer((tag >> 3 & 7) + 1));
        case Double: {
            // Eight bytes are taken with no sign extension, and memcpy keeps every bit pattern,
            // NaNs included.
            const std::uint64_t bits = static_cast<std::uint64_t>(Integer(8));
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return PropertyTreeScalar(value);
        }
        case Text:
            return PropertyTreeScalar(Bytes(Length()));
        case ShortText:
            return PropertyTreeScalar(Bytes(tag >> 3));
        case List: {
            const std::size_t count = Length();
            PropertyTree tree;
            if (depth >= kMaxDepth)
                return tree;
            tree.convertToList();
            // The loop ends when the input runs out, so a count larger than the elements present
            // gives a shorter list.
            for (std::size_t i = 0; i < count && m_left > 0; ++i)
                tree.append(Tree(depth + 1));
            return tree;
        }
        case Map: {
            const std::size_t count = Length();
            PropertyTree tree;
            if (depth >= kMaxDepth)
                return tree;
            tree.convertToMap();
            for (std::size_t i = 0; i < count && m_left > 0; ++i) {
                // The key is a length and bytes with no tag; the value tree follows.
                const std::string key = Bytes(Length());
                tree[key] = Tree(depth + 1);
            }
            return tree;
        }
        }
        return {};
    }

private:
    std::uint8_t Byte()
    {
        // Reading past the end yields zero, which is why missing integer bytes read as 0.
        if (m_left == 0)
            return 0;
        --m_left;
        return *m_data++;
    }

    // Sign-extended from its top byte.
    std::int64_t Integer(int bytes)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{Byte()} << (8 * i);
        // Example: one byte 0xFF has bit 7 set, so every higher bit is filled and the result is
        // -1. With eight bytes no filling is needed.
        if (bytes < 8 && (value >> (8 * bytes - 1) & 1))
            value |= ~std::uint64_t{0} << (8 * bytes);
        return static_cast<std::int64_t>(value);
    }

    // At most what is left: a count never exceeds the bytes its elements need.
    std::size_t Length()
    {
        std::uint64_t value = 0;
        // Seven bits per byte, low group first, with the high bit set on every byte but the last.
        // At most ten bytes are read, fewer if the input ends.
        for (int shift = 0; shift < 64 && m_left > 0; shift += 7) {
            const std::uint8_t byte = Byte();
            value |= std::uint64_t{byte & 0x7Fu} << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        // The cap is what is left after the length bytes, since each element or text byte needs at
        // least one input byte.
        return value < m_left ? static_cast<std::size_t>(value) : m_left;
    }

    std::string Bytes(std::size_t count)
    {
        count = count < m_left ? count : m_left;
        std::string text(reinterpret_cast<const char*>(m_data), count);
        m_data += count;
        m_left -= count;
        return text;
    }

    const std::uint8_t* m_data;
    std::size_t m_left;
};

// Example: 300 is written as 0xAC 0x02 (44 with the continuation bit, then 2). Zero still writes
// one byte.
void PutLength(std::string& out, std::size_t value)
{
    do {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        out.push_back(static_cast<char>(value != 0 ? low | 0x80 : low));
    } while (value != 0);
}

void PutText(std::string& out, const std::string& text)
{
    // Lengths up to 31 fit the five bits 3-7 of the short text tag; longer texts take a separate
    // length.
    if (text.size() < 32) {
        out.push_back(static_cast<char>(ShortText | text.size() << 3));
    } else {
        out.push_back(Text);
        PutLength(out, text.size());
    }
    out += text;
}

void PutInteger(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The fewest bytes that sign-extend back to the value.
int IntegerWidth(std::int64_t value)
{
    for (int bytes = 1; bytes < 8; ++bytes) {
        // Example: 127 and -128 fit one byte, 128 needs two, and the int64 minimum falls through
        // to 8.
        const std::int64_t limit = std::int64_t{1} << (8 * bytes - 1);
        if (value >= -limit && value < limit)
            return bytes;
    }
    return 8;
}

void Put(std::string& out, const PropertyTree& tree)
{
    if (tree.isNull()) {
        out.push_back(Null);
    } else if (tree.isScalar()) {
        const PropertyTreeScalar& scalar = tree.getScalar();
        switch (scalar.kind()) {
        case PropertyTreeScalar::Kind::Bool:
            out.push_back(static_cast<char>(Bool | (scalar.toInt() != 0 ? 8 : 0)));
            break;
        case PropertyTreeScalar::Kind::Int: {
            const std::int64_t value = scalar.toInt();
            const int bytes = IntegerWidth(value);
            // Width minus one goes into bits 3-5, which Reader::Tree adds one back to.
            out.push_back(static_cast<char>(Int | (bytes - 1) << 3));
            PutInteger(out, static_cast<std::uint64_t>(value), bytes);
            break;
        }
        case PropertyTreeScalar::Kind::Double: {
            const double value = scalar.toDouble();
            std::uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            out.push_back(Double);
            PutInteger(out, bits, 8);
            break;
        }
        case PropertyTreeScalar::Kind::String:
            PutText(out, scalar.toString());
            break;
        }
    } else if (tree.isList()) {
        out.push_back(List);
        PutLength(out, tree.getList().size());
        for (const PropertyTree& element : tree.getList())
            Put(out, element);
    } else {
        out.push_back(Map);
        PutLength(out, tree.getMap().size());
        for (const auto& [key, value] : tree.getMap()) {
            // Keys are written as a length and bytes with no tag, as the map branch of
            // Reader::Tree reads them.
            PutLength(out, key.size());
            out += key;
            Put(out, value);
        }
    }
}

} // namespace

PropertyTree Decode(const std::uint8_t* data, std::size_t size)
{
    return Reader(data, size).Tree(0);
}

std::string Encode(const PropertyTree& tree)
{
    std::string out;
    Put(out, tree);
    return out;
}

} // namespace FuzzTree
