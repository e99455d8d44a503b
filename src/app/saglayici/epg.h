#pragma once

#include "kayitlar.h"
#include "services.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>

namespace corvalis {

// The programme guide of one channel: the provider first, the operator service when the provider has nothing
// current. Full guides are cached for ten minutes. Never fails; empty when nothing is known. A process-wide
// service built once by the start-up; kisa() and tum() ask the running application's guide (ornek()) about
// the loaded catalogue's account.
class Epg {
public:
    explicit Epg(const Platform& platform);
    ~Epg();
    Epg(const Epg&) = delete;
    Epg& operator=(const Epg&) = delete;
    static Epg& ornek();

    static QCoro::Task<QList<Program>> kisa(Kanal kanal);
    static QCoro::Task<QList<Program>> tum(Kanal kanal);

    // Whether at least one entry ends after `simdi`.
    static bool _dolu(const QList<Program>& liste, const QDateTime& simdi);

    struct _Kayit {
        QDateTime zamanDamgasi;
        QList<Program> liste;
    };
    // The cache of full guides by channel.
    static QHash<QString, _Kayit>& _tum();

    static constexpr int kOnbellekSiniri = 200;
    static constexpr qint64 kOnbellekSuresiSn = 600;
    static constexpr qint64 kKisaPencereSn = 43200;
    static constexpr qint64 kTumGeriSn = 21600;
    static constexpr qint64 kTumIleriSn = 345600;

private:
    const Platform& m_platform;
    QHash<QString, _Kayit> m_tum;
};

} // namespace corvalis
