#include "JpegDecoder_p.h"

#include "Kaleon/WorkspaceWindow.h"
#include "PictureMemory_p.h"
#include "Util/MemoryBudget.h"

#include <QByteArray>
#include <QColorSpace>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, which it needs; it names libjpeg's warnings.
#include <jerror.h>

namespace Kaleon {

JpegBytes::~JpegBytes() = default;

namespace {

// The decoder is handed the bytes in pieces, so that an abandoned read stops soon even while
// libjpeg reads a progressive picture's every scan before its first row, and so that a file holds
// no more than a piece of memory however large it is.
constexpr size_t INPUT_PIECE = 256 * 1024;
// Rows decoded between two looks at whether the read was abandoned.
constexpr JDIMENSION ROWS_PER_BATCH = 32;
// Bytes an encoder may leave after the data of a scan, as padding; more is picture data that the
// decoder did not use, the picture before it decoded from damaged data.
constexpr unsigned STRAY_BYTES = 16;
// Blocks all scans may visit together, per block of the picture. An encoder's progression visits
// each block 5 or 6 times, and no encoder known more than 10; scans repeated beyond cost time
// without end (each overwrites what the one before it gave).
constexpr unsigned long long SCAN_VISITS_PER_BLOCK = 16;

std::atomic<void (*)(unsigned long)> s_progressProbe{nullptr};

// A reader of bytes that holds one piece of them, for the walk over the markers.
class Pieces
{
public:
    Pieces(JpegBytes& bytes, quint64 limit, const std::atomic<bool>* abandoned)
        : m_bytes(bytes), m_limit(limit), m_abandoned(abandoned), m_piece(INPUT_PIECE)
    {
    }

    // The byte at offset, or -1 past the end (or once the read is abandoned).
    int At(quint64 offset)
    {
        if (!Holds(offset) && !Load(offset))
            return -1;
        return m_piece[size_t(offset - m_start)];
    }

    // Where the next 0xFF byte from offset on is, or m_end when there is none.
    quint64 NextFF(quint64 offset)
    {
        while (Holds(offset) || Load(offset)) {
            const uchar* from = m_piece.data() + (offset - m_start);
            const void* found = std::memchr(from, 0xFF, size_t(m_start + m_size - offset));
            if (found != nullptr)
                return offset + quint64(static_cast<const uchar*>(found) - from);
            offset = m_start + m_size;
        }
        return offset;
    }

private:
    bool Holds(quint64 offset) const { return offset >= m_start && offset - m_start < m_size; }

    bool Load(quint64 offset)
    {
        if (offset >= m_limit || (m_abandoned != nullptr && m_abandoned->load(std::memory_order_relaxed)))
            return false;
        m_start = offset;
        m_size = m_bytes.Read(offset, m_piece.data(), size_t(std::min<quint64>(INPUT_PIECE, m_limit - offset)));
        // Bytes that end sooner than they did are at their end.
        if (m_size < std::min<quint64>(INPUT_PIECE, m_limit - offset))
            m_limit = offset + m_size;
        return m_size > 0;
    }

    JpegBytes& m_bytes;
    quint64 m_limit;
    const std::atomic<bool>* m_abandoned;
    std::vector<uchar> m_piece;
    quint64 m_start = 0;
    size_t m_size = 0;
};

// A marker that opens a segment or ends the picture: where its code byte is, the code, and whether
// the bytes up to it since the last segment were the compressed data of a scan or stray bytes
// between segments.
struct Marker
{
    quint64 at;
    int code;
    bool afterScanData;
};

enum class Step { Marker, EndInScanData, Cut };

// Walks a JPEG from its start marker on, segment by segment. The end marker cannot occur earlier:
// segments are skipped by their length, and in the compressed data a 0xFF byte is always followed
// by a zero byte, a restart marker or a marker that ends it.
class SegmentWalk
{
public:
    explicit SegmentWalk(Pieces& pieces) : m_pieces(pieces) {}

