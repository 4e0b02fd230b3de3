#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// An HTTP/1.1 server on 127.0.0.1 for tests, living on the thread that creates it (whose event
// loop must run while it serves). Plain, or TLS with the certificate given. Every response
// closes the connection, and carries Content-Length unless its route says otherwise.
class TestHttpServer final : public QTcpServer
{
public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0; // before the response goes out
        QMap<QByteArray, QByteArray> headers;
        int byteIntervalMs = 0; // above 0: the body trickles out in pieces, this far apart
        bool sendLength = true; // false: no Content-Length, the body ends when the connection closes
        int bytesPerInterval = 1; // the size of a trickled piece
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        std::map<std::string, std::string> headers; // names as sent
    };

    TestHttpServer();
    TestHttpServer(const QSslCertificate& certificate, const QSslKey& key);
    ~TestHttpServer() override;

    void setRoute(const QByteArray& path, Route route);
    // "http(s)://127.0.0.1:<port>"
    QString base() const;
    std::vector<Request> requests() const;
    std::vector<QByteArray> paths() const;
    // The paths of requests whose connection the client closed before the whole response was
    // handed to the socket: a transfer the client gave up rather than one it let run on.
    std::vector<QByteArray> droppedPaths() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void Serve(QTcpSocket* socket);

    const bool m_tls;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::map<QByteArray, Route> m_routes;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::vector<QByteArray> m_dropped;
};

// A certificate authority and a server certificate it signed for 127.0.0.1, made with the openssl
// command in a folder of the caller's.
struct TestCertificates
{
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
};
// Throws std::runtime_error when openssl fails.
TestCertificates MakeCertificates(const QString& folder);

} // namespace TestSupport
