/*
 * Backs the browsing screen of movies or series. `_yukle` fetches the catalogue, counts titles per
 * category and, while adult content is off, marks adult titles and keeps only the visible
 * positions and categories. `_liste` then picks what the grid shows (search results,
 * continue-watching entries, all visible titles or one category) and hands it to `IcerikModeli`,
 * which changes rows in place. Search answers are cached per folded query so that typing on only
 * narrows an earlier answer. Any change of the progress store refreshes the column and, on the
 * continue row, the grid.
 */
#include "icerikekran.h"

#include "ayar.h"
#include "dil.h"
#include "dizidetay.h"
#include "filmdetay.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "izleme.h"
#include "jsonmetin.h"
#include "katlama.h"
#include "veri.h"

#include <QPointer>

namespace corvalis {

int IcerikModeli::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : boy();
}

QVariant IcerikModeli::data(const QModelIndex& index, int role) const {
    // Rows out of range or unknown roles give an empty variant.
    if (!index.isValid() || index.row() < 0 || index.row() >= boy()) return {};
    switch (role) {
    case AfisRol:
        return QVariant::fromValue(afis(index.row()));
    case IlerlemeRol:
        return ilerleme(index.row());
    case EtiketRol:
        return etiket(index.row());
    }
    return {};
}

QHash<int, QByteArray> IcerikModeli::roleNames() const {
    return {{AfisRol, "afis"}, {IlerlemeRol, "ilerleme"}, {EtiketRol, "etiket"}};
}

// Rows that stay are changed in place and only the tail is added or removed: the view keeps its cards and
// refills them, where a reset would make every card again on each keystroke.
template <typename Koy> void IcerikModeli::degistir(int yeniBoy, Koy koy) {
    const int eskiBoy = boy();
    // Example: 10 rows becoming 4 removes rows 4..9, then rows 0..3 are refilled through
    // `dataChanged`.
    if (yeniBoy < eskiBoy) {
        beginRemoveRows({}, yeniBoy, eskiBoy - 1);
        // `koy` runs between begin and end, so the view sees the old size before the change and
        // the new one after it.
        koy();
        endRemoveRows();
    } else if (yeniBoy > eskiBoy) {
        beginInsertRows({}, eskiBoy, yeniBoy - 1);
        koy();
        endInsertRows();
    } else {
        koy();
    }
    const int ortak = std::min(eskiBoy, yeniBoy);
    // When no row stayed (`ortak` 0), no `dataChanged` is sent.
    if (ortak > 0) emit dataChanged(index(0), index(ortak - 1));
}

void IcerikModeli::yerlerKoy(QList<int> yerler) {
    degistir(int(yerler.size()), [&] {
        // The other mode's list is emptied so that only one mode holds rows.
        m_devamMi = false;
        m_devam.clear();
        m_yerler = std::move(yerler);
    });
}

void IcerikModeli::devamKoy(QList<Devam> devam) {
    degistir(int(devam.size()), [&] {
        m_devamMi = true;
        m_yerler.clear();
        m_devam = std::move(devam);
    });
}

Afis IcerikModeli::afis(int satir) const {
    if (satir < 0 || satir >= boy()) return {};
    // In position mode a row maps through `m_yerler` to a catalogue position.
    return m_devamMi ? m_devam.at(satir).afis : m_liste.at(m_yerler.at(satir));
}

double IcerikModeli::ilerleme(int satir) const {
    // Only continue entries have progress; position rows report 0.
    return m_devamMi && satir >= 0 && satir < boy() ? m_devam.at(satir).ilerleme : 0.0;
}

QString IcerikModeli::etiket(int satir) const {
    return m_devamMi && satir >= 0 && satir < boy() ? m_devam.at(satir).etiket : QString();
}

IcerikEkran::IcerikEkran(bool dizi, QObject* parent) : Ekran(parent), m_dizi(dizi), m_izgara(this) {
    connect(this, &Ekran::kapandi, this, [this] { m_kapandi = true; });
    // Coming back from a player changes the continue-watching row and its progress bars.
    connect(&Izleme::ornek(), &Izleme::degisti, this, [this] {
        // While loading, the adult ids and the catalogue may not be ready yet, so changes are
        // ignored until the load ends.
        if (m_kapandi || m_yukleniyor) return;
        emit satirlarDegisti();
        // Only the continue row's grid comes from the store, and only while no search is active.
        if (m_sorgu.isEmpty() && m_secili == kDevam) _liste();
    });
    _yukle();
}

QUrl IcerikEkran::gorunum() const {
    return gorunumAdresi("ekranlar/icerik/IcerikEkranGorunumu.qml");
}

