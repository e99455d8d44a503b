#include "http.h"

#include "clock.h"

#include "awaitsignal.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>
#include <algorithm>

namespace corvalis {

namespace {

NetworkFailure failureKind(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return NetworkFailure::Refused;
    case QNetworkReply::HostNotFoundError:
        return NetworkFailure::HostNotFound;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return NetworkFailure::Tls;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return NetworkFailure::Dropped;
    default:
        return NetworkFailure::Other;
    }
}

QNetworkRequest makeRequest(const QUrl& url, const HttpHeaders& headers) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, true);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

// Waits for the reply to finish, aborting it when a bound of the limits is passed: the idle deadline is
// re-armed whenever data arrives, the total one never. Without onChunk the body is collected whole.
QCoro::Task<HttpResponse> await(Clock* clock, QNetworkReply* reply, DownloadLimits limits,
                                ChunkHandler onChunk) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    HttpResponse result;
    enum class Stop { No, Timeout, TooLarge } stop = Stop::No;
    // Queued: aborting finishes the reply, which ends this coroutine and its timers; not inside their
    // signals.
    auto abortWith = [&stop, reply](Stop why) {
        if (stop != Stop::No) return;
        stop = why;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    std::unique_ptr<Timer> idle = clock->createTimer();
    idle->setSingleShot(true);
    // A transfer its receiver holds back is not idle; the deadline starts again when it is released.
    QObject::connect(idle.get(), &Timer::timeout, reply, [&abortWith, &limits] {
        if (!(limits.flow && limits.flow->held())) abortWith(Stop::Timeout);
    });
    std::unique_ptr<Timer> total;
    if (limits.totalMs > 0) {
        total = clock->createTimer();
        total->setSingleShot(true);
        QObject::connect(total.get(), &Timer::timeout, reply, [&abortWith] { abortWith(Stop::Timeout); });
    }
    const auto announcedLength = [reply]() -> qint64 {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        return announced.isValid() ? announced.toLongLong() : -1;
    };
    const auto tooLarge = [&limits](qint64 bytes) { return limits.maxBytes >= 0 && bytes > limits.maxBytes; };
    qint64 received = 0;
    // A body announced past the limit is refused before any of it is read.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        if (tooLarge(announcedLength())) abortWith(Stop::TooLarge);
    });
    const auto readAvailable = [&, reply] {
        if (stop != Stop::No) {
            reply->skip(reply->bytesAvailable());
            return;
        }
        if (reply->bytesAvailable() <= 0) return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        idle->start(limits.idleMs);
        if (tooLarge(received) || tooLarge(announcedLength())) {
            abortWith(Stop::TooLarge);
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error page is not the content: keep it as the body.
        if (onChunk && status >= 200 && status < 300)
            onChunk(chunk, received, announcedLength());
        else
            result.body += chunk;
    };
    // Held back: the bytes stay in the reply's bounded buffer, so the transport stops reading the socket.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (limits.flow && limits.flow->held() && stop == Stop::No) return;
        readAvailable();
    });
    // Released from another thread: a queued call, delivered only while this wait (and `context`) lasts.
    QObject context;
    if (limits.flow)
        QObject::connect(limits.flow.get(), &DownloadFlow::released, &context, [&] {
            if (stop != Stop::No || reply->isFinished()) return;
            idle->start(limits.idleMs);
            readAvailable();
        });
    idle->start(limits.idleMs);
    if (total) total->start(limits.totalMs);
    if (!reply->isFinished()) co_await untilSignal(reply, &QNetworkReply::finished);
    idle->stop();
    if (total) total->stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.announcedLength = announcedLength();
    // Kept on an abort too: whoever only asked whether an address answers learns the status.
    if (status.isValid()) result.status = status.toInt();
    if (stop == Stop::Timeout) {
        result.error = HttpError::Timeout;
        result.errorText = QStringLiteral("timeout");
        result.body.clear();
        co_return result;
    }
    if (stop == Stop::TooLarge) {
        result.error = HttpError::TooLarge;
        result.errorText = QStringLiteral("answer too large");
        result.body.clear();
        co_return result;
    }
    if (status.isValid()) result.status = status.toInt();
    const auto err = reply->error();
    // A status error (404, 500, ...) is still an answer; only transport failures are errors.
    if (err != QNetworkReply::NoError && !status.isValid()) {
        result.error = HttpError::Network;
        result.failure = failureKind(err);
        result.errorText = reply->errorString().remove(reply->url().toString());
        co_return result;
    }
    if (err != QNetworkReply::NoError && err < QNetworkReply::ContentAccessDenied &&
        err != QNetworkReply::OperationCanceledError) {
        // The connection broke after the status line arrived: the body is incomplete.
        result.error = HttpError::Network;
        result.failure = failureKind(err);
        result.errorText = reply->errorString().remove(reply->url().toString());
        co_return result;
    }
    const QByteArray rest = reply->readAll();
    received += rest.size();
    if (tooLarge(received)) {
        result.error = HttpError::TooLarge;
        result.errorText = QStringLiteral("answer too large");
        result.body.clear();
        co_return result;
    }
    if (onChunk && result.status >= 200 && result.status < 300) {
        if (!rest.isEmpty()) onChunk(rest, received, result.announcedLength);
    } else {
        result.body += rest;
    }
    co_return result;
}

} // namespace

NetworkHttp::NetworkHttp(Clock* clock, QObject* parent)
    : Http(parent), m_clock(clock), m_nam(new QNetworkAccessManager(this)) {
    m_nam->setAutoDeleteReplies(false);
}

NetworkHttp::~NetworkHttp() {
    // Every waiting request ends with its reply whole (aborted), not inside the reply's destruction; a
    // request that a finishing one starts is aborted in turn.
    for (;;) {
        const QList<QNetworkReply*> replies = m_nam->findChildren<QNetworkReply*>();
        const auto running =
            std::find_if(replies.begin(), replies.end(), [](QNetworkReply* r) { return r->isRunning(); });
        if (running == replies.end()) break;
        (*running)->abort();
    }
}

QByteArray NetworkHttp::encodeForm(const FormFields& fields) {
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

QCoro::Task<HttpResponse> NetworkHttp::get(QUrl url, HttpHeaders headers, int timeoutMs) {
    QNetworkReply* reply = m_nam->get(makeRequest(url, headers));
    // The whole exchange is bounded: the idle deadline never runs out before the total one.
    co_return co_await await(m_clock, reply, DownloadLimits(timeoutMs, timeoutMs), nullptr);
}

QCoro::Task<HttpResponse> NetworkHttp::postForm(QUrl url, FormFields fields, HttpHeaders headers,
                                                int timeoutMs) {
    QNetworkRequest request = makeRequest(url, headers);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = m_nam->post(request, encodeForm(fields));
    co_return co_await await(m_clock, reply, DownloadLimits(timeoutMs, timeoutMs), nullptr);
}

QCoro::Task<HttpResponse> NetworkHttp::download(QUrl url, HttpHeaders headers, DownloadLimits limits,
                                                ChunkHandler onChunk) {
    if (!onChunk) onChunk = [](QByteArrayView, qint64, qint64) {};
    QNetworkReply* reply = m_nam->get(makeRequest(url, headers));
    // Bounded buffering: each readyRead then hands over at most this much, so a fast server cannot pile up a
    // 100 MB body that the UI thread would copy in one go.
    reply->setReadBufferSize(256 * 1024);
    co_return co_await await(m_clock, reply, limits, std::move(onChunk));
}

} // namespace corvalis
