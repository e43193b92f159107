#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download tests: each path answers with a fixed
// response; every other path gets 404. It runs in the test's thread, served by the event loop
// that the download itself runs. Given a certificate and its key, it speaks HTTPS.

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class LocalHttpServer : public QTcpServer {
    Q_OBJECT

public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray location; // a Location header, for redirects
        bool sendLength = true; // false: no Content-Length, the end of the body is the close
        qint64 closeAfter = -1; // close the connection after this many body bytes
        QByteArray lengthHeader; // a Content-Length value to send instead of the true one
    };

    LocalHttpServer();
    LocalHttpServer(const QSslCertificate& certificate, const QSslKey& key);

    void serve(const QString& path, const Response& response) { responses_.insert(path, response); }
    void serve(const QString& path, const QByteArray& body)
    {
        serve(path, Response { 200, body, {}, true, -1, {} });
    }
    QUrl url(const QString& path) const;
    // The paths asked for, in order.
    const QStringList& requested() const { return requested_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void answer(QTcpSocket* socket);

    QSslCertificate certificate_; // null: plain HTTP
    QSslKey key_;

    QHash<QString, Response> responses_;
    QStringList requested_;
};
