/*
 * Keeps image metadata as a three-level property tree and converts it to and from a
 * length-prefixed byte stream. StreamWriter and StreamReader encode the counts and texts. Read
 * builds a fresh tree and installs it only after the whole stream, including its end check, has
 * parsed. Create from a path checks the magic and hands the file to Read through FileInput. Clear
 * walks down the given names, then either removes one node or filters tags through RemoveTags.
 */
#include "Proc/ImageMetadata.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Proc {

namespace {

// Stream layout, integers as 32-bit little-endian, texts as length then bytes:
//   "KMD1", section count, { section name, block count, { block name, tag count,
//   { tag name, value } } }
constexpr std::array<char, 4> kMagic = {'K', 'M', 'D', '1'};

class StreamWriter
{
public:
    explicit StreamWriter(Core::IDataOutput& output)
        : m_output(output)
    {
    }

    void Magic() { m_output.Write(kMagic.data(), kMagic.size()); }

    void Count(std::size_t count)
    {
        // Counts and lengths must fit the 32-bit field; a larger one throws before its bytes are
        // written, though the items before it are already out.
        if (count > 0xFFFFFFFFu)
            throw std::length_error("ImageMetadata: too large to write");
        const auto value = static_cast<std::uint32_t>(count);
        // Low byte first: a count of 258 is written as 02 01 00 00.
        const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                        static_cast<unsigned char>(value >> 16),
                                        static_cast<unsigned char>(value >> 24)};
        m_output.Write(bytes, sizeof bytes);
    }

    void Text(const std::string& text)
    {
        Count(text.size());
        m_output.Write(text.data(), text.size());
    }

private:
    Core::IDataOutput& m_output;
};

// Every length is checked against what the input really holds before it is trusted.
class StreamReader
{
public:
    explicit StreamReader(Core::IDataInput& input)
        : m_input(input)
    {
    }

    void Magic()
    {
        // Zero-filled so the comparison never reads unset bytes after a short read.
        std::array<char, 4> magic{};
        if (m_input.Read(magic.data(), magic.size()) != magic.size() || magic != kMagic)
            throw std::runtime_error("ImageMetadata: not a metadata stream");
    }

    std::uint32_t Count()
    {
        unsigned char bytes[4];
        Exact(bytes, sizeof bytes);
        // Reassembles the low-byte-first value, so 02 01 00 00 gives 258.
        return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
            | std::uint32_t(bytes[3]) << 24;
    }

    std::string Text()
    {
        // Grows with the bytes actually read, so a forged length cannot reserve memory.
        constexpr std::size_t kChunk = 64 * 1024;
        // A length of 100000 reads one 65536-byte chunk and then 34464 bytes; a length past the
        // data throws at the first short chunk, having grown the text by at most one chunk.
        std::size_t remaining = Count();
        std::string text;
        while (remaining > 0) {
            const std::size_t chunk = std::min(remaining, kChunk);
            const std::size_t offset = text.size();
            text.resize(offset + chunk);
            Exact(&text[offset], chunk);
            remaining -= chunk;
        }
        return text;
    }

    void End()
    {
        char extra;
        // A successful one-byte read means more data follows the stream, which Read rejects.
        if (m_input.Read(&extra, 1) != 0)
            throw std::runtime_error("ImageMetadata: bytes after the metadata stream");
    }

private:
    void Exact(void* data, std::size_t size)
    {
        // A short read means the stream ended early; the partial bytes are dropped with the
        // exception.
        if (m_input.Read(data, size) != size)
            throw std::runtime_error("ImageMetadata: truncated metadata stream");
    }

    Core::IDataInput& m_input;
};

bool Named(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Removes the named tags beneath node; depth 1 is a section, 2 a block.
void RemoveTags(Core::Property& node, int depth, const std::vector<std::string>& names)
{
    // Names are collected first, because removing children while iterating over them would break
    // the loop.
    std::vector<std::string> doomed;
    for (Core::Property& child : node) {
        // At depth 2 the children are tags; from a section it recurses once, so every block of the
        // section is filtered.
        if (depth == 2) {
            if (Named(names, child.Name()))
                doomed.push_back(child.Name());
        } else {
            RemoveTags(child, depth + 1, names);
        }
    }
    for (const std::string& name : doomed)
        node.RemoveChild(name);
}

// Reads a file through the data-input interface.
class FileInput final : public Core::IDataInput
{
public:
    explicit FileInput(std::ifstream& file)
        : m_file(file)
    {
    }
    ~FileInput() override = default;

    // gcount gives the bytes actually read, fewer at end of file, which StreamReader turns into an
    // error or accepts as the end.
    std::size_t Read(void* data, std::size_t size) override
    {
        m_file.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
        return static_cast<std::size_t>(m_file.gcount());
    }

private:
    std::ifstream& m_file;
};

} // namespace

ImageMetadata::~ImageMetadata() = default;

