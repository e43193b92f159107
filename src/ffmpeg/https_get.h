#pragma once
// An HTTP GET whose body is handed on in chunks of at most 8192 bytes while it arrives.
// Downloaded programs are run right after they arrive, so only HTTPS is spoken: certificates
// are checked, plain addresses are refused, and redirects are followed only to HTTPS.

#include "timecode/expected.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

constexpr qint64 downloadChunkSize = 8192;
// An error page is shown to the user: its start says what went wrong, and a server may send
// any amount of it.
constexpr qint64 errorPageKeptBytes = 4096;

// What to do with a successful response's body.
struct BodyHandler {
    // The response is a success; contentLength is 0 when the server sent none. A reason
    // stops the download.
    std::function<Expected<void, QString>(qint64 contentLength)> begin;
    // One chunk of the body, never empty; full chunks until the last. A reason stops the download.
    std::function<Expected<void, QString>(const QByteArray& chunk)> write;
};

struct HttpsGetResult {
    enum Outcome {
        Received, // the whole body went to the handler
        NotHttps, // the address, or a redirect, was not HTTPS; refusedUrl names it
        RequestFailed, // no response: no network, unknown host, TLS failure, bad length header
        HttpError, // status 400 or above; body holds the start of the response body
        BrokenOff, // the connection broke or stalled before the whole body arrived
        HandlerFailed, // the handler refused to begin or to write
    };
    Outcome outcome = RequestFailed;
    int statusCode = 0;
    QByteArray body;
    QUrl refusedUrl;
    QUrl finalUrl; // where the body came from, after redirects
    QString error;
};

// True for https addresses, and for plain http to a literal loopback address when allowed.
bool isAllowedAddress(const QUrl& url, bool plainHttpOnLoopback);

// Runs the request to its end inside a local event loop (the handler may process events).
HttpsGetResult httpsGet(const QUrl& url, bool plainHttpOnLoopback, const BodyHandler& handler);

// A small text resource (a checksum file), at most maxBytes long.
HttpsGetResult httpsGetSmall(const QUrl& url, bool plainHttpOnLoopback, qint64 maxBytes = 64 * 1024);
