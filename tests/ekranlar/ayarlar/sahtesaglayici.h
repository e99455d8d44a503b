/*
 * Stands in for the HTTP service in the settings tests. Every GET and every download is answered
 * by one routing function that picks a canned JSON body from the URL's action query item, and
 * every form post fails. The bodies are public fields, so a test can replace one before the
 * request that reads it.
 */
#pragma once

#include "http.h"

#include <QUrlQuery>

namespace corvalis::test {

// A provider as the HTTP service sees it: a small live catalogue and an account, one answer per action.
class SahteSaglayici : public Http {
public:
    // The account answer used when a request has no action. Its username "ali", trial flag "1" and
    // null exp_date are what accountTabFromCatalogue expects as "ali", "Evet" and the dash.
    QByteArray hesap = R"({"user_info":{"username":"ali","is_trial":"1","exp_date":null,"auth":1}})";
    QByteArray kategoriler = R"([{"category_id":"1","category_name":"Haber"},
                                  {"category_id":"2","category_name":"Spor"},
                                  {"category_id":"3","category_name":"Belgesel"}])";
    QByteArray kanallar = R"([{"stream_id":11,"name":"Haber 1","category_id":"1","stream_type":"live"},
                               {"stream_id":21,"name":"Spor 1","category_id":"2","stream_type":"live"},
                               {"stream_id":31,"name":"Belgesel 1","category_id":"3","stream_type":"live"}])";

    // A request with no action item is the account request and gets `hesap`. The two live actions
    // get their lists. Any other action, such as a VOD one, gets an empty JSON array rather than
    // an error status.
    QByteArray cevap(const QUrl& url) const {
        const QString action = QUrlQuery(url).queryItemValue(QStringLiteral("action"));
        if (action.isEmpty()) return hesap;
        if (action == QLatin1String("get_live_categories")) return kategoriler;
        if (action == QLatin1String("get_live_streams")) return kanallar;
        return "[]";
    }
    QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders, int) override {
        HttpResponse r;
        r.status = 200;
        r.body = cevap(url);
        co_return r;
    }
    // Form posts are never served: each call returns status 404 with no body.
    QCoro::Task<HttpResponse> postForm(QUrl, FormFields, HttpHeaders, int) override {
        HttpResponse r;
        r.status = 404;
        co_return r;
    }
    // The whole body goes to the chunk handler in one call, with its size passed for both count
    // arguments. The response carries only the status, because the body has already been delivered
    // through the handler.
    QCoro::Task<HttpResponse> download(QUrl url, HttpHeaders, DownloadLimits, ChunkHandler parca) override {
        HttpResponse r;
        r.status = 200;
        const QByteArray govde = cevap(url);
        parca(govde, govde.size(), govde.size());
        co_return r;
    }
};

} // namespace corvalis::test
