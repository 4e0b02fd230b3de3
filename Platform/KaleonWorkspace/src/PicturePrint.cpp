#include "PicturePrint_p.h"

#include "PictureMemory_p.h"
#include "PictureReader_p.h"
#include "PictureView_p.h"
#include "StepWatch_p.h"
#include "Kaleon/WorkspaceWindow.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace Kaleon {

namespace {

// A PDF file's dots per inch: Qt's high resolution for it, as fine as printers print.
constexpr int kPdfDots = 1200;

// The rectangle a picture of size takes, centred in area.
QRect PlaceImage(const QSize& size, const QRect& area)
{
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

// The finest dots per inch the printer offers; a PDF file's for a file, or for a printer that
// names none.
int PrinterDots(const QPrinter& printer)
{
    int dots = 0;
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QList<int> offered = QPrinterInfo::printerInfo(printer.printerName()).supportedResolutions();
        if (!offered.isEmpty())
            dots = *std::max_element(offered.begin(), offered.end());
    }
    return dots > 0 ? dots : kPdfDots;
}

// What the paint engine takes to put a picture on the page besides its pixels, which cannot be
// computed: Qt's PDF engine (also the one that prints through CUPS) encodes the picture as a JPEG
// of quality 94 in memory, with its alpha channel beside it, and a picture in another format than
// 32-bit RGB is first converted to one. Measured as the rise of the peak resident memory while a
// picture is painted on a PDF page at 1200 dpi: 0.06 to 0.29 bytes a pixel for photo-like pictures
// of 4000 x 4000 and 9583 x 9583 (the page copy of a 15000 x 15000 photo on A4), 1.16 for noise;
// a quarter more than noise's is reserved.
quint64 PaintEngineBytes(const QSize& size, QImage::Format format, bool alpha)
{
    const quint64 pixels = quint64(size.width()) * quint64(size.height());
    const bool converted = format != QImage::Format_RGB32 && format != QImage::Format_ARGB32;
    return pixels * 5 / 4 + (alpha ? pixels : 0) + (converted ? 4 * pixels : 0);
}

// The rows of a picture of width pixels in format painted at once: the engine writes each piece
// to the file before it takes the next, so that what it holds is a piece's, about FILL_STEP of
// pixels; whole rows of JPEG blocks, so that the pieces' edges are no coarser than any block's.
int PieceRows(int width, QImage::Format format)
{
    const quint64 row = std::max<quint64>(1, PictureBytes(QSize(width, 1), format));
    return std::max(16, int(std::min<quint64>(FILL_STEP / row, 1 << 20)) / 16 * 16);
}

// What the engine takes for the largest piece of a picture of size.
quint64 PieceEngineBytes(const QSize& size, QImage::Format format, bool alpha)
{
    const int rows = std::min(size.height(), PieceRows(size.width(), format));
    return PaintEngineBytes(QSize(size.width(), rows), format, alpha);
}

StepWatch<PrintStep, const std::atomic<bool>&>& PrintSteps()
{
    static auto* const watch = new StepWatch<PrintStep, const std::atomic<bool>&>;
    return *watch;
}

QString LacksMemory()
{
    return WorkspaceWindow::tr("there is not enough memory to print it. Nothing was printed.");
}

// A printer takes the page as it ends, whole or not.
QString LacksMemoryOnThePage()
{
    return WorkspaceWindow::tr("there is not enough memory to print it. The page may come out in part.");
}

QString CannotWrite()
{
    return WorkspaceWindow::tr("the file cannot be written.");
}

// Puts the pages written into place as fileName, whole or not at all.
bool PutInPlace(QTemporaryFile& pages, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!pages.seek(0) || !file.open(QIODevice::WriteOnly))
        return false;
    while (!pages.atEnd()) {
        const QByteArray piece = pages.read(qint64(FILL_STEP));
        if (piece.isEmpty() || file.write(piece) != piece.size())
            return false;
    }
    return file.commit();
}

