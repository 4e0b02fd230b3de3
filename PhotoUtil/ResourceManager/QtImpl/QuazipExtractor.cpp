#include "QtImpl/QuazipExtractor.h"

#include "App/FileFunctions.h"
#include "App/ResourceDescriptor.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <QSaveFile>

#include <glog/logging.h>

#include <memory>
#include <vector>

namespace Kaleon {

namespace {

constexpr qint64 kBlock = qint64{1} << 20;
constexpr quint16 kMadeOnUnix = 3;
constexpr quint32 kFileTypeMask = 0170000;
constexpr quint32 kSymbolicLink = 0120000;
constexpr quint32 kDirectory = 0040000;
constexpr int kStored = 0;
constexpr int kDeflated = 8;

bool IsPlainFile(const QuaZipFileInfo64& info)
{
    if (info.name.endsWith(QLatin1Char('/')))
        return false;
    if ((info.versionCreated >> 8) != kMadeOnUnix)
        return true;
    const quint32 type = (info.externalAttr >> 16) & kFileTypeMask;
    return type != kSymbolicLink && type != kDirectory;
}

// Writes the checked output and keeps count of it.
class Sink
{
public:
    Sink(QSaveFile& file, quint64 expectedSize)
        : m_file(file)
        , m_expectedSize(expectedSize)
    {
    }

    bool Write(const unsigned char* data, std::size_t size)
    {
        // More than the header announced is refused before it is written: no bomb gets further.
        if (size > m_expectedSize - m_written)
            return false;
        m_crc = crc32_gzip_refl(m_crc, data, size);
        m_written += size;
        return m_file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
    }

    quint64 written() const { return m_written; }
    quint32 crc() const { return m_crc; }

private:
    QSaveFile& m_file;
    const quint64 m_expectedSize;
    quint64 m_written = 0;
    quint32 m_crc = 0;
};

bool CopyStored(QuaZipFile& entry, Sink& sink)
{
    std::vector<unsigned char> block(static_cast<std::size_t>(kBlock));
    for (;;) {
        const qint64 count = entry.read(reinterpret_cast<char*>(block.data()), kBlock);
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        if (!sink.Write(block.data(), static_cast<std::size_t>(count)))
            return false;
    }
}

bool Inflate(QuaZipFile& entry, Sink& sink)
{
    std::vector<unsigned char> input(static_cast<std::size_t>(kBlock));
    std::vector<unsigned char> output(static_cast<std::size_t>(kBlock));
    const auto state = std::make_unique<inflate_state>();
    isal_inflate_init(state.get());
    state->crc_flag = ISAL_DEFLATE;
    while (state->block_state != ISAL_BLOCK_FINISH) {
        const qint64 count = entry.read(reinterpret_cast<char*>(input.data()), kBlock);
        if (count <= 0)
            return false; // a read error, or the stream ends before its last block
        state->next_in = input.data();
        state->avail_in = static_cast<std::uint32_t>(count);
        do {
            state->next_out = output.data();
            state->avail_out = static_cast<std::uint32_t>(output.size());
            const std::uint32_t pending = state->avail_in;
            if (isal_inflate(state.get()) != ISAL_DECOMP_OK)
                return false;
            const std::size_t produced = output.size() - state->avail_out;
            // A decoder that neither reads nor writes would spin forever on hostile input.
            if (produced == 0 && pending == state->avail_in && state->block_state != ISAL_BLOCK_FINISH)
                return false;
            if (produced > 0 && !sink.Write(output.data(), produced))
                return false;
        } while (state->block_state != ISAL_BLOCK_FINISH && (state->avail_in > 0 || state->avail_out == 0));
    }
    return true;
}

} // namespace

QuazipExtractor::QuazipExtractor(std::uint64_t maxEntrySize)
    : m_maxEntrySize(maxEntrySize)
{
}

QuazipExtractor::~QuazipExtractor() = default;

App::IPostProcessor::Result QuazipExtractor::process(const App::ResourceDescriptor* descriptor) const
{
    App::removeFile(descriptor->localPath);
    const bool extracted = Extract(descriptor->receivedPath, descriptor->localPath);
    App::removeFile(descriptor->receivedPath);
    if (extracted)
        return Done;
    LOG(ERROR) << "failed to extract zip archive=" << descriptor->localPath.utf8string();
    return Failed;
}

bool QuazipExtractor::Extract(const ioPath& archive, const ioPath& destination) const
{
    QuaZip zip(QString::fromStdString(archive.utf8string()));
    if (!zip.open(QuaZip::mdUnzip) || !zip.goToFirstFile())
        return false;
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info) || !IsPlainFile(info) || info.isEncrypted()
        || info.uncompressedSize > m_maxEntrySize || (info.method != kStored && info.method != kDeflated))
        return false;

    // Raw: minizip would inflate with zlib and check the CRC itself; we do both, faster.
    QuaZipFile entry(&zip);
    int method = 0;
    int level = 0;
    if (!entry.open(QIODevice::ReadOnly, &method, &level, true))
        return false;
    if (method != info.method)
        return false;

    // The final file appears whole or not at all.
    QSaveFile output(QString::fromStdString(destination.utf8string()));
    if (!output.open(QIODevice::WriteOnly))
        return false;
    Sink sink(output, info.uncompressedSize);
    const bool copied = method == kStored ? CopyStored(entry, sink) : Inflate(entry, sink);
    entry.close();
    if (!copied || entry.getZipError() != UNZ_OK || sink.written() != info.uncompressedSize || sink.crc() != info.crc)
        return false;
    return output.commit();
}

} // namespace Kaleon