    // The next marker, or where the bytes end: in a scan's data, or anywhere else (in a segment,
    // between two, or in a marker).
    Step Next(Marker& marker)
    {
        for (;;) {
            quint64 at = m_pieces.NextFF(m_at);
            if (m_pieces.At(at) < 0) {
                m_at = at;
                return m_inScan ? Step::EndInScanData : Step::Cut;
            }
            int code = 0xFF;
            while (code == 0xFF)
                code = m_pieces.At(++at);
            if (code < 0)
                return Step::Cut;
            m_at = at + 1;
            // A zero byte that keeps a 0xFF of the data, a restart marker, or a marker of no length.
            if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7))
                continue;
            marker = {at, code, m_inScan};
            if (code == 0xD9)
                return Step::Marker;
            const int high = m_pieces.At(m_at);
            const int low = m_pieces.At(m_at + 1);
            if (high < 0 || low < 0 || (high << 8 | low) < 2)
                return Step::Cut;
            m_at += quint64(high << 8 | low);
            // The segment whole, up to its last byte.
            if (m_pieces.At(m_at - 1) < 0)
                return Step::Cut;
            m_inScan = code == 0xDA;
            return Step::Marker;
        }
    }

    // Where the walk goes on from; where the bytes end, once they did.
    quint64 Offset() const { return m_at; }

private:
    Pieces& m_pieces;
    quint64 m_at = 2;
    bool m_inScan = false;
};

// How far a JPEG goes: up to its end marker, or to the end of its bytes in the data of a scan
// (its end marker alone may be missing), or it is cut anywhere else.
struct Extent
{
    enum Kind { Cut, WithoutEndMarker, Whole } kind = Cut;
    // The offset right after its end marker, or the end of the bytes.
    quint64 end = 0;
    // Where the first scan's data starts.
    quint64 firstScan = 0;
};

Extent ExtentOf(JpegBytes& bytes, const std::atomic<bool>* abandoned)
{
    Pieces pieces(bytes, std::numeric_limits<quint64>::max(), abandoned);
    Extent extent;
    if (pieces.At(0) != 0xFF || pieces.At(1) != 0xD8)
        return extent;
    SegmentWalk walk(pieces);
    Marker marker{};
    for (;;) {
        const Step step = walk.Next(marker);
        if (step == Step::Cut)
            return extent;
        if (step == Step::EndInScanData) {
            extent.kind = Extent::WithoutEndMarker;
            extent.end = walk.Offset();
            return extent;
        }
        if (marker.code == 0xD9) {
            // A file without a scan is no picture.
            if (extent.firstScan != 0)
                extent.kind = Extent::Whole;
            extent.end = marker.at + 1;
            return extent;
        }
        if (marker.code == 0xDA && extent.firstScan == 0)
            extent.firstScan = walk.Offset();
    }
}

enum class Outcome { Whole, Damaged, TooLarge, TooManyScans, OutOfMemory, Abandoned, Failed };

// Everything the decode keeps, in one object outside the stack frames libjpeg's errors jump over.
struct Decoding
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    JpegBytes* bytes;
    Extent extent;
    // The piece of input libjpeg reads (malloc'ed), where it starts in the bytes, and where the
    // next one does.
    uchar* piece;
    quint64 pieceAt;
    quint64 at;
    // Whether the end marker the bytes lack was given in their place.
    bool endGiven;
    // Walks the markers as far as the decode, to tell stray bytes between segments from the
    // unused data of a scan; made when first needed.
    Pieces* walkedPieces;
    SegmentWalk* walk;
    Marker walked;
    const std::atomic<bool>* abandoned;
    unsigned long progressCalls;
    int scansCounted;
    unsigned long long scanVisits;
    unsigned long long blocks;
    Outcome outcome;
    // The picture's rows, mapped whole (MapRows) once its share is granted: their pages are used
    // only as rows are decoded, so that a file that declares a vast picture and holds little of it
    // costs little before it is refused.
    uchar* pixels;
    size_t rows;
    size_t stride;
    // The share of the memory budget its peak takes, from once its header is read (a frame above
    // the jumps owns it).
    Util::MemoryReservation* memory;
    // Whether libjpeg keeps the coefficients of the whole picture, and how many rows of blocks of
    // each component's it has zeroed or written by now; the components of the scan read last.
    bool keepsCoefficients;
    JDIMENSION coefficientRows[MAX_COMPONENTS];
    bool inLastScan[MAX_COMPONENTS];
    // What the decode had filled of its share when it last looked.
    quint64 filledAtLook;
    JOCTET* profile;
    unsigned int profileSize;
    int orientation;
};

