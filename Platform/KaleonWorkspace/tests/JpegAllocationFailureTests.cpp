// Memory that runs out inside a JPEG decode, where an allocation fails, is told as such, not as
// a damaged picture: shown in a process of its own whose address space is limited
// (JpegAllocationFailure).

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace {

TEST(JpegAllocationFailure, AnAllocationThatFailsInTheDecodeRefusesThePictureForWantOfMemory)
{
    struct Case
    {
        const char* fault;
        const char* kind;
    };
    const Case cases[] = {
        {"libjpeg's own out-of-memory error told as damage", "progressive"},
        {"the rows that could not be allocated told as damage", "baseline"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // AddressSanitizer's allocator ends the process where an allocation fails, unless told to fail it.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("allocator_may_return_null=1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QProcess decode;
        decode.setProcessEnvironment(environment);
        decode.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        decode.start(QStringLiteral(KALEON_JPEG_ALLOCATION_FAILURE), {QString::fromLatin1(c.kind)});
        ASSERT_TRUE(decode.waitForFinished(120000)) << "did not end";
        EXPECT_EQ(decode.exitStatus(), QProcess::NormalExit) << "crashed";
        EXPECT_EQ(decode.exitCode(), 0) << "3: the picture was decoded all the same; 2: not set up";
        EXPECT_EQ(QString::fromUtf8(decode.readAllStandardOutput()).toStdString(),
                  "there is not enough memory to open it.");
    }
}

} // namespace
