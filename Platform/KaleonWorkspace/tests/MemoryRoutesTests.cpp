// Every route that fills memory for a picture keeps to what the memory budget granted it and looks
// again as it fills. Under an answer that drops as the process makes pages resident, as a memory
// group's does, each route ends with its result where that fits, or with the memory refusal where
// the limit is lowered in its middle; it never makes more resident than it was granted and the
// rest of the program's slack, where a memory group's kernel would have ended it.

#include "JpegPictures.h"
#include "MemoryAnswer.h"
#include "TestPictures.h"

#include "JpegDecoder_p.h"
#include "PictureFile_p.h"
#include "PictureMemory_p.h"
#include "PicturePrint_p.h"
#include "PictureView_p.h"
#include "PictureWriter_p.h"
#include "Util/MemoryBudget.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace MemoryRoutes {

using Util::MemoryBudget;

constexpr quint64 kMiB = quint64(1) << 20;

// What a route did: its result, or why not (translated).
struct Outcome
{
    bool done = false;
    QString said;
};

// The answer of the route under way: the work's looks take a plain function.
std::atomic<TestSupport::ResidentAnswer*> s_answer{nullptr};
// Once work looks with this much of its share filled, the limit is lowered to what the process
// uses and s_lowerTo more; 0: never.
std::atomic<quint64> s_lowerAt{0};
std::atomic<quint64> s_lowerTo{0};
std::atomic<bool> s_lowered{false};

void LowerAsWorkLooks(quint64 filled, quint64)
{
    TestSupport::ResidentAnswer* answer = s_answer.load();
    const quint64 at = s_lowerAt.load();
    if (answer != nullptr && at != 0 && filled >= at && !s_lowered.exchange(true))
        answer->LowerTo(s_lowerTo.load());
}

// A grey picture whose PNG carries only a gamma: Qt converts its colours to sRGB through a copy
// of 32 bits.
QByteArray GreyWithGamma(const QSize& size)
{
    QImage grey(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        std::memset(grey.scanLine(y), y % 256, size_t(size.width()));
    grey.setColorSpace(QColorSpace(QColorSpace::Primaries::SRgb, 2.2f));
    QByteArray png = TestSupport::Encoded(grey, "png");
    return png;
}

// A progressive JPEG in full colour whose first scans each hold one component, as some encoders'
// scan scripts have them: libjpeg fills each component's coefficients in a scan of its own.
QByteArray ComponentByComponent(const QSize& size)
{
    std::vector<jpeg_scan_info> script;
    for (int component = 0; component < 3; ++component)
        script.push_back({1, {component}, 0, 0, 0, 0});
    for (int component = 0; component < 3; ++component)
        script.push_back({1, {component}, 1, 63, 0, 0});
    TestSupport::JpegKind kind{"component by component", true};
    kind.fullColour = true;
    return TestSupport::LibjpegEncoded(TestSupport::Photo(size.width(), size.height()), kind, script);
}

class MemoryRoutesTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    }

    QTemporaryDir m_folder;
};

struct Case
{
    const char* fault;
    // The route, its picture made beforehand.
    std::function<Outcome()> run;
    // What the route may make resident beyond the margin.
    quint64 room;
    // Lowered once work looks with this much of its share filled, to lowerTo beyond use; 0: never.
    quint64 lowerAt = 0;
    quint64 lowerTo = 0;
    // Its result where the limit is not lowered; the refusal where it is.
    bool done = true;
};