QCoro::Task<> IcerikEkran::_yukle() {
    // Resetting here lets a retry show the spinner again and drop the previous error.
    m_yukleniyor = true;
    m_hata.clear();
    m_tekrarVar = false;
    emit durumDegisti();

    QPointer<IcerikEkran> bu(this);
    std::optional<Katalog> katalog;
    try {
        auto is = m_dizi ? Veri::ornek().diziListesi() : Veri::ornek().filmListesi();
        // Any exception leaves `katalog` empty, which becomes the retryable error below.
        katalog = co_await std::move(is);
    } catch (...) {
    }
    // Closed meanwhile (or taken off before it was ever shown): the answer changes nothing.
    if (!bu || bu->m_kapandi) co_return;

    if (katalog) {
        const AfisListesi& afisler = katalog->afisler;
        const qsizetype n = afisler.size();
        // Counts cover every title, adult ones included.
        m_sayilar.clear();
        for (qsizetype i = 0; i < n; ++i)
            ++m_sayilar[afisler.kategoriId(i)];

        QSet<QString> yetiskinKat;
        // With adult content allowed `yetiskinKat` stays empty and every title is visible.
        if (!Ayar::ornek().yetiskin())
            for (const Kategori& k : katalog->kategoriler)
                if (Ayar::yetiskinMi(k.ad)) yetiskinKat.insert(k.id);

        m_afisler = afisler;
        m_aramalar.clear();
        m_izgara.katalogKoy(afisler);
        m_gorunur.clear();
        m_gorunur.reserve(size_t(n));
        // Indexed by catalogue position, so it has exactly one flag per title.
        m_yetiskin.assign(size_t(n), false);
        m_yetiskinIdler.clear();
        for (qsizetype i = 0; i < n; ++i) {
            if (!yetiskinKat.isEmpty() && yetiskinKat.contains(afisler.kategoriId(i))) {
                m_yetiskin[size_t(i)] = true;
                m_yetiskinIdler.insert(afisler.id(i));
            } else {
                m_gorunur.push_back(int(i));
            }
        }
        m_kategoriler.clear();
        for (const Kategori& k : katalog->kategoriler)
            if (m_sayilar.value(k.id) >= 1 && !yetiskinKat.contains(k.id)) m_kategoriler.append(k);
        // A non-empty continue list selects the continue row on every load; otherwise the current
        // selection stays.
        if (!_devam().isEmpty()) {
            m_secili = kDevam;
            emit seciliDegisti();
        }
        // An empty catalogue shows an error but leaves `m_tekrarVar` false, and the empty grid is
        // still built.
        if (n == 0)
            m_hata = dil(m_dizi ? QStringLiteral("Dizi bulunamadı") : QStringLiteral("Film bulunamadı"));
        emit satirlarDegisti();
        _liste();
    } else {
        m_hata = dil(QStringLiteral("Liste yüklenemedi"));
        m_tekrarVar = true;
    }
    m_yukleniyor = false;
    emit durumDegisti();
}

QList<IcerikModeli::Devam> IcerikEkran::_devam() const {
    const Izleme& izleme = Izleme::ornek();
    const bool yetiskinGizli = !Ayar::ornek().yetiskin();
    QList<IcerikModeli::Devam> out;
    for (const QJsonObject& e :
         izleme.devamListesi(m_dizi ? QStringLiteral("dizi") : QStringLiteral("film"))) {
        IcerikModeli::Devam d;
        d.afis.id = jsonDegerMetni(e.value(QStringLiteral("id")));
        // A title of an adult category stays out while adult content is hidden, as it does everywhere else.
        if (yetiskinGizli && m_yetiskinIdler.contains(d.afis.id)) continue;
        d.afis.ad = jsonDegerMetni(e.value(QStringLiteral("ad")));
        d.afis.resim = jsonDegerMetni(e.value(QStringLiteral("resim")));
        d.afis.puan = jsonDegerMetni(e.value(QStringLiteral("puan")));
        d.afis.uzanti = jsonDegerMetni(e.value(QStringLiteral("uzanti")));
        d.afis.dizi = m_dizi;
        // Series progress is keyed by "b" and the episode id, movies by "f" and the title id,
        // matching the keys the detail screens write.
        d.ilerleme =
            izleme.ilerleme(m_dizi ? QStringLiteral("b") + jsonDegerMetni(e.value(QStringLiteral("bolum")))
                                   : QStringLiteral("f") + d.afis.id);
        d.etiket = jsonDegerMetni(e.value(QStringLiteral("etiket")));
        out.append(std::move(d));
    }
    return out;
}

QList<int> IcerikEkran::_ara() {
    // The cache key is the folded query as UTF-8 bytes.
    const QByteArray k = kucuk(m_sorgu).toUtf8();
    const std::string_view aranan(k.constData(), size_t(k.size()));
    const std::pair<QByteArray, QList<int>>* taban = nullptr;
    for (const auto& arama : m_aramalar) {
        // An exact hit returns the stored answer, which also serves deleting back to an earlier
        // query.
        if (arama.first == k) return arama.second;
        // Every title holding the new query holds any part of it.
        if (k.contains(arama.first) && (!taban || arama.first.size() > taban->first.size())) taban = &arama;
    }
    QList<int> yerler;
    if (taban) {
        // Narrowing only checks an earlier answer, which already lacks adult titles.
        for (int i : taban->second)
            if (m_afisler.iceriyor(i, aranan)) yerler.append(i);
    } else {
        yerler = m_afisler.ara(m_sorgu);
        // A full search drops adult positions only when some are hidden, that is when fewer titles
        // are visible than loaded.
        if (m_gorunur.size() != size_t(m_afisler.size()))
            yerler.removeIf([this](int i) { return m_yetiskin[size_t(i)]; });
    }
    // At most 16 searches are kept; the oldest is dropped first.
    if (m_aramalar.size() >= 16) m_aramalar.erase(m_aramalar.begin());
    m_aramalar.emplace_back(k, yerler);
    return yerler;
}