Decoding& DecodingOf(j_common_ptr info)
{
    return *static_cast<Decoding*>(info->client_data);
}

[[noreturn]] void Stop(j_common_ptr info, Outcome outcome)
{
    Decoding& decoding = DecodingOf(info);
    decoding.outcome = outcome;
    std::longjmp(decoding.jump, 1);
}

[[noreturn]] void OnError(j_common_ptr info)
{
    const int code = info->err->msg_code;
    Stop(info, code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? Outcome::OutOfMemory : Outcome::Failed);
}

void OnOutput(j_common_ptr) {}

// Whether the bytes libjpeg skipped up to where it reads now lay between two whole segments,
// not after the data of a scan. libjpeg warns of them once it has read the marker after them, and
// has moved on to no further than that marker's code.
bool StrayBetweenSegments(Decoding& decoding)
{
    if (decoding.endGiven)
        return false;
    const quint64 reached = decoding.pieceAt + quint64(decoding.info.src->next_input_byte - decoding.piece);
    if (decoding.walk == nullptr) {
        decoding.walkedPieces = new Pieces(*decoding.bytes, decoding.extent.end, nullptr);
        decoding.walk = new SegmentWalk(*decoding.walkedPieces);
        decoding.walked = {};
    }
    while (decoding.walked.at + 1 < reached) {
        if (decoding.walk->Next(decoding.walked) != Step::Marker)
            return false;
    }
    return !decoding.walked.afterScanData;
}

// libjpeg goes on after a warning; those that mean picture data is missing or wrong, and so
// would show as a grey, smeared or shifted part of it, stop the decode. A sequential scan whose
// header gives other bounds of its coefficients than all (JWRN_NOT_SEQUENTIAL) loses nothing:
// libjpeg decodes all of them, as the frame says.
void OnMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
        Stop(info, Outcome::Damaged);
    case JWRN_EXTRANEOUS_DATA:
        if (DecodingOf(info).endGiven ||
            (unsigned(info->err->msg_parm.i[0]) > STRAY_BYTES && !StrayBetweenSegments(DecodingOf(info))))
            Stop(info, Outcome::Damaged);
        break;
    default:
        break;
    }
}

void StopIfAbandoned(j_common_ptr info)
{
    const std::atomic<bool>* abandoned = DecodingOf(info).abandoned;
    if (abandoned != nullptr && abandoned->load(std::memory_order_relaxed))
        Stop(info, Outcome::Abandoned);
}

// Counts the blocks each scan visits as it starts, before its data is decoded.
void CountScan(Decoding& decoding)
{
    const jpeg_decompress_struct& info = decoding.info;
    if (info.input_scan_number == decoding.scansCounted)
        return;
    decoding.scansCounted = info.input_scan_number;
    // The scan before has been read whole.
    for (int i = 0; i < info.num_components; ++i) {
        if (decoding.inLastScan[i])
            decoding.coefficientRows[i] = info.comp_info[i].height_in_blocks;
        decoding.inLastScan[i] = false;
    }
    for (int i = 0; i < info.comps_in_scan; ++i)
        decoding.inLastScan[info.cur_comp_info[i]->component_index] = true;
    for (int i = 0; i < info.comps_in_scan; ++i)
        decoding.scanVisits += static_cast<unsigned long long>(info.cur_comp_info[i]->width_in_blocks) *
                               info.cur_comp_info[i]->height_in_blocks;
    if (decoding.scanVisits > SCAN_VISITS_PER_BLOCK * decoding.blocks)
        Stop(reinterpret_cast<j_common_ptr>(&decoding.info), Outcome::TooManyScans);
}

// The bytes of a component's coefficients that libjpeg keeps for rows of blocks of it; all of
// them without rows.
quint64 CoefficientBytes(const jpeg_component_info& component, std::optional<JDIMENSION> rows = {})
{
    const auto roundedUp = [](JDIMENSION blocks, int factor) {
        return (quint64(blocks) + quint64(factor) - 1) / quint64(factor) * quint64(factor);
    };
    const quint64 height = roundedUp(component.height_in_blocks, component.v_samp_factor);
    return roundedUp(component.width_in_blocks, component.h_samp_factor) * std::min<quint64>(rows.value_or(height), height) *
           sizeof(JBLOCK);
}

