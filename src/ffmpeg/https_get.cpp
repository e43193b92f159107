#include "https_get.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

#include <memory>

namespace {

// A server that stops sending for this long counts as a broken connection.
constexpr int stallLimitMs = 60 * 1000;

HttpsGetResult refused(const QUrl& url)
{
    HttpsGetResult result;
    result.outcome = HttpsGetResult::NotHttps;
    result.refusedUrl = url;
    return result;
}

HttpsGetResult failed(HttpsGetResult::Outcome outcome, const QString& error)
{
    HttpsGetResult result;
    result.outcome = outcome;
    result.error = error;
    return result;
}

QNetworkRequest secureRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QSslConfiguration tls = request.sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    request.setTransferTimeout(stallLimitMs);
    return request;
}

} // namespace

bool isAllowedAddress(const QUrl& url, bool plainHttpOnLoopback)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Only a literal address: a name could be made to resolve anywhere.
    return plainHttpOnLoopback && scheme == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

HttpsGetResult httpsGet(const QUrl& url, bool plainHttpOnLoopback, const BodyHandler& handler)
{
    if (!isAllowedAddress(url, plainHttpOnLoopback))
        return refused(url);

    QEventLoop loop;
    QUrl refusedRedirect;
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(secureRequest(url)));
    // Enough for a few chunks; the server is held back while the disk catches up.
    reply->setReadBufferSize(4 * downloadChunkSize);

    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [&](const QUrl& target) {
        if (isAllowedAddress(target, plainHttpOnLoopback)) {
            emit reply->redirectAllowed();
        } else {
            refusedRedirect = target;
            reply->abort();
        }
    });
    // Qt's error for these is only "SSL handshake failed"; the user needs to hear which check
    // refused the server.
    QStringList tlsErrors;
    QObject::connect(
        reply.get(), &QNetworkReply::sslErrors, reply.get(), [&](const QList<QSslError>& errors) {
            for (const QSslError& error : errors)
                tlsErrors << error.errorString();
        });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The conditions are checked before every wait: the handler may have processed the
    // signal that would have ended it.
    auto waitFor = [&](qint64 bytes) {
        while (!reply->isFinished() && reply->bytesAvailable() < bytes)
            loop.exec();
    };

    // The status and the headers are known once the first byte of the body is, or at the end.
    waitFor(1);
    if (refusedRedirect.isValid())
        return refused(refusedRedirect);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Also a redirect that Qt would not follow (to another scheme), which ends without a body.
    const bool endedWithoutBody = reply->isFinished() && reply->error() != QNetworkReply::NoError
        && reply->bytesAvailable() == 0 && status.toInt() < 400;
    if (!status.isValid() || endedWithoutBody) {
        QString error = reply->errorString();
        if (!tlsErrors.isEmpty())
            error += QStringLiteral(": ") + tlsErrors.join(QStringLiteral("; "));
        return failed(HttpsGetResult::RequestFailed, error);
    }

    qint64 contentLength = 0;
    if (reply->hasRawHeader("content-length")) {
        bool isNumber = false;
        contentLength = reply->rawHeader("content-length").trimmed().toLongLong(&isNumber);
        if (!isNumber || contentLength < 0)
            return failed(
                HttpsGetResult::RequestFailed, QStringLiteral("the content length is not a number"));
    }

    if (status.toInt() >= 400) {
        HttpsGetResult result = failed(HttpsGetResult::HttpError, reply->errorString());
        result.statusCode = status.toInt();
        // Read as it comes, and no further than what is kept: the rest is never fetched, as
        // the transfer is aborted when the reply goes.
        do {
            waitFor(errorPageKeptBytes - result.body.size());
            result.body += reply->read(errorPageKeptBytes - result.body.size());
        } while (
            result.body.size() < errorPageKeptBytes && (!reply->isFinished() || reply->bytesAvailable() > 0));
        return result;
    }

    if (const Expected<void, QString> begun = handler.begin(contentLength); !begun)
        return failed(HttpsGetResult::HandlerFailed, begun.error());
    qint64 received = 0;
    for (;;) {
        waitFor(downloadChunkSize);
        const QByteArray chunk = reply->read(downloadChunkSize);
        if (chunk.isEmpty())
            break;
        if (const Expected<void, QString> written = handler.write(chunk); !written)
            return failed(HttpsGetResult::HandlerFailed, written.error());
        received += chunk.size();
    }
    if (reply->error() != QNetworkReply::NoError)
        return failed(HttpsGetResult::BrokenOff, reply->errorString());
    if (contentLength > 0 && received != contentLength)
        return failed(HttpsGetResult::BrokenOff,
            QStringLiteral("%1 of %2 bytes arrived").arg(received).arg(contentLength));

    HttpsGetResult result;
    result.outcome = HttpsGetResult::Received;
    result.statusCode = status.toInt();
    result.finalUrl = reply->url();
    return result;
}

HttpsGetResult httpsGetSmall(const QUrl& url, bool plainHttpOnLoopback, qint64 maxBytes)
{
    QByteArray text;
    BodyHandler keep;
    keep.begin = [](qint64) -> Expected<void, QString> { return {}; };
    keep.write = [&](const QByteArray& chunk) -> Expected<void, QString> {
        text += chunk;
        if (text.size() > maxBytes)
            return Unexpected(QStringLiteral("the answer is longer than %1 bytes").arg(maxBytes));
        return {};
    };
    HttpsGetResult result = httpsGet(url, plainHttpOnLoopback, keep);
    if (result.outcome == HttpsGetResult::Received)
        result.body = text;
    return result;
}