boost::intrusive_ptr<IImageMetadata> ImageMetadata::Create()
{
    return boost::intrusive_ptr<IImageMetadata>(new ImageMetadata());
}

boost::intrusive_ptr<IImageMetadata> ImageMetadata::Create(const ioPath& path,
                                                           const boost::intrusive_ptr<const Conf::IFormatCodecVideo>&)
{
    std::ifstream file(path.utf8string(), std::ios::binary);
    if (!file)
        throw std::runtime_error("ImageMetadata: cannot open " + path.utf8string());
    boost::intrusive_ptr<IImageMetadata> metadata = Create();
    // The magic is checked here so that a file which is not a stream gives empty metadata instead
    // of Read's exception.
    std::array<char, 4> magic{};
    file.read(magic.data(), magic.size());
    if (file.gcount() != static_cast<std::streamsize>(magic.size()) || magic != kMagic)
        return metadata;
    // Rewinds so Read sees the magic again; clear first resets any stream state flags, since a
    // stream with failbit set ignores seekg.
    file.clear();
    file.seekg(0);
    // FileInput only refers to file, which stays open until this function returns, after Read has
    // finished.
    metadata->Read(boost::intrusive_ptr<Core::IDataInput>(new FileInput(file)));
    return metadata;
}

void ImageMetadata::Write(const boost::intrusive_ptr<Core::IDataOutput>& output) const
{
    // Writes the tree depth-first: each section's name and block count, each block's name and tag
    // count, then name and value for each tag. Values go out as raw bytes with their lengths, so
    // NUL bytes survive.
    StreamWriter writer(*output);
    writer.Magic();
    writer.Count(m_root.ChildCount());
    for (const Core::Property& section : m_root) {
        writer.Text(section.Name());
        writer.Count(section.ChildCount());
        for (const Core::Property& block : section) {
            writer.Text(block.Name());
            writer.Count(block.ChildCount());
            for (const Core::Property& tag : block) {
                writer.Text(tag.Name());
                writer.Text(tag.GetString());
            }
        }
    }
}

void ImageMetadata::Read(const boost::intrusive_ptr<Core::IDataInput>& input)
{
    StreamReader reader(*input);
    reader.Magic();
    // Built aside, so a throw partway through the stream leaves m_root as it was.
    Core::Property root;
    for (std::uint32_t sections = reader.Count(); sections > 0; --sections) {
        // operator[] finds or creates the child, so a repeated name fills the existing node.
        Core::Property& section = root[reader.Text()];
        for (std::uint32_t blocks = reader.Count(); blocks > 0; --blocks) {
            Core::Property& block = section[reader.Text()];
            for (std::uint32_t tags = reader.Count(); tags > 0; --tags) {
                Core::Property& tag = block[reader.Text()];
                tag.SetString(reader.Text());
            }
        }
    }
    // Checked before the swap, so trailing bytes also leave the old content in place.
    reader.End();
    m_root = std::move(root);
}

boost::intrusive_ptr<IImageMetadata> ImageMetadata::Copy() const
{
    // The defaulted copy constructor copies m_root, while boost's intrusive_ref_counter starts the
    // copy at its own zero count.
    return boost::intrusive_ptr<IImageMetadata>(new ImageMetadata(*this));
}

const Core::Property& ImageMetadata::GetRoot() const
{
    return m_root;
}

void ImageMetadata::SetValue(const std::string& section, const std::string& block, const std::string& tag,
                             const std::string& value)
{
    // Each operator[] creates a missing level, and empty names become levels too; for example,
    // Comment with an empty block and tag stores its value two empty-named levels down.
    m_root[section][block][tag].SetString(value);
}

void ImageMetadata::Clear(const std::string& section, const std::string& block, const std::string& tag,
                          const std::vector<std::string>& names)
{
    // An empty or absent section addresses nothing, so nothing changes.
    if (section.empty() || !m_root.ChildExists(section))
        return;
    Core::Property* parent = &m_root;
    Core::Property* node = &m_root[section];
    int depth = 1;
    // Walks down block and then tag, stopping at the first empty name; a missing name means there
    // is nothing to clear. depth ends at 1 for a section, 2 for a block and 3 for a tag, and
    // parent stays one level above so the node can be removed.
    for (const std::string* name : {&block, &tag}) {
        if (name->empty())
            break;
        if (!node->ChildExists(*name))
            return;
        parent = node;
        node = &(*node)[*name];
        ++depth;
    }
    // With no names the addressed node goes: Exif with an empty block and tag removes the whole
    // section. With names, a section or block is instead filtered through RemoveTags.
    if (names.empty())
        parent->RemoveChild(node->Name());
    else if (depth == 3) {
        if (Named(names, node->Name()))
            parent->RemoveChild(node->Name());
    } else
        RemoveTags(*node, depth, names);
}

} // namespace Proc