// What the decode has filled of its share by now: libjpeg zeroes the coefficient rows of a
// component as a scan first reaches them, and the picture's rows are written as they are decoded.
quint64 Filled(const Decoding& decoding)
{
    const jpeg_decompress_struct& info = decoding.info;
    quint64 filled = quint64(info.output_scanline) * decoding.stride;
    if (!decoding.keepsCoefficients)
        return filled;
    for (int i = 0; i < info.num_components; ++i) {
        JDIMENSION rows = decoding.coefficientRows[i];
        // The scan under way has reached its row of blocks, which libjpeg zeroes as it reads it.
        if (decoding.inLastScan[i])
            rows = std::max(rows, info.input_iMCU_row * JDIMENSION(info.comp_info[i].v_samp_factor));
        filled += CoefficientBytes(info.comp_info[i], rows);
    }
    return filled;
}

// Tells the share what the decode has filled, and stops the decode for want of memory once the
// process may no longer have what is still to come; every FILL_STEP bytes.
void LookAtMemory(Decoding& decoding)
{
    if (decoding.memory == nullptr || !*decoding.memory)
        return;
    const quint64 filled = Filled(decoding);
    if (filled < decoding.filledAtLook + FILL_STEP)
        return;
    decoding.filledAtLook = filled;
    if (!StillCoveredAt(*decoding.memory, filled))
        Stop(reinterpret_cast<j_common_ptr>(&decoding.info), Outcome::OutOfMemory);
}

// Called by libjpeg for every row of blocks, also while it reads a progressive picture's scans
// before its first row, however little input they take, and before each scan's first; and for
// every call that reads rows.
void OnProgress(j_common_ptr info)
{
    Decoding& decoding = DecodingOf(info);
    if (auto* probe = s_progressProbe.load(std::memory_order_relaxed))
        probe(++decoding.progressCalls);
    CountScan(decoding);
    StopIfAbandoned(info);
    LookAtMemory(decoding);
}

void OnInitSource(j_decompress_ptr) {}

void OnTermSource(j_decompress_ptr) {}

constexpr JOCTET END_MARKER[] = {0xFF, JPEG_EOI};

boolean OnFillInput(j_decompress_ptr info)
{
    const auto common = reinterpret_cast<j_common_ptr>(info);
    StopIfAbandoned(common);
    Decoding& decoding = DecodingOf(common);
    if (decoding.at >= decoding.extent.end) {
        // Bytes that end in the data of a scan are given the end marker they lack, once: the
        // decode then tells whether every row was there.
        if (decoding.extent.kind != Extent::WithoutEndMarker || decoding.endGiven)
            Stop(common, Outcome::Damaged);
        decoding.endGiven = true;
        info->src->next_input_byte = END_MARKER;
        info->src->bytes_in_buffer = sizeof END_MARKER;
        return TRUE;
    }
    const size_t read = decoding.bytes->Read(decoding.at, decoding.piece,
                                             size_t(std::min<quint64>(INPUT_PIECE, decoding.extent.end - decoding.at)));
    // The file is shorter than when it was walked.
    if (read == 0)
        Stop(common, Outcome::Damaged);
    info->src->next_input_byte = decoding.piece;
    info->src->bytes_in_buffer = read;
    decoding.pieceAt = decoding.at;
    decoding.at += read;
    return TRUE;
}

// Skipped bytes are not read.
void OnSkipInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    if (size_t(count) <= source->bytes_in_buffer) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= size_t(count);
        return;
    }
    Decoding& decoding = DecodingOf(reinterpret_cast<j_common_ptr>(info));
    const quint64 beyond = quint64(count) - source->bytes_in_buffer;
    if (decoding.endGiven || beyond > decoding.extent.end - decoding.at)
        Stop(reinterpret_cast<j_common_ptr>(info), Outcome::Damaged);
    source->bytes_in_buffer = 0;
    decoding.at += beyond;
}

