#pragma once

#include "gate.h"
#include "http.h"

#include <QHash>
#include <QStringList>
#include <QUrlQuery>

namespace corvalis {

// A provider behind the HTTP service, in memory: one answer per player API action ("" for the account
// request) or per address path (the operator service's), 404 for any other; a path answer goes first. Every
// request's action and address is recorded when it is made. Answers come at once while `gate` is open and
// wait while it is closed.
class FakeProvider : public Http {
public:
    void set(const QString& action, QByteArray body, int status = 200) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        answers.insert(action, r);
    }
    void setPath(const QString& path, QByteArray body, int status = 200) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        pathAnswers.insert(path, r);
    }
    void unreachable(const QString& action) {
        HttpResponse r;
        r.error = HttpError::Network;
        r.failure = NetworkFailure::Refused;
        r.errorText = QStringLiteral("Connection refused");
        answers.insert(action, r);
    }
    void timeout(const QString& action) {
        HttpResponse r;
        r.error = HttpError::Timeout;
        answers.insert(action, r);
    }

    QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders, int) override {
        HttpResponse r = answer(url);
        co_await gate.pass();
        co_return r;
    }
    QCoro::Task<HttpResponse> postForm(QUrl url, FormFields, HttpHeaders, int) override {
        HttpResponse r = answer(url);
        co_await gate.pass();
        co_return r;
    }
    QCoro::Task<HttpResponse> download(QUrl url, HttpHeaders, DownloadLimits, ChunkHandler onChunk) override {
        HttpResponse r = answer(url);
        co_await gate.pass();
        if (r.error == HttpError::None && !r.body.isEmpty()) onChunk(r.body, r.body.size(), r.body.size());
        r.body.clear();
        co_return r;
    }

    QHash<QString, HttpResponse> answers;
    QHash<QString, HttpResponse> pathAnswers;
    QStringList asked;
    QList<QUrl> addresses;
    Gate gate;

private:
    HttpResponse answer(const QUrl& url) {
        const QString action = QUrlQuery(url).queryItemValue(QStringLiteral("action"));
        asked << action;
        addresses << url;
        if (const auto it = pathAnswers.constFind(url.path()); it != pathAnswers.cend()) return *it;
        if (const auto it = answers.constFind(action); it != answers.cend()) return *it;
        HttpResponse r;
        r.status = 404;
        return r;
    }
};

} // namespace corvalis
