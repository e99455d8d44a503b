#include "http.h"

#include "clock.h"

#include "awaitsignal.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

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

// Waits for the reply to finish, aborting it when the deadline passes. With progressBound the deadline is
// re-armed whenever data arrives.
QCoro::Task<HttpResponse> await(Clock* clock, QNetworkReply* reply, int timeoutMs, bool progressBound,
                                ChunkHandler onChunk) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    HttpResponse result;
    bool timedOut = false;
    std::unique_ptr<Timer> deadline = clock->createTimer();
    deadline->setSingleShot(true);
    QObject::connect(deadline.get(), &Timer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        // Queued: aborting finishes the reply, which ends this coroutine and its timer; not inside the timer.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    qint64 received = 0;
    if (onChunk) {
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&, reply] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status < 200 || status >= 300) {
                // An error page is not the content: keep it as the body.
                result.body += reply->readAll();
                return;
            }
            const QByteArray chunk = reply->readAll();
            received += chunk.size();
            if (progressBound) deadline->start(timeoutMs);
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            onChunk(chunk, received, announced.isValid() ? announced.toLongLong() : -1);
        });
    }
    deadline->start(timeoutMs);
    if (!reply->isFinished()) co_await untilSignal(reply, &QNetworkReply::finished);
    deadline->stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    result.announcedLength = length.isValid() ? length.toLongLong() : -1;
    if (timedOut) {
        result.error = HttpError::Timeout;
        result.errorText = QStringLiteral("timeout");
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
    if (onChunk && result.status >= 200 && result.status < 300) {
        const QByteArray rest = reply->readAll();
        if (!rest.isEmpty()) {
            received += rest.size();
            onChunk(rest, received, result.announcedLength);
        }
    } else {
        result.body += reply->readAll();
    }
    co_return result;
}

} // namespace

NetworkHttp::NetworkHttp(Clock* clock, QObject* parent)
    : Http(parent), m_clock(clock), m_nam(new QNetworkAccessManager(this)) {
    m_nam->setAutoDeleteReplies(false);
}

NetworkHttp::~NetworkHttp() = default;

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
    co_return co_await await(m_clock, reply, timeoutMs, false, nullptr);
}

QCoro::Task<HttpResponse> NetworkHttp::postForm(QUrl url, FormFields fields, HttpHeaders headers,
                                                int timeoutMs) {
    QNetworkRequest request = makeRequest(url, headers);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = m_nam->post(request, encodeForm(fields));
    co_return co_await await(m_clock, reply, timeoutMs, false, nullptr);
}

QCoro::Task<HttpResponse> NetworkHttp::download(QUrl url, HttpHeaders headers, int timeoutMs,
                                                ChunkHandler onChunk) {
    if (!onChunk) onChunk = [](QByteArrayView, qint64, qint64) {};
    QNetworkReply* reply = m_nam->get(makeRequest(url, headers));
    // Bounded buffering: each readyRead then hands over at most this much, so a fast server cannot pile up a
    // 100 MB body that the UI thread would copy in one go.
    reply->setReadBufferSize(256 * 1024);
    co_return co_await await(m_clock, reply, timeoutMs, true, std::move(onChunk));
}

} // namespace corvalis
