/*
 * Runs the demo provider as a child process for tests and makes blocking HTTP calls to it. start()
 * asks the provider for port 0 and reads the real port from its first stdout line, and stop() ends
 * the process, also from the destructor. Every request goes through the one network manager and
 * then finish(), which waits in a local event loop and gathers status, body, error, announced
 * length and headers into a Reply.
 */
#include "demoserver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

DemoServer::~DemoServer() {
    stop();
}

bool DemoServer::start(const QStringList& extraArgs) {
    QStringList args = {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--cache"),
                        QStringLiteral(DEMO_MEDIA_CACHE)};
    args += extraArgs;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(DEMO_PROVIDER_BIN), args);
    if (!m_process.waitForStarted(10000)) return false;
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    // The 20 s budget covers all reads together: each wait gets only the time that is left, and
    // output is gathered until a full line has arrived.
    while (!out.contains('\n') && waited.elapsed() < 20000) {
        if (!m_process.waitForReadyRead(20000 - int(waited.elapsed()))) break;
        out += m_process.readAllStandardOutput();
    }
    QByteArray line = out.left(out.indexOf('\n'));
    if (!line.startsWith("READY port=")) return false;
    // "READY port=" is 11 bytes long. With "READY port=45123" there is no later space, so the
    // length is negative and mid() takes the rest, giving 45123.
    m_port = line.mid(11, line.indexOf(' ', 11) - 11).toInt();
    return m_port > 0;
}

void DemoServer::stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    // A polite terminate is tried first; if the process is still running after 5 s it is killed,
    // with 2 s more to reap it.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QUrl DemoServer::api(const QString& query) const {
    QString q = QStringLiteral("username=demo&password=demo");
    if (!query.isEmpty()) q += QLatin1Char('&') + query;
    return QUrl(base() + QStringLiteral("/player_api.php?") + q);
}

DemoServer::Reply DemoServer::finish(QNetworkReply* reply, int timeoutMs) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // The loop is entered only if the reply is still running, because a finished reply will not
    // emit finished() again to quit it.
    if (!reply->isFinished()) loop.exec();
    // On timeout the reply is aborted, so its error reports the cancel and the body holds whatever
    // had arrived.
    if (!reply->isFinished()) reply->abort();
    Reply r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.error = reply->error();
    QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // -1 means the server announced no Content-Length.
    r.announced = length.isValid() ? length.toLongLong() : -1;
    for (const auto& pair : reply->rawHeaderPairs())
        r.headers.insert(pair.first.toLower(), pair.second);
    reply->deleteLater();
    return r;
}

DemoServer::Reply DemoServer::get(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                                  int timeoutMs) {
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return finish(m_nam.get(request), timeoutMs);
}

DemoServer::Reply DemoServer::postForm(const QString& path, const QList<std::pair<QString, QString>>& fields,
                                       int timeoutMs) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        // Example: the field ("a b", "1") becomes "a%20b=1", and further fields are joined with
        // '&'.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    QNetworkRequest request(QUrl(base() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("User-Agent", "CorvalisMasaustu/1.8.0 (mac)");
    return finish(m_nam.post(request, body), timeoutMs);
}

DemoServer::Reply DemoServer::postJson(const QString& path, const QByteArray& json) {
    QNetworkRequest request(QUrl(base() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return finish(m_nam.post(request, json), 10000);
}

DemoServer::Reply DemoServer::deleteResource(const QString& path) {
    return finish(m_nam.deleteResource(QNetworkRequest(QUrl(base() + path))), 10000);
}
