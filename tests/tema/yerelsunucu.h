/*
 * Local test HTTP server on QTcpServer: each accepted socket's bytes are gathered until the
 * headers end, then one response is written and the connection closed. The response depends on the
 * request path alone, so the same path always gives the same picture, and the per-path counts let
 * tests see how often a client really fetched something. The port is chosen by the system, so
 * tests build URLs through adres().
 */
#pragma once

// A tiny HTTP server on loopback serving generated pictures; counts the requests it gets per path.
//   /afis/<ad>.png  a poster (400 x 600)      /logo/<ad>.png  a square logo (128 x 128)
//   /bozuk.png      200 with undecodable bytes  anything else: 404
//   /buyuk.png      a poster padded past 20 MB, its length announced; /buyuk-uzunluksuz.png the same
//   unannounced

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>

namespace corvalis::test {

class YerelSunucu : public QObject {
public:
    explicit YerelSunucu(QObject* parent = nullptr) : QObject(parent) {
        // Port 0 lets the system pick a free port; serverPort() then reports it.
        m_sunucu.listen(QHostAddress::LocalHost, 0);
        connect(&m_sunucu, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_sunucu.nextPendingConnection()) {
                // Reading on each readyRead is needed because a request can arrive split across
                // several packets.
                connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
                // Sockets delete themselves once the peer or disconnectFromHost ends the
                // connection.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    QString adres(const QString& yol) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_sunucu.serverPort()).arg(yol);
    }
    // A path never requested counts 0.
    int istekler(const QString& yol) const { return m_sayac.value(yol); }
    int toplam() const {
        int t = 0;
        for (int n : m_sayac)
            t += n;
        return t;
    }

    // Draws a diagonal gradient from a lighter to a darker shade of renk, writes the label centred
    // in bold white at one eighth of the height, and encodes the image as PNG in memory.
    static QByteArray resim(const QSize& boyut, const QColor& renk, const QString& yazi) {
        QImage img(boyut, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, boyut.width(), boyut.height());
        g.setColorAt(0, renk.lighter(150));
        g.setColorAt(1, renk.darker(250));
        p.fillRect(img.rect(), g);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(boyut.height() / 8);
        f.setBold(true);
        p.setFont(f);
        p.drawText(img.rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, yazi);
        p.end();
        QByteArray veri;
        QBuffer b(&veri);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        return veri;
    }

private:
    void oku(QTcpSocket* s) {
        // operator[] creates an empty buffer on a socket's first read.
        QByteArray& tampon = m_tamponlar[s];
        tampon += s->readAll();
        // Waits for the blank line that ends the headers; any request body is ignored.
        if (!tampon.contains("\r\n\r\n")) return;
        // Only the request line is split on spaces, so ilk.at(1) is the path as sent, including
        // any query string.
        const QList<QByteArray> ilk = tampon.left(tampon.indexOf("\r\n")).split(' ');
        // The buffer goes once the request is complete, since the connection carries only one
        // response.
        m_tamponlar.remove(s);
        const QString yol = ilk.size() > 1 ? QString::fromLatin1(ilk.at(1)) : QString();
        // A request line without a path is counted under the empty path.
        ++m_sayac[yol];
        int durum = 200;
        QByteArray govde;
        // For /afis/film.png the label is film: mid(6) drops the prefix and chopped(4) the
        // extension; a logo shows the first two letters of its name upper-cased.
        if (yol.startsWith(QLatin1String("/afis/")))
            govde = resim({400, 600}, renk(yol), yol.mid(6).chopped(4));
        else if (yol.startsWith(QLatin1String("/logo/")))
            govde = resim({128, 128}, renk(yol), yol.mid(6, 2).toUpper());
        else if (yol == QLatin1String("/bozuk.png"))
            govde = "this is not a picture";
        else if (yol.startsWith(QLatin1String("/buyuk")))
            // Bytes after the end of a PNG do not keep it from decoding.
            govde = resim({400, 600}, Qt::red, QStringLiteral("B")).leftJustified(20 * 1024 * 1024 + 1, '\0');
        else
            durum = 404;
        // Without Content-Length the client learns where the body ends only from the connection
        // closing.
        const QByteArray uzunluk = yol == QLatin1String("/buyuk-uzunluksuz.png")
                                       ? QByteArray()
                                       : "\r\nContent-Length: " + QByteArray::number(govde.size());
        QByteArray cevap = "HTTP/1.1 " + QByteArray::number(durum) + (durum == 200 ? " OK" : " Not Found") +
                           uzunluk + "\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n" + govde;
        s->write(cevap);
        s->disconnectFromHost();
    }
    // Hue from the path's hash with a fixed seed, so one path keeps one colour; saturation and
    // value are fixed.
    static QColor renk(const QString& yol) { return QColor::fromHsv(int(qHash(yol, 0) % 360), 160, 200); }

    QTcpServer m_sunucu;
    QHash<QString, int> m_sayac;
    // Partial requests by socket, kept until their headers are complete.
    QHash<QTcpSocket*, QByteArray> m_tamponlar;
};

} // namespace corvalis::test
