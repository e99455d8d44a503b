#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class QNetworkAccessManager;

namespace corvalis {

class Clock;

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;
using FormFields = QList<std::pair<QString, QString>>;

enum class HttpError {
    None,     // an HTTP answer arrived (any status)
    Timeout,  // no complete answer within the time-out; the request was aborted
    Network,  // connection refused, DNS failure, TLS failure, dropped connection, ...
    TooLarge, // the body (announced or received) passed the download's byte limit; the request was aborted
};

// What kind of transport failure a Network error was, for a message in the user's language.
enum class NetworkFailure { None, Refused, HostNotFound, Tls, Dropped, Other };

struct HttpResponse {
    int status = 0; // 0 when no HTTP answer arrived (kept when a transfer was aborted after it)
    QByteArray body;
    HttpError error = HttpError::None;
    QString errorText; // for Network errors: the transport's description (never contains the address)
    NetworkFailure failure = NetworkFailure::None;
    qint64 announcedLength = -1;

    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

// Lets the receiver of a streamed body hold the transfer back while it catches up (a parse on another
// thread): while held, no piece is handed over, the transport stops reading once the reply's bounded buffer
// is full, and the idle deadline waits. hold() and release() may be called from any thread.
class DownloadFlow : public QObject {
    Q_OBJECT
public:
    void hold() { m_held = true; }
    void release() {
        if (m_held.exchange(false)) emit released();
    }
    bool held() const { return m_held; }
signals:
    void released();

private:
    std::atomic<bool> m_held{false};
};

// Bounds of a streamed download. Every bound that is hit aborts the transfer, which frees its connection.
struct DownloadLimits {
    int idleMs = 30000;                 // longest time without a received byte
    int totalMs = 0;                    // longest time for the whole exchange; 0 for none
    qint64 maxBytes = -1;               // largest body accepted; -1 for any
    std::shared_ptr<DownloadFlow> flow; // when set, the receiver may hold the transfer back
    // An int alone bounds the time without progress, as a plain time-out argument did.
    DownloadLimits(int idle) : idleMs(idle) {}
    DownloadLimits(int idle, int total, qint64 max = -1) : idleMs(idle), totalMs(total), maxBytes(max) {}
};

// Called for every received piece of a streamed body with the bytes received so far and the announced length
// (-1 when the server announced none).
using ChunkHandler = std::function<void(QByteArrayView chunk, qint64 received, qint64 announced)>;

class Http : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // timeoutMs bounds the whole exchange; on expiry the reply is aborted and the result is a Timeout error.
    virtual QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders headers, int timeoutMs) = 0;
    // application/x-www-form-urlencoded POST.
    virtual QCoro::Task<HttpResponse> postForm(QUrl url, FormFields fields, HttpHeaders headers,
                                               int timeoutMs) = 0;
    // Streams the body to onChunk instead of collecting it, within the limits.
    virtual QCoro::Task<HttpResponse> download(QUrl url, HttpHeaders headers, DownloadLimits limits,
                                               ChunkHandler onChunk) = 0;
};

class NetworkHttp : public Http {
    Q_OBJECT
public:
    NetworkHttp(Clock* clock, QObject* parent = nullptr);
    ~NetworkHttp() override;
    QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders headers, int timeoutMs) override;
    QCoro::Task<HttpResponse> postForm(QUrl url, FormFields fields, HttpHeaders headers,
                                       int timeoutMs) override;
    QCoro::Task<HttpResponse> download(QUrl url, HttpHeaders headers, DownloadLimits limits,
                                       ChunkHandler onChunk) override;

    static QByteArray encodeForm(const FormFields& fields);

private:
    Clock* m_clock;
    QNetworkAccessManager* m_nam;
};

} // namespace corvalis
