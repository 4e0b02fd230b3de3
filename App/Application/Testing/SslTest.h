#pragma once

#include "Testing/ITest.h"

namespace App {

// Sets the application's SSL preference when it is registered: "--test-ssl-disable" (alias
// "--ssl-disable") prefers "http", "--test-ssl-enable" (alias "--ssl-enable") "https". Without
// either the preference keeps its default.
class APPLICATION_EXPORT SslTest : public virtual ITest
{
public:
    ~SslTest() override;
    // Throws std::runtime_error "Invalid options combination: test-ssl-disable and
    // test-ssl-enable" when both are given, changing nothing.
    void initialize(const QCommandLineParser& parser) override;
    void run(const QCommandLineParser& parser) override;
    QList<QCommandLineOption> getCLO() const override;
};

} // namespace App