// The orientation a camera recorded in the EXIF block of an APP1 segment (1 to 8), 1 when none.
int OrientationOf(const jpeg_marker_struct* marker)
{
    for (; marker != nullptr; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < 14 ||
            std::memcmp(marker->data, "Exif\0\0", 6) != 0)
            continue;
        const uchar* tiff = marker->data + 6;
        const size_t size = marker->data_length - 6;
        const bool big = tiff[0] == 'M' && tiff[1] == 'M';
        if (!big && !(tiff[0] == 'I' && tiff[1] == 'I'))
            return 1;
        const auto word = [tiff, big](size_t at) -> unsigned {
            return big ? unsigned(tiff[at]) << 8 | tiff[at + 1] : unsigned(tiff[at + 1]) << 8 | tiff[at];
        };
        const auto longWord = [&word, big](size_t at) -> size_t {
            return big ? size_t(word(at)) << 16 | word(at + 2) : size_t(word(at + 2)) << 16 | word(at);
        };
        if (word(2) != 42)
            return 1;
        const size_t directory = longWord(4);
        if (directory > size || size - directory < 2)
            return 1;
        const unsigned entries = word(directory);
        for (unsigned i = 0; i < entries && directory + 2 + (size_t(i) + 1) * 12 <= size; ++i) {
            const size_t entry = directory + 2 + size_t(i) * 12;
            if (word(entry) != 0x0112)
                continue;
            const unsigned value = word(entry + 8);
            return word(entry + 2) == 3 && value >= 1 && value <= 8 ? int(value) : 1;
        }
        return 1;
    }
    return 1;
}

// How the orientation tag says the picture is seen: mirrored left to right and top to bottom,
// then turned a quarter clockwise.
struct Turn
{
    bool mirrored;
    bool flipped;
    bool quarter;
};

const Turn& TurnOf(int orientation)
{
    static constexpr Turn TURNS[] = {
        {false, false, false}, {true, false, false}, {true, true, false}, {false, true, false},
        {false, true, true},   {false, false, true}, {true, false, true}, {true, true, true},
    };
    return TURNS[orientation - 1];
}

// Mirrors the picture's pixels (of Pixel each) where they are.
template <class Pixel>
void Mirror(QImage& image, bool mirrored, bool flipped)
{
    const int height = image.height();
    if (mirrored) {
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<Pixel*>(image.scanLine(y));
            std::reverse(line, line + image.width());
        }
    }
    if (flipped) {
        const size_t bytes = size_t(image.bytesPerLine());
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(image.scanLine(y), image.scanLine(y) + bytes, image.scanLine(height - 1 - y));
    }
}

// Rows first to end of turned, the picture turned a quarter clockwise: each is a column of the
// picture read from its bottom, so that each picture row is read once along its length.
template <class Pixel>
void TurnRows(const QImage& picture, QImage& turned, int first, int end)
{
    const int height = picture.height();
    const int rows = end - first;
    std::vector<Pixel*> out(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        out[size_t(i)] = reinterpret_cast<Pixel*>(turned.scanLine(first + i));
    for (int x = 0; x < height; ++x) {
        const auto* in = reinterpret_cast<const Pixel*>(picture.constScanLine(height - 1 - x)) + first;
        for (int i = 0; i < rows; ++i)
            out[size_t(i)][x] = in[i];
    }
}

// The picture as its orientation tag says it is seen, grey or RGB32, its share of the budget in
// memory: mirrored in its own pixels, and a picture turned a quarter made into a copy of its
// own, band by band, looking as it fills the rest of the share whether the process may still have
// it. Null where it may not (refusal OutOfMemory), or once abandoned becomes true.
QImage Upright(QImage image, int orientation, Util::MemoryReservation& memory, const std::atomic<bool>* abandoned,
               DecodeRefusal& refusal)
{
    const Turn& turn = TurnOf(orientation);
    const bool grey = image.format() == QImage::Format_Grayscale8;
    if (turn.mirrored || turn.flipped) {
        if (grey)
            Mirror<uchar>(image, turn.mirrored, turn.flipped);
        else
            Mirror<quint32>(image, turn.mirrored, turn.flipped);
    }
    if (!turn.quarter)
        return image;
    const quint64 own = quint64(image.sizeInBytes());
    // The copy is the rest of the share, which others may have taken meanwhile.
    if (!StillCoveredAt(memory, own)) {
        refusal.reason = DecodeRefusal::OutOfMemory;
        return {};
    }
    QImage turned(image.height(), image.width(), image.format());
    if (turned.isNull()) {
        refusal.reason = DecodeRefusal::OutOfMemory;
        return {};
    }
    turned.setColorSpace(image.colorSpace());
    turned.setDotsPerMeterX(image.dotsPerMeterY());
    turned.setDotsPerMeterY(image.dotsPerMeterX());
    FillWatch watch(memory, turned.bytesPerLine(), own);
    const bool whole = FillInBands(
        turned, watch,
        [&image, &turned, grey](int first, int end) {
            if (grey)
                TurnRows<uchar>(image, turned, first, end);
            else
                TurnRows<quint32>(image, turned, first, end);
        },
        [abandoned] { return abandoned != nullptr && abandoned->load(); });
    if (whole)
        return turned;
    if (abandoned == nullptr || !abandoned->load())
        refusal.reason = DecodeRefusal::OutOfMemory;
    return {};
}

// Whether size bytes of scans can hold the picture info declares. A Huffman coder spends at least
// a bit on every block of a component in the scan that holds its first coefficient. An arithmetic
// coder spends next to nothing on a block like its neighbours, so that a flat picture of any size
// takes a few hundred bytes: no size of its scans tells a hostile file from a valid one.
bool CanHold(const jpeg_decompress_struct& info, quint64 size)
{
    if (info.arith_code)
        return true;
    unsigned long long fewest = ULLONG_MAX;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& component = info.comp_info[i];
        fewest = std::min(fewest, static_cast<unsigned long long>(component.width_in_blocks) * component.height_in_blocks);
    }
    return fewest / 8 <= size;
}

