/*
 * Unpacks the first entry of a zip archive into a resource's final file. It refuses entries that
 * are not plain stored or deflated files, that are too large, or that inflate too far. Extract
 * checks the header's sizes, then opens the entry raw through QuaZip over ArchiveDevice, a
 * windowed reader of the archive. It copies or inflates the entry with ISA-L into a Sink, which
 * counts bytes, computes the CRC, enforces the declared size and the abort flag, and writes to a
 * QSaveFile. That file is committed only once size and CRC match the header.
 */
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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace Kaleon {

namespace {

constexpr qint64 kBlock = qint64{1} << 20;
// The high byte of the zip "version made by" field names the host system, 3 being Unix, whose
// entries hold a POSIX file mode in the high 16 bits of the external attributes.
constexpr quint16 kMadeOnUnix = 3;
constexpr quint32 kFileTypeMask = 0170000;
constexpr quint32 kSymbolicLink = 0120000;
constexpr quint32 kDirectory = 0040000;
// Zip method numbers: 0 stored, 8 deflated.
constexpr int kStored = 0;
constexpr int kDeflated = 8;

bool IsPlainFile(const QuaZipFileInfo64& info)
{
    if (info.name.endsWith(QLatin1Char('/')))
        return false;
    // Only Unix-made entries carry a mode to check; any other entry not named like a folder counts
    // as plain.
    if ((info.versionCreated >> 8) != kMadeOnUnix)
        return true;
    const quint32 type = (info.externalAttr >> 16) & kFileTypeMask;
    // Example: attributes 0xA1FF0000 give mode 0120777, whose type bits are 0120000, a symbolic
    // link, so the entry is refused.
    return type != kSymbolicLink && type != kDirectory;
}

// The archive through a window of its bytes. Minizip walks a header a few bytes at a time with
// a seek before many reads: through a file each is a system call (and, buffered, a 16 KiB refill
// after every seek), and a header whose extra-field length runs past the end of the file made
// thousands of them, seconds long. Here small reads come from the window and reads past the end
// make no call at all; the entry's data still arrive in large reads.
class ArchiveDevice final : public QIODevice
{
public:
    explicit ArchiveDevice(std::string path)
        : m_path(std::move(path))
    {
    }
    ~ArchiveDevice() override
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }

    bool OpenArchive()
    {
        m_handle = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        // A directory or device is refused; a handle already opened is closed by the destructor.
        if (m_handle < 0 || ::fstat(m_handle, &status) != 0 || !S_ISREG(status.st_mode))
            return false;
        m_size = status.st_size;
        // Never larger than the file, so a small archive allocates only its own size.
        m_window.resize(static_cast<std::size_t>(std::min<qint64>(m_size, kWindow)));
        return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 at = pos();
        const qint64 count = std::min(maxSize, m_size - at);
        if (count <= 0)
            return 0;
        // A read at least as large as the window goes straight to the file.
        if (count >= kWindow)
            return ReadAt(data, count, at);
        // Reloaded from the requested offset only when the range is not wholly inside the window.
        // Example: with the window at [0, 262144), a 30-byte read at 262140 runs past it, so the
        // window restarts at 262140.
        if (at < m_windowStart || at + count > m_windowStart + m_windowLength) {
            const qint64 length = ReadAt(m_window.data(), std::min<qint64>(kWindow, m_size - at), at);
            if (length < 0)
                return -1;
            m_windowStart = at;
            m_windowLength = length;
        }
        // Fewer bytes than asked when a reload came up short, as when the file shrank.
        const qint64 served = std::min(count, m_windowStart + m_windowLength - at);
        std::memcpy(data, m_window.data() + (at - m_windowStart), static_cast<std::size_t>(served));
        return served;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 kWindow = qint64{256} << 10;

    // pread leaves the descriptor's offset alone, so QIODevice's pos() is the only position.
    // Returns -1 only when nothing was read; an error or end of file after some bytes returns the
    // count so far.
    qint64 ReadAt(char* data, qint64 size, qint64 at) const
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t count = ::pread(m_handle, data + done, static_cast<std::size_t>(size - done), at + done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return count < 0 && done == 0 ? -1 : done;
            done += count;
        }
        return done;
    }

    const std::string m_path;
    int m_handle = -1;
    qint64 m_size = 0;
    std::vector<char> m_window;
    qint64 m_windowStart = 0;
    qint64 m_windowLength = 0;
};

// Writes the checked output and keeps count of it.
class Sink
{
public:
    Sink(QSaveFile& file, quint64 expectedSize, const std::atomic<bool>& aborted)
        : m_file(file)
        , m_expectedSize(expectedSize)
        , m_aborted(aborted)
    {
    }

    // False with the reason set when the block is refused or cannot be written.
    bool Write(const unsigned char* data, std::size_t size)
    {
        // Checked on every block, so abort() from another thread stops an extraction at its next
        // write.
        if (m_aborted.load(std::memory_order_relaxed))
            return Refuse("aborted");
        // More than the header announced is refused before it is written.
        if (size > m_expectedSize - m_written)
            return Refuse("the entry is longer than its header says");
        m_crc = crc32_gzip_refl(m_crc, data, size);
        m_written += size;
        if (m_file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            return Refuse("cannot write: " + m_file.errorString().toStdString());
        return true;
    }

    bool Refuse(std::string reason)
    {
        m_reason = std::move(reason);
        return false;
    }

    quint64 written() const { return m_written; }
    quint32 crc() const { return m_crc; }
    const std::string& reason() const { return m_reason; }

private:
    QSaveFile& m_file;
    const quint64 m_expectedSize;
    const std::atomic<bool>& m_aborted;
    quint64 m_written = 0;
    quint32 m_crc = 0;
    std::string m_reason;
};

// The most output that this much compressed input may give.
std::uint64_t RatioBound(std::uint64_t compressed)
{
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // Saturates instead of wrapping, so a huge compressed size cannot yield a small bound.
    if (compressed > (most - QuazipExtractor::kRatioSlack) / QuazipExtractor::kMaxRatio)
        return most;
    return compressed * QuazipExtractor::kMaxRatio + QuazipExtractor::kRatioSlack;
}

// Copies until QuaZip reads 0 bytes; Sink refuses the first block past the declared size.
bool CopyStored(QuaZipFile& entry, Sink& sink)
{
    std::vector<unsigned char> block(static_cast<std::size_t>(kBlock));
    for (;;) {
        const qint64 count = entry.read(reinterpret_cast<char*>(block.data()), kBlock);
        if (count < 0)
            return sink.Refuse("cannot read the entry");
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
    // Raw deflate with no gzip or zlib wrapper, as a raw-opened zip entry holds; the CRC is left
    // to Sink.
    state->crc_flag = ISAL_DEFLATE;
    std::uint64_t read = 0;
    while (state->block_state != ISAL_BLOCK_FINISH) {
        const qint64 count = entry.read(reinterpret_cast<char*>(input.data()), kBlock);
        // Input running out before the final block marks a truncated entry.
        if (count <= 0)
            return sink.Refuse("the entry ends before its last block");
        // Compressed bytes handed to the decoder so far; minus avail_in, what it has consumed.
        read += static_cast<std::uint64_t>(count);
        state->next_in = input.data();
        state->avail_in = static_cast<std::uint32_t>(count);
        // Decodes while this input lasts or the output buffer was filled, since a full buffer may
        // leave output pending.
        do {
            state->next_out = output.data();
            state->avail_out = static_cast<std::uint32_t>(output.size());
            const std::uint32_t pending = state->avail_in;
            if (isal_inflate(state.get()) != ISAL_DECOMP_OK)
                return sink.Refuse("the entry's data are damaged");
            // The output buffer restarts each pass, so this is one call's output. Example for the
            // bound below: after a 1 MiB read with 200 KiB unconsumed, output is held to
            // RatioBound(843776).
            const std::size_t produced = output.size() - state->avail_out;
            // A decoder that neither reads nor writes would spin forever on hostile input.
            if (produced == 0 && pending == state->avail_in && state->block_state != ISAL_BLOCK_FINISH)
                return sink.Refuse("the entry's data are damaged");
            // Counted against the input consumed so far, not the size the header declares: a
            // bomb padded to a harmless declared ratio is stopped as early as an honest one.
            if (sink.written() + produced > RatioBound(read - state->avail_in))
                return sink.Refuse("the entry inflates past " + std::to_string(QuazipExtractor::kMaxRatio)
                                   + " times its compressed size");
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

void QuazipExtractor::abort()
{
    // Read before Extract starts and by each Sink write.
    m_aborted = true;
}

App::IPostProcessor::Result QuazipExtractor::process(const App::ResourceDescriptor* descriptor) const
{
    // The old final file is removed before extracting and the received archive after, on success
    // and failure alike.
    App::removeFile(descriptor->localPath);
    const std::string refused = Extract(descriptor->receivedPath, descriptor->localPath);
    App::removeFile(descriptor->receivedPath);
    if (refused.empty())
        return Done;
    LOG(ERROR) << "failed to extract zip archive=" << descriptor->localPath.utf8string() << ": " << refused;
    return Failed;
}

std::string QuazipExtractor::Extract(const ioPath& archive, const ioPath& destination) const
{
    if (m_aborted)
        return "aborted";
    ArchiveDevice file(archive.utf8string());
    if (!file.OpenArchive())
        return "not a readable archive";
    QuaZip zip(&file);
    // Only the first entry is considered; any others are ignored.
    if (!zip.open(QuaZip::mdUnzip) || !zip.goToFirstFile())
        return "not a readable archive";
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info) || !IsPlainFile(info) || info.isEncrypted()
        || (info.method != kStored && info.method != kDeflated))
        return "the first entry is no plain stored or deflated file";
    // These checks use the header's sizes before any byte is read; Sink and Inflate hold the
    // actual output to the same limits.
    if (info.uncompressedSize > m_maxEntrySize)
        return "the entry is larger than " + std::to_string(m_maxEntrySize) + " bytes";
    if (info.uncompressedSize > RatioBound(info.compressedSize))
        return "the entry declares more than " + std::to_string(kMaxRatio) + " times its compressed size";
    std::error_code noSpace;
    const auto space = std::filesystem::space(std::filesystem::path(destination.utf8string()).parent_path(), noSpace);
    // When the free space cannot be queried, this check is skipped.
    if (!noSpace && info.uncompressedSize > space.available)
        return "the entry is larger than the free space of its disk";

    // Raw: minizip would inflate with zlib and check the CRC itself; we do both, faster.
    QuaZipFile entry(&zip);
    int method = 0;
    int level = 0;
    // The last argument opens the entry raw: QuaZip yields the compressed bytes and reports the
    // method, which must agree with the header.
    if (!entry.open(QIODevice::ReadOnly, &method, &level, true) || method != info.method)
        return "cannot open the entry";

    // The final file appears whole or not at all.
    QSaveFile output(QString::fromStdString(destination.utf8string()));
    // An early return leaves the QSaveFile uncommitted, and its destructor discards what was
    // written.
    if (!output.open(QIODevice::WriteOnly))
        return "cannot write " + destination.utf8string();
    Sink sink(output, info.uncompressedSize, m_aborted);
    const bool copied = method == kStored ? CopyStored(entry, sink) : Inflate(entry, sink);
    entry.close();
    if (!copied)
        return sink.reason();
    // Sink already refused a longer entry; a shorter one, a CRC unlike the header's, or an error
    // QuaZip recorded is caught here.
    if (entry.getZipError() != UNZ_OK || sink.written() != info.uncompressedSize || sink.crc() != info.crc)
        return "the entry's size or CRC differs from its header";
    // Only now does the output replace the file at the destination.
    return output.commit() ? std::string() : "cannot write " + destination.utf8string();
}

} // namespace Kaleon