TEST_F(MemoryRoutesTest, EachRouteKeepsToWhatItWasGrantedAndStopsWhereMemoryIsTaken)
{
    constexpr QSize kGrey(3000, 3000);
    const QString grey = Write(QStringLiteral("grey.png"), GreyWithGamma(kGrey));
    // Each photo's file is read whole and kept beside its pixels.
    const auto bytes = [](const QString& path) { return quint64(QFileInfo(path).size()); };
    const quint64 greyRows = quint64(kGrey.width()) * quint64(kGrey.height()) + bytes(grey);
    constexpr QSize kTurned(3000, 4000);
    const QString turned = Write(QStringLiteral("turned.jpg"),
                                 TestSupport::WithOrientation(TestSupport::LibjpegEncoded(
                                                                  TestSupport::Photo(kTurned.width(), kTurned.height()),
                                                                  TestSupport::BASELINE),
                                                              6));
    const quint64 turnedRows = quint64(kTurned.width()) * quint64(kTurned.height()) * 4;
    const quint64 turnedFile = bytes(turned);
    constexpr QSize kScans(2000, 2000);
    const QString scans = Write(QStringLiteral("scans.jpg"), ComponentByComponent(kScans));
    const quint64 scansPeak = quint64(kScans.width()) * quint64(kScans.height()) * (4 + 6) + bytes(scans);
    const auto open = [](const QString& path) {
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(QFile::encodeName(path));
        return Outcome{!file.image.isNull(), file.error};
    };
    // A page copy averaged from a picture of 4000 × 3000 onto a page of 3 × 2.25 inches at 1200 dots.
    const QImage printed = TestSupport::Gradient(QSize(4000, 3000));
    const quint64 pageCopy = 3600 * 2700 * 4;
    const auto print = [this, &printed] {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_folder.filePath(QStringLiteral("page.pdf")));
        printer.setPageSize(QPageSize(QSizeF(3.0, 2.25), QPageSize::Inch));
        printer.setFullPage(true);
        Kaleon::PictureSource source(nullptr, "encoded",
                                     [](const QByteArray&, const std::atomic<bool>*, QString*) { return QImage(); });
        const std::atomic<bool> abandoned{false};
        const QString said = Kaleon::PrintPicture(printer, printed, source, abandoned);
        return Outcome{said.isEmpty(), said};
    };
    // Flattened onto white for a JPEG: a copy of 4 bytes a pixel beside the output.
    QImage translucent(QSize(3000, 2000), QImage::Format_ARGB32);
    translucent.fill(QColor(200, 30, 30, 128));
    const quint64 flatCopy = 3000 * 2000 * 4;
    const auto flatten = [this, &translucent] {
        Kaleon::SaveOrder order;
        order.path = m_folder.filePath(QStringLiteral("flat.jpg"));
        order.format = "jpeg";
        order.held = translucent;
        const Kaleon::SaveOutcome saved = Kaleon::SavePicture(order, nullptr);
        return Outcome{saved.error.isEmpty(), saved.error};
    };
    const Case cases[] = {
        // Its rows, and a band of them converted through 32 bits at a time.
        {"a grey picture's colours converted through a copy of the whole", [&] { return open(grey); },
         greyRows + 8 * kMiB},
        {"a progressive photo's coefficients counted twice where its scans each hold one component",
         [&] { return open(scans); }, scansPeak + 2 * kMiB},
        {"a photo turned upright refused though its rows fit twice", [&] { return open(turned); },
         turnedFile + 2 * turnedRows + 2 * kMiB},
        // Lowered as the turn begins, its rows all filled.
        {"a photo's upright copy made without looking whether memory was taken meanwhile",
         [&] { return open(turned); }, turnedFile + 2 * turnedRows + 2 * kMiB, turnedRows, 8 * kMiB, false},
        // Beside what the printer takes as it is set up.
        {"a print refused though its page copy fits", print, pageCopy + 8 * kMiB},
        {"a JPEG refused though its flattened copy fits", flatten, flatCopy + 3000 * 2000 / 2 + 2 * kMiB},
    };
    Kaleon::SetFillProbeForTesting(LowerAsWorkLooks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::optional<Outcome> outcome;
        std::optional<quint64> peak;
        quint64 allowed = 0;
        {
            TestSupport::ResidentAnswer answer(c.room + MemoryBudget::kMargin);
            s_lowered = false;
            s_lowerAt = c.lowerAt;
            s_lowerTo = c.lowerTo;
            s_answer = &answer;
            outcome = c.run();
            s_answer = nullptr;
            peak = answer.Peak();
            // Beyond what it was granted, the slack the rest of the program is kept while work runs.
            allowed = (s_lowered ? answer.Room() : c.room) + MemoryBudget::kSlack;
        }
        if (c.done) {
            EXPECT_TRUE(outcome->done) << "refused where it fits: " << outcome->said.toStdString();
        } else {
            EXPECT_TRUE(s_lowered.load()) << "the limit was never lowered";
            EXPECT_FALSE(outcome->done) << "went on where memory was taken meanwhile";
            EXPECT_TRUE(outcome->said.contains(QLatin1String("not enough memory"))) << outcome->said.toStdString();
        }
        if (peak) {
            EXPECT_LE(*peak / kMiB, allowed / kMiB) << "more resident than granted and the slack";
        }
    }
    Kaleon::SetFillProbeForTesting(nullptr);
    EXPECT_EQ(MemoryBudget::PendingForTesting(), 0u);
}

} // namespace MemoryRoutes
