// corvalis-galeri OUT.png: renders the shared controls in their plain, lit and focused states into one
// picture. A test tool, not part of the application. Run it under an X display (tools/gallery/galeri.sh
// starts Xvfb).
#include "../../tests/tema/yerelsunucu.h"
#include "clock.h"
#include "desktopservices.h"
#include "http.h"
#include "kurulum.h"
#include "tema.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

// Defined by Qt's QML module tooling. It registers the module's types and must run before
// Galeri.qml is loaded.
extern void qml_register_types_Corvalis();

using namespace corvalis;

namespace {

// Points both the application-data and temporary locations at one temporary directory, which is
// removed when the object is destroyed.
class GeciciYollar : public Paths {
public:
    QString applicationData() const override { return m_dizin.path(); }
    QString temporary() const override { return m_dizin.path(); }

private:
    QTemporaryDir m_dizin;
};

// findChildren searches at any depth, so this collects every descendant item whose objectName
// starts with the prefix.
QList<QQuickItem*> ogeler(QQuickItem* kok, const QString& onek) {
    QList<QQuickItem*> out;
    for (QQuickItem* o : kok->findChildren<QQuickItem*>())
        if (o->objectName().startsWith(onek)) out << o;
    return out;
}

QRect hucre(QQuickItem* o) {
    const QRectF r = o->mapRectToScene(QRectF(0, 0, o->width(), o->height()));
    // Widens the item's scene rectangle by 22 px on each side so the capture includes paint just
    // outside the item. For example, a 100x40 item at (10,10) gives a 144x84 cell at (-12,-12).
    return r.toAlignedRect().adjusted(-22, -22, 22, 22);
}

} // namespace

int main(int argc, char* argv[]) {
    // This has to happen before any QQuickWindow exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const QString cikti = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("galeri.png");

    SystemClock saat;
    NetworkHttp http(&saat);
    GeciciYollar yollar;
    StaticPackageInfo paket;
    Platform p;
    p.clock = &saat;
    p.http = &http;
    p.paths = &yollar;
    p.package = &paket;
    // Platform holds pointers to these locals, so they must outlive kurulum.
    Kurulum kurulum(p);
    qml_register_types_Corvalis();
    temaKur();

    test::YerelSunucu sunucu;

    QQuickView gorunum;
    gorunum.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The root object receives the local server's address as its initial property sunucu.
    gorunum.setInitialProperties({{QStringLiteral("sunucu"), sunucu.adres(QString())}});
    gorunum.setSource(QUrl(QStringLiteral("qrc:/corvalis-galeri/Galeri.qml")));
    if (gorunum.status() != QQuickView::Ready) {
        for (const QQmlError& e : gorunum.errors())
            qWarning("%s", qPrintable(e.toString()));
        return 1;
    }
    gorunum.setResizeMode(QQuickView::SizeViewToRootObject);
    gorunum.show();
    // Exit codes: 1 means the QML failed to load, 2 means the window was never exposed and 3 means
    // the image could not be written.
    if (!QTest::qWaitForWindowExposed(&gorunum)) return 2;
    QQuickItem* kok = gorunum.rootObject();
    // Moves the mouse to the corner so that no control starts out under it.
    QTest::mouseMove(&gorunum, QPoint(2, 2));

    QMetaObject::invokeMethod(kok, "menuAc");
    bildir(QStringLiteral("Favorilere eklendi ★"));
    QTest::qWait(1400); // pictures arrive, the tooltip's delay passes
    // The whole window with the menu open becomes the base picture, and the later captures are
    // pasted over it cell by cell.
    QImage resim = gorunum.grabWindow();
    QMetaObject::invokeMethod(kok, "menuKapat");
    QTest::qWait(300);

    QPainter boya(&resim);
    for (QQuickItem* o : ogeler(kok, QStringLiteral("isik_"))) {
        // Moves to the item's centre and waits 400 ms for the change to show. Only that item's
        // cell is then pasted onto the base picture.
        QTest::mouseMove(&gorunum, o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint());
        QTest::qWait(400);
        const QRect r = hucre(o);
        boya.drawImage(r.topLeft(), gorunum.grabWindow().copy(r));
    }
    // Moves the mouse away again so that no hover effect mixes into the focus captures.
    QTest::mouseMove(&gorunum, QPoint(2, 2));
    for (QQuickItem* o : ogeler(kok, QStringLiteral("odak_"))) {
        o->forceActiveFocus(Qt::TabFocusReason);
        QTest::qWait(400);
        const QRect r = hucre(o);
        boya.drawImage(r.topLeft(), gorunum.grabWindow().copy(r));
    }
    boya.end();
    if (!resim.save(cikti)) {
        qWarning("could not write %s", qPrintable(cikti));
        return 3;
    }
    qInfo("gallery written to %s (%dx%d)", qPrintable(cikti), resim.width(), resim.height());
    return 0;
}
