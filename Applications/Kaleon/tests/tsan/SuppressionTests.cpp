// ThreadSanitizer's suppressions hide only what they say: faults of our own code are still
// reported through them, and what Qt orders unseen is not. Each case runs SuppressedFaults in a
// process of its own with the suppressions the runs by hand use.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace {

struct Case
{
    const char* run;
    // How many reports, each naming the frame; the status is 66 with any, 0 without.
    int reports;
    const char* frame;
    const char* fault;
};

TEST(TsanSuppressionTest, FaultsOfOurOwnCodeAreReportedAndWhatQtOrdersIsNot)
{
    const Case cases[] = {
        {"widget-read-after-its-delete", 2, "QWidget::isVisible",
         "the free of the widget's private data inside Qt Widgets is hidden"},
        {"race-on-the-name-opened", 1, "Util::OpenRegularFile", "a race on the name OpenRegularFile opens is hidden"},
        {"descriptor-number-opened-again", 0, "",
         "a descriptor QFile closed unseen looks raced when its number is opened again"},
        {"stray-worker-ending-after-the-end", 0, "",
         "a worker left at the end that ends during the sanitizer's end is reported as a thread leak"},
        // Util::FileListingDialog's end is not looked at: no wider than that.
        {"race-just-before-a-listing-dialogs-end", 1, "WrittenOnTheGuiThread",
         "a race of our own before a listing dialog's end is hidden"},
        {"race-just-after-a-listing-dialogs-end", 1, "WrittenOnTheGuiThread",
         "a race of our own after a listing dialog's end is hidden"},
        // Its known limit: what our code does inside that end goes unseen too.
        {"race-in-a-slot-on-a-listing-dialogs-destroyed", 0, "",
         "a race in a slot on a listing dialog's destroyed() is reported: the dialog's end is looked at"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The names passed to the system are read whole, as the AddressSanitizer runs read them.
    environment.insert(QStringLiteral("TSAN_OPTIONS"),
                       QStringLiteral("suppressions=" KALEON_TSAN_SUPPRESSIONS " strict_string_checks=1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral(KALEON_SUPPRESSED_FAULTS), {QString::fromLatin1(c.run)});
        ASSERT_TRUE(run.waitForFinished(60000)) << c.run << " did not end";
        const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
        // What comes before the first report is no report.
        const QStringList reports = errors.split(QStringLiteral("WARNING: ThreadSanitizer: ")).mid(1);
        EXPECT_EQ(reports.size(), c.reports) << errors.toStdString();
        for (const QString& report : reports)
            EXPECT_TRUE(report.contains(QString::fromLatin1(c.frame))) << report.toStdString();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), c.reports == 0 ? 0 : 66) << errors.toStdString();
    }
}

} // namespace