// The most memory the decode holds at once: the picture's rows, with libjpeg's coefficients of the
// whole picture while it reads all scans before the rows, or twice the rows as they are turned a
// quarter upright (a mirror needs no copy). Its upright copy's rows are a stride of their own.
quint64 PeakCost(jpeg_decompress_struct& info, bool grey, int orientation)
{
    const auto rowsOf = [grey](JDIMENSION width, JDIMENSION height) {
        return quint64((size_t(width) * (grey ? 1 : 4) + 3) & ~size_t(3)) * height;
    };
    const quint64 rows = rowsOf(info.image_width, info.image_height);
    quint64 coefficients = 0;
    if (jpeg_has_multiple_scans(&info) || info.buffered_image) {
        for (int i = 0; i < info.num_components; ++i)
            coefficients += CoefficientBytes(info.comp_info[i]);
    }
    const quint64 turned = TurnOf(orientation).quarter ? rows + rowsOf(info.image_height, info.image_width) : rows;
    return std::max(rows + coefficients, turned);
}

// Maps the picture's rows whole.
void MapPicture(Decoding& decoding)
{
    const size_t rows = decoding.info.output_height;
    decoding.pixels = MapRows(nullptr, 0, rows * decoding.stride);
    if (decoding.pixels == nullptr)
        Stop(reinterpret_cast<j_common_ptr>(&decoding.info), Outcome::OutOfMemory);
    decoding.rows = rows;
}