// Paints image into place piece by piece, looking before each whether the process may still
// have what the engine takes for it; false, the page unfinished, where it may not.
bool PaintInPieces(QPainter& painter, const QRect& place, const QImage& image, Util::MemoryReservation& engine)
{
    const int rows = PieceRows(image.width(), image.format());
    const qreal scale = qreal(place.height()) / image.height();
    for (int first = 0; first < image.height(); first += rows) {
        // What the engine holds for a piece is given back before the next: nothing stays allocated.
        if (!StillCoveredAt(engine, 0))
            return false;
        const int height = std::min(rows, image.height() - first);
        // Over the image's own rows: the engine copies what it needs of them.
        QImage piece(image.constScanLine(first), image.width(), height, image.bytesPerLine(), image.format());
        piece.setColorTable(image.colorTable());
        // Edges that meet exactly: each piece starts where the one before ends.
        const QRectF target(place.x(), place.y() + first * scale, place.width(), height * scale);
        painter.drawImage(target, piece);
    }
    return true;
}

} // namespace

bool IsLackOfMemoryToPrint(const QString& reason)
{
    return reason == LacksMemory() || reason == LacksMemoryOnThePage();
}

quint64 PrintCost(const QPrinter& printer, const QSize& size, bool alpha)
{
    // A printer's own finest dots are asked for only as the print begins, on its worker.
    const QPageLayout layout = printer.pageLayout();
    const QSize page = (printer.fullPage() ? layout.fullRectPixels(kPdfDots) : layout.paintRectPixels(kPdfDots)).size();
    const QSize placed = size.scaled(page, Qt::KeepAspectRatio);
    if (placed.width() >= size.width())
        return PieceEngineBytes(size, QImage::Format_RGB32, alpha);
    const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return PictureBytes(placed, format) + PieceEngineBytes(placed, format, alpha);
}

QString PrintPicture(QPrinter& printer, const QImage& held, PictureSource& source, const std::atomic<bool>& abandoned)
{
    QString error;
    QImage image = held;
    if (image.isNull()) {
        if (const PictureSource::Pixels full = source.Full(&abandoned, &error))
            image = *full;
    }
    if (abandoned.load())
        return {};
    if (image.isNull())
        return IsOutOfMemory(error) ? LacksMemory() : error;
    // A printer starts at the screen's resolution: the page is laid out in the printer's own dots.
    printer.setResolution(PrinterDots(printer));
    const QRect page(0, 0, printer.width(), printer.height());
    const QRect place = PlaceImage(image.size().scaled(page.size(), Qt::KeepAspectRatio), page);
    // Averaged down only to the dots it takes on paper; a picture with fewer pixels goes as it
    // is, and the printer enlarges it.
    const bool averaged = place.width() < image.width();
    const bool alpha = image.hasAlphaChannel();
    const QImage::Format pageFormat =
        !averaged ? image.format() : alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // Taken before the page copy's share, as one peak with it: a print that cannot have both is
    // refused before it spends its time averaging, and before the page is begun, so that it has
    // written nothing.
    Util::MemoryReservation engine =
        Util::MemoryBudget::Reserve(PieceEngineBytes(averaged ? place.size() : image.size(), pageFormat, alpha));
    if (!engine)
        return LacksMemory();
    if (averaged)
        image = AreaAveraged(image, place.size(), [&abandoned] { return abandoned.load(); });
    if (abandoned.load())
        return {};
    if (image.isNull() || !StillCoveredAt(engine, 0))
        return LacksMemory();
    // A file is written beside its place and put there whole: a print stopped on the page leaves
    // any file of that name as it was. A FIFO or a device there takes the pages as they come.
    const QString fileName = printer.outputFileName();
    const QFileInfo file(fileName);
    std::optional<QTemporaryFile> pages;
    if (!fileName.isEmpty() && (!file.exists() || file.isFile())) {
        pages.emplace(file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".XXXXXX"));
        if (!pages->open())
            return CannotWrite();
        printer.setOutputFileName(pages->fileName());
    }
    PrintSteps().Take(PrintStep::BeginPage, abandoned);
    if (abandoned.load())
        return {};
    bool whole = false;
    {
        QPainter painter;
        if (!painter.begin(&printer))
            return CannotWrite();
        PrintSteps().Take(PrintStep::PageBegun, abandoned);
        whole = PaintInPieces(painter, place, image, engine);
    }
    if (!whole)
        return pages ? LacksMemory() : LacksMemoryOnThePage();
    if (pages && !PutInPlace(*pages, fileName))
        return CannotWrite();
    return {};
}

void WatchPrintSteps(std::function<void(PrintStep, const std::atomic<bool>& abandoned)> watch)
{
    PrintSteps().Set(std::move(watch));
}

} // namespace Kaleon