void IcerikEkran::_liste() {
    if (!m_sorgu.isEmpty()) {
        // A non-empty query takes precedence over the selected row.
        m_izgara.yerlerKoy(_ara());
    } else if (m_secili == kDevam) {
        m_izgara.devamKoy(_devam());
    } else if (m_secili == kTumu) {
        m_izgara.yerlerKoy(QList<int>(m_gorunur.begin(), m_gorunur.end()));
    } else {
        QList<int> yerler;
        for (int i : m_gorunur)
            if (m_afisler.kategoriId(i) == m_secili) yerler.append(i);
        m_izgara.yerlerKoy(std::move(yerler));
    }
    // `adet` and `bosMetin` are read again after this signal.
    emit izgaraDegisti();
}

QVariantList IcerikEkran::satirlar() const {
    QVariantList out;
    const auto satir = [](const QString& id, const QString& ad, int sayi, bool devam) {
        return QVariantMap{{QStringLiteral("id"), id},
                           {QStringLiteral("ad"), ad},
                           {QStringLiteral("sayi"), sayi},
                           {QStringLiteral("devam"), devam}};
    };
    // The continue row appears only with entries left after the adult filter; `_devam` is rebuilt
    // on each read.
    const qsizetype devam = _devam().size();
    if (devam > 0) out.append(satir(kDevam, dil(QStringLiteral("İzlemeye Devam Et")), int(devam), true));
    out.append(satir(kTumu, dil(QStringLiteral("Tümü")), int(m_gorunur.size()), false));
    for (const Kategori& k : m_kategoriler)
        out.append(satir(k.id, k.ad, m_sayilar.value(k.id), false));
    return out;
}

QString IcerikEkran::bosMetin() const {
    // The text is empty whenever the grid has rows.
    if (m_izgara.boy() > 0) return {};
    if (!m_sorgu.isEmpty()) return dil(QStringLiteral("\"{0}\" bulunamadı"), {m_sorgu});
    return dil(QStringLiteral("Bu kategoride içerik yok"));
}

void IcerikEkran::kategoriSec(const QString& id) {
    m_secili = id;
    emit seciliDegisti();
    // Choosing a row drops the search, and the view is told to empty its field.
    if (!m_sorgu.isEmpty()) {
        m_sorgu.clear();
        emit sorguDegisti();
        emit aramaTemizlendi();
    }
    _liste();
    emit basaDon();
}

void IcerikEkran::sorguYaz(const QString& metin) {
    const QString yeni = metin.trimmed();
    // An unchanged trimmed query skips relisting; for example, typing a trailing space does
    // nothing.
    if (yeni == m_sorgu) return;
    m_sorgu = yeni;
    emit sorguDegisti();
    _liste();
}

void IcerikEkran::temizle() {
    // Emitted first, so the view's field is emptied even when the stored query is already empty.
    emit aramaTemizlendi();
    sorguYaz(QString());
}

void IcerikEkran::geri() {
    // Back first clears an active search; the screen is left only when the query is empty.
    if (!m_sorgu.isEmpty()) {
        temizle();
        return;
    }
    gezgin()->geri();
}

void IcerikEkran::ac(int satir) {
    // Rows out of range are ignored.
    if (satir < 0 || satir >= m_izgara.boy()) return;
    _ac(m_izgara.afis(satir));
}

QCoro::Task<> IcerikEkran::_ac(Afis afis) {
    Ekran* detay = m_dizi ? static_cast<Ekran*>(new DiziDetay(std::move(afis)))
                          : static_cast<Ekran*>(new FilmDetay(std::move(afis)));
    auto bekle = gezgin()->itVeBekle(detay);
    // Back from the detail screen, the continue row, its count and the progress bars already show what was
    // watched: the grid follows every change of the progress store (see the constructor).
    co_await std::move(bekle);
}

bool IcerikEkran::tus(int key, int modifiers, const QString&, bool) {
    // Escape goes through `geri`; Ctrl+F asks the view for the search field; every other key is
    // unhandled.
    if (key == Qt::Key_Escape) {
        geri();
        return true;
    }
    if (key == Qt::Key_F && (modifiers & Qt::ControlModifier)) {
        emit aramaIstendi();
        return true;
    }
    return false;
}

} // namespace corvalis
