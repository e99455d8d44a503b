#pragma once

#include "services.h"

#include <QCache>
#include <QCoroTask>
#include <QFuture>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QUrl>
#include <atomic>
#include <memory>

namespace corvalis {

// Pictures loaded from addresses (posters, logos): fetched through the HTTP service, decoded off the UI
// thread at the size the view asks for, kept in memory and on disk (under the application data folder, file
// names from a SHA-256 of the address), so a later run shows them without fetching again. Only addresses that
// begin with "http" are ever requested. Views reach it as the QML singleton Resimler.
class Resimler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char* saglayiciAdi = "resim";

    // Built once by the start-up; fetches through the HTTP service of `platform`, stores under its paths.
    explicit Resimler(const Platform& platform, QObject* parent = nullptr);
    ~Resimler() override;
    static Resimler& ornek();
    static Resimler* create(QQmlEngine* motor, QJSEngine*);
    // Makes image://resim/ addresses work in an engine (done when the singleton is first used there).
    static void motoraKur(QQmlEngine* motor);

    // True when the address is one the loader will fetch.
    Q_INVOKABLE static bool yuklenebilir(const QString& adres);
    // The image source for an address: empty for one that is not fetched.
    Q_INVOKABLE QUrl kaynak(const QString& adres) const;

    // Forgets every stored picture, in memory and on disk: the next display fetches again.
    Q_INVOKABLE void temizle();
    // Drops the decoded pictures kept in memory; the stored files stay.
    void bellegiBosalt();

    QString klasor() const;
    QString dosyaYolu(const QString& adres) const;
    static QString dosyaAdi(const QString& adres);
    // Keeps the most recently shown files of the folder up to sinir bytes; returns the bytes kept. Run on a
    // worker at the first load and whenever the stored pictures pass their bound.
    static qint64 buda(const QString& klasor, qint64 sinir);
    // The bound of the stored pictures (512 MB unless changed).
    void setDiskSiniri(qint64 bayt);

    struct Istek;
    // Serves one request of the image provider (from any thread).
    void iste(std::shared_ptr<Istek> istek);

private:
    const Platform& m_platform;
    QCoro::Task<> yukle(std::shared_ptr<Istek> istek, int nesil);
    QString bellekAnahtari(const QString& adres, QSize boyut) const;
    void bellegeKoy(const QString& anahtar, const QImage& resim, int nesil);
    void _budaGerekirse();

    mutable QMutex m_kilit;
    QCache<QString, QImage> m_bellek{96 * 1024 * 1024};
    std::atomic<int> m_nesil{0};
    // UI thread only: the stored bytes as counted since the last pruning (-1 before the first), its bound,
    // and the pruning that runs.
    qint64 m_diskBoyutu = -1;
    qint64 m_diskSiniri = 512ll * 1024 * 1024;
    qint64 m_budamaEki = 0; // stored while the pruning runs
    // A continuation's future does not count as running while the pruning before it runs: the flag does.
    bool m_budaniyor = false;
    QFuture<void> m_budama;
};

void resimOnbellegiTemizle();

class ResimSaglayici : public QQuickAsyncImageProvider {
public:
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

} // namespace corvalis
