/*
 * Runs a local HTTP/1.1 server for tests and makes certificates for its TLS mode. Each accepted
 * connection goes to Serve, which buffers bytes until the header block ends, records the request
 * under the mutex, looks the path up in the routes, and writes the response either all at once
 * after a delay or in timed pieces, then closes. The request and dropped lists are locked so other
 * threads may read them. A path counts as dropped when the client disconnects before its whole
 * response is written.
 */
#include "TestHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace TestSupport {

TestHttpServer::TestHttpServer()
    : m_tls(false)
{
    // Port 0 lets the system choose a free port; base reads it back through serverPort.
    listen(QHostAddress::LocalHost, 0);
}

TestHttpServer::TestHttpServer(const QSslCertificate& certificate, const QSslKey& key)
    : m_tls(true)
    , m_certificate(certificate)
    , m_key(key)
{
    listen(QHostAddress::LocalHost, 0);
}

TestHttpServer::~TestHttpServer() = default;

void TestHttpServer::setRoute(const QByteArray& path, Route route)
{
    m_routes[path] = std::move(route);
}

QString TestHttpServer::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(serverPort());
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<QByteArray> TestHttpServer::paths() const
{
    std::vector<QByteArray> paths;
    for (const Request& request : requests())
        paths.push_back(request.path);
    return paths;
}

std::vector<QByteArray> TestHttpServer::droppedPaths() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_dropped;
}

void TestHttpServer::incomingConnection(qintptr descriptor)
{
    if (!m_tls) {
        // Parented to the server, so a socket still open is destroyed along with it.
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        Serve(socket);
        return;
    }
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    Serve(socket);
    // The handlers are connected before the handshake starts, so decrypted request bytes reach
    // readyRead.
    socket->startServerEncryption();
}

void TestHttpServer::Serve(QTcpSocket* socket)
{
    // These shared objects belong to this one connection and outlive Serve through the lambdas
    // that capture them.
    auto buffer = std::make_shared<QByteArray>();
    // The path being answered, until the whole response is handed to the socket.
    auto unfinished = std::make_shared<std::optional<QByteArray>>();
    // Tied to the server: sockets still open outlive its members when it is destroyed.
    connect(socket, &QTcpSocket::disconnected, this, [this, unfinished]() {
        if (!*unfinished)
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_dropped.push_back(**unfinished);
    });
    // Deleting the socket also deletes a trickle timer parented to it.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, unfinished]() {
        buffer->append(socket->readAll());
        // Nothing is parsed until the blank line that ends the headers arrives, even across
        // several reads.
        const int end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        // Any bytes after the header block, such as a request body, are discarded.
        buffer->clear();
        // "GET /f HTTP/1.1\r" gives method GET and path /f; value() yields empty parts when the
        // line is short.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request request{first.value(0), first.value(1), {}};
        for (int i = 1; i < lines.size(); ++i) {
            // The name must be non-empty; for "Range: bytes=0-9\r" the value is trimmed to
            // "bytes=0-9", and a repeated name keeps its last value.
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers[lines[i].left(colon).toStdString()] = lines[i].mid(colon + 1).trimmed().toStdString();
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
        }
        *unfinished = request.path;
        const auto found = m_routes.find(request.path);
        // An unknown path gets an immediate 404 with the body "not found" and Content-Length 9.
        const Route route = found == m_routes.end() ? Route{404, "not found", 0, {}} : found->second;
        QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + " Test\r\n";
        if (route.sendLength)
            response += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
        response += "Connection: close\r\n";
        for (auto it = route.headers.begin(); it != route.headers.end(); ++it)
            response += it.key() + ": " + it.value() + "\r\n";
        response += "\r\n";
        // Becomes null if the socket is deleted before a timer fires.
        const QPointer<QTcpSocket> target(socket);
        if (route.byteIntervalMs <= 0) {
            response += route.body;
            QTimer::singleShot(route.delayMs, socket, [target, response, unfinished]() {
                if (!target)
                    return;
                target->write(response);
                // Cleared before disconnecting, so a completed response is never recorded as
                // dropped.
                unfinished->reset();
                target->disconnectFromHost();
            });
            return;
        }
        auto* trickle = new QTimer(socket);
        // With body "abcde" and piece 2, the ticks send the head, "ab", "cd" and then "e", after
        // which sent is 6 and the connection closes; an empty body closes after the head.
        auto sent = std::make_shared<int>(-1); // -1: the head is still to go
        // A piece size below 1 is treated as 1.
        const int piece = std::max(route.bytesPerInterval, 1);
        connect(trickle, &QTimer::timeout, socket, [target, trickle, sent, piece, response, unfinished, body = route.body]() {
            if (!target)
                return;
            if (*sent < 0) {
                target->write(response);
                *sent = 0;
            } else {
                target->write(body.mid(*sent, piece));
                *sent += piece;
            }
            if (*sent >= body.size()) {
                trickle->stop();
                unfinished->reset();
                target->disconnectFromHost();
            }
        });
        trickle->start(route.byteIntervalMs);
    });
}

TestCertificates MakeCertificates(const QString& folder)
{
    const auto run = [&folder](const QStringList& arguments) {
        QProcess openssl;
        openssl.setWorkingDirectory(folder);
        openssl.start(QStringLiteral("openssl"), arguments);
        // A timeout, a crash or a non-zero exit throws, carrying openssl's error output.
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
    };
    QFile extensions(folder + "/server.ext");
    if (!extensions.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write server.ext");
    // The IP subject name lets clients match the certificate against 127.0.0.1.
    extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    extensions.close();
    // A self-signed authority valid for two days; -nodes leaves its key unencrypted.
    run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
         "-subj", "/CN=Kaleon Test Authority"});
    run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
    run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
         "server.pem", "-days", "2", "-extfile", "server.ext"});
    const auto read = [&folder](const QString& name) {
        QFile file(folder + "/" + name);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + name.toStdString());
        return file.readAll();
    };
    // The authority is for clients to trust; the certificate and key fit the TLS constructor.
    return {QSslCertificate(read("ca.pem")), QSslCertificate(read("server.pem")),
            QSslKey(read("server.key"), QSsl::Rsa)};
}

} // namespace TestSupport