// The decode, from its start to its end or to the jump of an error: this frame and libjpeg's,
// which a jump leaves, hold no object with a destructor.
void DecodeRows(Decoding& decoding)
{
    jpeg_decompress_struct& info = decoding.info;
    jpeg_create_decompress(&info);
    decoding.source.init_source = OnInitSource;
    decoding.source.fill_input_buffer = OnFillInput;
    decoding.source.skip_input_data = OnSkipInput;
    decoding.source.resync_to_restart = jpeg_resync_to_restart;
    decoding.source.term_source = OnTermSource;
    info.src = &decoding.source;
    decoding.progress.progress_monitor = OnProgress;
    info.progress = &decoding.progress;
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    decoding.orientation = OrientationOf(info.marker_list);
    // The size is checked on the bytes decoded, whatever was checked before: the file may have
    // been rewritten since.
    if (qint64(info.image_width) * info.image_height > WorkspaceWindow::MAX_PIXELS)
        Stop(reinterpret_cast<j_common_ptr>(&info), Outcome::TooLarge);
    for (int i = 0; i < info.num_components; ++i)
        decoding.blocks += static_cast<unsigned long long>(info.comp_info[i].width_in_blocks) * info.comp_info[i].height_in_blocks;
    // Checked before libjpeg allocates for the picture, a progressive one's coefficients in full.
    if (!CanHold(info, decoding.extent.end - decoding.extent.firstScan))
        Stop(reinterpret_cast<j_common_ptr>(&info), Outcome::Damaged);
    // Without its end marker, a picture of several scans may have lost whole scans, which no
    // decoder notices, and an arithmetic coder reads what is missing of its last as zeros without
    // a word; only the one scan of Huffman-coded data shows it is all there.
    if (decoding.extent.kind == Extent::WithoutEndMarker && (jpeg_has_multiple_scans(&info) || info.arith_code))
        Stop(reinterpret_cast<j_common_ptr>(&info), Outcome::Damaged);
    // RGB straight into the picture's 32-bit pixels; CMYK and other three-channel colours
    // through a row of their own.
    if (info.out_color_space == JCS_RGB)
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    const bool grey = info.out_color_space == JCS_GRAYSCALE;
    const bool direct = grey || info.out_color_space == JCS_EXT_BGRX || info.out_color_space == JCS_EXT_XRGB;
    if (info.num_components != 1 && info.num_components != 3 && info.num_components != 4)
        Stop(reinterpret_cast<j_common_ptr>(&info), Outcome::Failed);
    // Before libjpeg allocates for the picture and the rows are: Linux grants large allocations and
    // ends the process when it cannot hold them as they are used.
    *decoding.memory = Util::MemoryBudget::Reserve(PeakCost(info, grey, decoding.orientation));
    if (!*decoding.memory)
        Stop(reinterpret_cast<j_common_ptr>(&info), Outcome::OutOfMemory);
    if (!jpeg_read_icc_profile(&info, &decoding.profile, &decoding.profileSize))
        decoding.profile = nullptr;

    decoding.keepsCoefficients = jpeg_has_multiple_scans(&info) || info.buffered_image;
    jpeg_start_decompress(&info);
    // Every scan has been read by now: all coefficients are written.
    for (int i = 0; i < info.num_components; ++i)
        decoding.coefficientRows[i] = info.comp_info[i].height_in_blocks;
    decoding.stride = (size_t(info.output_width) * (grey ? 1 : 4) + 3) & ~size_t(3);
    JSAMPARRAY own = direct ? nullptr
                            : (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                        info.output_width * JDIMENSION(info.output_components), 1);
    MapPicture(decoding);
    while (info.output_scanline < info.output_height) {
        StopIfAbandoned(reinterpret_cast<j_common_ptr>(&info));
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION batch = std::min(ROWS_PER_BATCH, info.output_height - first);
        if (direct) {
            JSAMPROW rows[ROWS_PER_BATCH];
            for (JDIMENSION i = 0; i < batch; ++i)
                rows[i] = decoding.pixels + (first + i) * decoding.stride;
            jpeg_read_scanlines(&info, rows, batch);
            continue;
        }
        for (JDIMENSION i = 0; i < batch; ++i) {
            jpeg_read_scanlines(&info, own, 1);
            const JSAMPLE* in = own[0];
            auto* out = reinterpret_cast<QRgb*>(decoding.pixels + (first + i) * decoding.stride);
            if (info.out_color_space == JCS_CMYK) {
                // Inverted, as Adobe's programs write it and as Qt reads every CMYK JPEG.
                for (JDIMENSION x = 0; x < info.output_width; ++x, in += 4) {
                    const int k = in[3];
                    out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
                }
            } else {
                for (JDIMENSION x = 0; x < info.output_width; ++x, in += 3)
                    out[x] = qRgb(in[0], in[1], in[2]);
            }
        }
    }
    jpeg_finish_decompress(&info);
}

DecodeRefusal::Reason ReasonOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Whole:
    case Outcome::Abandoned:
        return DecodeRefusal::None;
    case Outcome::Damaged:
    case Outcome::Failed:
        return DecodeRefusal::Damaged;
    case Outcome::TooLarge:
        return DecodeRefusal::TooLarge;
    case Outcome::TooManyScans:
        return DecodeRefusal::TooManyScans;
    case Outcome::OutOfMemory:
        return DecodeRefusal::OutOfMemory;
    }
    return DecodeRefusal::Damaged;
}

Outcome Run(Decoding& decoding)
{
    if (setjmp(decoding.jump) != 0)
        return decoding.outcome;
    DecodeRows(decoding);
    return Outcome::Whole;
}

// A header read alone, outside the frames its errors jump over.
struct HeaderRead
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
};

[[noreturn]] void OnHeaderError(j_common_ptr info)
{
    std::longjmp(static_cast<HeaderRead*>(info->client_data)->jump, 1);
}

