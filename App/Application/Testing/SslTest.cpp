/*
 * Reads the two SSL options once, at registration, and turns them into a call of
 * Util::SetDefaultSslUsage; run does nothing.
 */
#include "Testing/SslTest.h"

#include "Util/SslUsage.h"

#include <QCommandLineParser>

#include <stdexcept>

namespace App {

namespace {

// Each option carries two names, and isSet matches either, so --ssl-disable and --test-ssl-disable
// act the same.
const QCommandLineOption kDisableOption(QStringList{QStringLiteral("test-ssl-disable"), QStringLiteral("ssl-disable")},
                                        QStringLiteral("Use http when possible"));
const QCommandLineOption kEnableOption(QStringList{QStringLiteral("test-ssl-enable"), QStringLiteral("ssl-enable")},
                                       QStringLiteral("Use https when possible"));

} // namespace

SslTest::~SslTest() = default;

void SslTest::initialize(const QCommandLineParser& parser)
{
    const bool disable = parser.isSet(kDisableOption);
    const bool enable = parser.isSet(kEnableOption);
    // The conflict is checked before either call, so a conflicting command line leaves the default
    // untouched.
    if (disable && enable)
        throw std::runtime_error("Invalid options combination: test-ssl-disable and test-ssl-enable");
    if (disable)
        Util::SetDefaultSslUsage(false);
    if (enable)
        Util::SetDefaultSslUsage(true);
}

void SslTest::run(const QCommandLineParser&) {}

QList<QCommandLineOption> SslTest::getCLO() const { return {kDisableOption, kEnableOption}; }

} // namespace App
