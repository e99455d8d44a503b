/*
 * Wraps a demo provider child process and blocking HTTP calls to it on 127.0.0.1. The blocking
 * helpers hand back a Reply value. The QString form of get prefixes base(), so its argument must
 * begin with a slash. The raw network() manager is for streaming reads that must not wait for the
 * end of the body.
 */
#pragma once

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStringList>
#include <QUrl>

// Runs corvalis-demo-provider on a free port for a test and offers blocking HTTP helpers.
class DemoServer {
public:
    ~DemoServer();
    bool start(const QStringList& extraArgs = {});
    void stop();
    int port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QUrl api(const QString& query) const; // player_api.php with the demo credentials and the given query

    struct Reply {
        int status = 0;
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        qint64 announced = -1;
        // Lowercases the asked name before the lookup, so any letter case matches as long as
        // headers holds lowercase keys.
        QByteArray header(const char* name) const { return headers.value(QByteArray(name).toLower()); }
        QHash<QByteArray, QByteArray> headers;
    };
    Reply get(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers = {},
              int timeoutMs = 30000);
    Reply get(const QString& pathAndQuery) { return get(QUrl(base() + pathAndQuery)); }
    Reply postForm(const QString& path, const QList<std::pair<QString, QString>>& fields,
                   int timeoutMs = 30000);
    Reply postJson(const QString& path, const QByteArray& json);
    Reply deleteResource(const QString& path);
    QNetworkAccessManager& network() { return m_nam; }

private:
    Reply finish(QNetworkReply* reply, int timeoutMs);
    QProcess m_process;
    QNetworkAccessManager m_nam;
    int m_port = 0;
};