bool ReadCost(HeaderRead& read, const QByteArray& encoded, quint64& cost)
{
    if (setjmp(read.jump) != 0)
        return false;
    jpeg_decompress_struct& info = read.info;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(encoded.constData()), static_cast<unsigned long>(encoded.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    cost = PeakCost(info, info.out_color_space == JCS_GRAYSCALE, OrientationOf(info.marker_list));
    return true;
}

} // namespace

std::optional<quint64> JpegDecodeCost(const QByteArray& encoded)
{
    HeaderRead read{};
    read.info.err = jpeg_std_error(&read.errors);
    read.errors.error_exit = OnHeaderError;
    read.errors.output_message = OnOutput;
    read.info.client_data = &read;
    quint64 cost = 0;
    const bool costed = ReadCost(read, encoded, cost);
    jpeg_destroy_decompress(&read.info);
    return costed ? std::optional<quint64>(cost) : std::nullopt;
}

void SetJpegProgressProbeForTesting(void (*probe)(unsigned long call))
{
    s_progressProbe = probe;
}

QImage DecodeJpeg(JpegBytes& bytes, const std::atomic<bool>* abandoned, DecodeRefusal& refusal)
{
    refusal = {};
    if (abandoned != nullptr && abandoned->load())
        return {};
    Decoding decoding{};
    Util::MemoryReservation memory;
    decoding.memory = &memory;
    decoding.extent = ExtentOf(bytes, abandoned);
    if (abandoned != nullptr && abandoned->load())
        return {};
    if (decoding.extent.kind == Extent::Cut) {
        refusal.reason = DecodeRefusal::Damaged;
        return {};
    }
    decoding.bytes = &bytes;
    decoding.piece = static_cast<uchar*>(std::malloc(INPUT_PIECE));
    if (decoding.piece == nullptr) {
        refusal.reason = DecodeRefusal::OutOfMemory;
        return {};
    }
    decoding.abandoned = abandoned;
    decoding.orientation = 1;
    decoding.info.err = jpeg_std_error(&decoding.errors);
    decoding.errors.error_exit = OnError;
    decoding.errors.emit_message = OnMessage;
    decoding.errors.output_message = OnOutput;
    decoding.info.client_data = &decoding;
    const Outcome outcome = Run(decoding);

    const int width = int(decoding.info.output_width);
    const int height = int(decoding.info.output_height);
    refusal.size = decoding.orientation >= 5 ? QSize(int(decoding.info.image_height), int(decoding.info.image_width))
                                             : QSize(int(decoding.info.image_width), int(decoding.info.image_height));
    const bool grey = decoding.info.out_color_space == JCS_GRAYSCALE;
    const int unit = decoding.info.density_unit;
    const int perUnitX = decoding.info.X_density;
    const int perUnitY = decoding.info.Y_density;
    jpeg_destroy_decompress(&decoding.info);
    std::free(decoding.piece);
    delete decoding.walk;
    delete decoding.walkedPieces;
    QByteArray profile;
    if (decoding.profile != nullptr)
        profile = QByteArray(reinterpret_cast<const char*>(decoding.profile), int(decoding.profileSize));
    std::free(decoding.profile);
    if (outcome != Outcome::Whole) {
        UnmapRows(decoding.pixels, decoding.rows * decoding.stride);
        refusal.reason = ReasonOf(outcome);
        return {};
    }

    const QImage::Format format = grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    QImage image = ImageOverMappedRows(decoding.pixels, decoding.rows * decoding.stride, width, height,
                                       qsizetype(decoding.stride), format);
    if (image.isNull()) {
        refusal.reason = DecodeRefusal::Damaged;
        return {};
    }
    // Dots per inch, or per centimetre.
    if (unit == 1) {
        image.setDotsPerMeterX(int(100. * perUnitX / 2.54));
        image.setDotsPerMeterY(int(100. * perUnitY / 2.54));
    } else if (unit == 2) {
        image.setDotsPerMeterX(100 * perUnitX);
        image.setDotsPerMeterY(100 * perUnitY);
    }
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    image = Upright(std::move(image), decoding.orientation, memory, abandoned, refusal);
    return HoldingMemory(std::move(image), std::move(memory));
}

} // namespace Kaleon
