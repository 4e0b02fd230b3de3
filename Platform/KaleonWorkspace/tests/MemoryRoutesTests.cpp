// Every route that fills memory for a picture keeps to what the memory budget granted it and looks
// again as it fills. Under an answer that drops as the process makes pages resident, as a memory
// group's does, each route ends with its result where that fits, or with the memory refusal where
// the limit is lowered in its middle; it never makes more resident than it was granted and the
// rest of the program's slack, where a memory group's kernel would have ended it.

#include "JpegPictures.h"
#include "MemoryAnswer.h"
#include "PngChunks.h"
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
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace MemoryRoutes {

using Util::MemoryBudget;

constexpr quint64 kMiB = quint64(1) << 20;
// What the process makes resident besides a route's work as it runs it (the test's own threads,
// the libraries' buffers, the kernel's huge pages, threads' stacks and allocators' caches), given
// to each route beside what it needs. Here it is 3 to 12 MiB; another machine's kernel, libraries
// and processor make more, so a route is given well beyond that, and each fault below still costs
// far more than this.
constexpr quint64 kAround = 20 * kMiB;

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

// A grey picture whose PNG carries only a gamma, of 1.8: Qt converts a grey picture's colours to
// sRGB through a copy of 32 bits.
QByteArray GreyWithGamma(const QSize& size)
{
    QImage grey(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        std::memset(grey.scanLine(y), y % 256, size_t(size.width()));
    return TestSupport::WithChunkAfter(TestSupport::Encoded(grey, "png"), "IHDR", "gAMA",
                                       TestSupport::BigEndian(100000 * 10 / 18));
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
    // What it made resident judged against what it was granted: not where its fault is a refusal
    // and its rows grow by reallocation, which a sanitised build makes as a copy beside them.
    bool peakJudged = true;
};

class MemoryRoutesTest : public ::testing::Test
{
protected:
    void SetUp() override { Kaleon::SetFillProbeForTesting(LowerAsWorkLooks); }
    void TearDown() override
    {
        Kaleon::SetFillProbeForTesting(nullptr);
        EXPECT_EQ(MemoryBudget::PendingForTesting(), 0u);
    }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    }

    static Outcome Open(const QString& path)
    {
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(QFile::encodeName(path));
        return Outcome{!file.image.isNull(), file.error};
    }

    static void Run(const Case& c)
    {
        SCOPED_TRACE(c.fault);
        std::optional<Outcome> outcome;
        quint64 peak = 0;
        quint64 allowed = 0;
        {
            TestSupport::ResidentAnswer answer(c.room + kAround + MemoryBudget::kMargin);
            s_lowered = false;
            s_lowerAt = c.lowerAt;
            s_lowerTo = c.lowerTo;
            s_answer = &answer;
            outcome = c.run();
            s_answer = nullptr;
            peak = answer.Peak();
            // Beyond what it was granted, the slack the rest of the program is kept while work runs.
            allowed = (s_lowered ? answer.Room() : c.room + kAround) + MemoryBudget::kSlack;
        }
        if (c.done) {
            EXPECT_TRUE(outcome->done) << "refused where it fits: " << outcome->said.toStdString();
        } else {
            EXPECT_TRUE(s_lowered.load()) << "the limit was never lowered";
            EXPECT_FALSE(outcome->done) << "went on where memory was taken meanwhile";
            EXPECT_TRUE(outcome->said.contains(QLatin1String("not enough memory"))) << outcome->said.toStdString();
        }
        if (c.peakJudged) {
            EXPECT_LE(peak / kMiB, allowed / kMiB) << "more resident than granted and the slack";
        }
    }

    QTemporaryDir m_folder;
};

// Each photo's file is read whole and kept beside its pixels.
quint64 FileBytes(const QString& path)
{
    return quint64(QFileInfo(path).size());
}

TEST_F(MemoryRoutesTest, ADecodeAndItsConversionKeepToTheirShares)
{
    // Its whole copy in 32 bits, four times its rows, well beyond what the route is allowed besides.
    constexpr QSize kGrey(5000, 5000);
    const QString grey = Write(QStringLiteral("grey.png"), GreyWithGamma(kGrey));
    // A work's share counted twice is refused only where what it counts twice is more than the
    // margin less the slack and what the route is given besides: a photo whose coefficients take
    // 180 MiB, two thirds of which are done while the last component's scan runs.
    constexpr QSize kScans(5600, 5600);
    const QString scans = Write(QStringLiteral("scans.jpg"), ComponentByComponent(kScans));
    const Case cases[] = {
        // Its rows, and a band of them converted through 32 bits at a time.
        {"a grey picture's colours converted through a copy of the whole", [&] { return Open(grey); },
         quint64(kGrey.width()) * quint64(kGrey.height()) + FileBytes(grey) + 8 * kMiB},
        {"a progressive photo's coefficients counted twice where its scans each hold one component",
         [&] { return Open(scans); },
         quint64(kScans.width()) * quint64(kScans.height()) * (4 + 6) + FileBytes(scans) + 2 * kMiB, 0, 0, true,
         false},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(MemoryRoutesTest, APhotoTurnedUprightKeepsToItsShareAndStopsWhereMemoryIsTaken)
{
    constexpr QSize kTurned(3000, 4000);
    const QString turned = Write(
        QStringLiteral("turned.jpg"),
        TestSupport::WithOrientation(
            TestSupport::LibjpegEncoded(TestSupport::Photo(kTurned.width(), kTurned.height()), TestSupport::BASELINE),
            6));
    const quint64 rows = quint64(kTurned.width()) * quint64(kTurned.height()) * 4;
    const quint64 room = FileBytes(turned) + 2 * rows + 2 * kMiB;
    const Case cases[] = {
        {"a photo turned upright refused though its rows fit twice", [&] { return Open(turned); }, room},
        // Lowered as the turn begins, its rows all filled.
        {"a photo's upright copy made without looking whether memory was taken meanwhile",
         [&] { return Open(turned); }, room, rows, 8 * kMiB, false},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(MemoryRoutesTest, APrintsPageCopyAndAJpegsFlattenedCopyKeepToTheirShares)
{
    // A page copy averaged from a picture of 6400 × 4800 onto a page of 5 × 3.75 inches at 1200
    // dots: more than the margin less the slack, so that its rows not counted as they are written
    // would refuse it.
    const QImage printed = TestSupport::Gradient(QSize(6400, 4800));
    const quint64 pageCopy = quint64(6000) * 4500 * 4;
    const auto print = [this, &printed] {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_folder.filePath(QStringLiteral("page.pdf")));
        printer.setPageSize(QPageSize(QSizeF(5.0, 3.75), QPageSize::Inch));
        printer.setFullPage(true);
        Kaleon::PictureSource source(nullptr, "encoded",
                                     [](const QByteArray&, const std::atomic<bool>*, QString*) { return QImage(); });
        const std::atomic<bool> abandoned{false};
        const QString said = Kaleon::PrintPicture(printer, printed, source, abandoned);
        return Outcome{said.isEmpty(), said};
    };
    // Flattened onto white for a JPEG: a copy of 4 bytes a pixel beside the output, well more
    // than what the route is given besides.
    constexpr QSize kTranslucent(4000, 3000);
    const quint64 translucentPixels = quint64(kTranslucent.width()) * quint64(kTranslucent.height());
    QImage translucent(kTranslucent, QImage::Format_ARGB32);
    translucent.fill(QColor(200, 30, 30, 128));
    const auto flatten = [this, &translucent] {
        Kaleon::SaveOrder order;
        order.path = m_folder.filePath(QStringLiteral("flat.jpg"));
        order.format = "jpeg";
        order.held = translucent;
        const Kaleon::SaveOutcome saved = Kaleon::SavePicture(order, nullptr);
        return Outcome{saved.error.isEmpty(), saved.error};
    };
    const Case cases[] = {
        // Beside what the printer takes as it is set up.
        {"a print refused though its page copy fits", print, pageCopy + 8 * kMiB},
        {"a JPEG refused though its flattened copy fits", flatten,
         translucentPixels * 4 + translucentPixels / 2 + 2 * kMiB},
    };
    for (const Case& c : cases)
        Run(c);
}

} // namespace MemoryRoutes
