/*
 * Answers HTTP requests on the loopback address with stored responses, one request per connection.
 * A new connection is wrapped in TLS if there is a certificate, then queued; the newConnection
 * handler takes it from the queue and passes its incoming data to answer. That collects the
 * request head, records the path, writes the response and closes.
 */
#include "local_http_server.h"

#include <QSslSocket>

LocalHttpServer::LocalHttpServer(const QSslCertificate& certificate, const QSslKey& key)
    : LocalHttpServer()
{
    // Listening has already begun in the delegated constructor, but connections are taken in only
    // once the event loop runs, so these are set in time.
    certificate_ = certificate;
    key_ = key;
}

void LocalHttpServer::incomingConnection(qintptr descriptor)
{
    if (certificate_.isNull()) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    // The client gives up on a certificate it does not trust; that is no error here.
    connect(socket, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), socket,
        [socket] { socket->ignoreSslErrors(); });
    socket->startServerEncryption();
    addPendingConnection(socket);
}

LocalHttpServer::LocalHttpServer()
{
    // With no port given the system picks a free one, which is why url asks for serverPort.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

QUrl LocalHttpServer::url(const QString& path) const
{
    const QString scheme = certificate_.isNull() ? QStringLiteral("http") : QStringLiteral("https");
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(serverPort()).arg(path));
}

void LocalHttpServer::answer(QTcpSocket* socket)
{
    // A request can arrive in pieces, so the bytes so far are kept on the socket until the blank
    // line that ends the head.
    const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    if (!received.contains("\r\n\r\n"))
        return;

    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    requested_ << path;
    const Response notFound { 404, "no such file here", {}, true, -1, {} };
    const Response response = responses_.value(path, notFound);

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Answer\r\nConnection: close\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    if (!response.lengthHeader.isEmpty())
        head += "Content-Length: " + response.lengthHeader + "\r\n";
    else if (response.sendLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    socket->write(head + "\r\n");
    // With a 10-byte body and closeAfter 3, the head still announces 10 bytes but only 3 follow,
    // which the client sees as a broken transfer.
    socket->write(response.closeAfter < 0 ? response.body : response.body.left(response.closeAfter));
    // Bytes still waiting are written before the socket closes.
    socket->disconnectFromHost();
}
