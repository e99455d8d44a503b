/*
 * Reads the update service's answer to a version check and compares versions. surumCevabi first
 * requires valid UTF-8 JSON, then classifies the body, and builds an offer only from an object
 * whose "durum" is "ok" and whose "surum" is newer than the installed version by karsilastir. The
 * offer's download address comes from indirmeAdresi, which resolves the server's reference against
 * the base address that answered.
 */
#include "surumcevabi.h"

#include "cozumleyici.h"
#include "guncelleme.h"
#include "jsonmetin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace corvalis {

// Example: "1.10.0" against "1.9" gives pieces 1,10,0 and 1,9; the second pair 10 > 9 returns 1.
// "2.0-beta" against "2.0" returns 0, because "beta" and the missing third piece both count as 0.
int Guncelleme::karsilastir(const QString& v, const QString& k) {
    static const QRegularExpression ayirici(QStringLiteral("[.+-]"));
    const QStringList a = v.split(ayirici);
    const QStringList b = k.split(ayirici);
    const auto parca = [](const QStringList& l, int i) -> qint64 {
        if (i >= l.size()) return 0;
        bool ok = false;
        const qint64 n = l.at(i).toLongLong(&ok, 10);
        return ok ? n : 0;
    };
    for (int i = 0; i < 4; ++i) {
        const qint64 x = parca(a, i);
        const qint64 y = parca(b, i);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

QString Guncelleme::indirmeAdresi(const QString& taban, const QString& url) {
    const QUrl tabanAdresi(taban);
    QUrl adres;
    // A "//" start is a scheme-relative reference, so it goes to the resolving branch instead of
    // being glued to the base text.
    if (url.startsWith(QLatin1Char('/')) && !url.startsWith(QLatin1String("//"))) {
        // Operator paths are appended to the base address, like the request paths.
        adres = QUrl(taban + url);
    } else {
        const QUrl referans(url);
        QUrl klasor = tabanAdresi;
        if (!klasor.path().endsWith(QLatin1Char('/'))) klasor.setPath(klasor.path() + QLatin1Char('/'));
        adres = referans.isRelative() ? klasor.resolved(referans) : referans;
    }
    const QString sema = adres.scheme().toLower();
    if (!adres.isValid() || adres.host().isEmpty() ||
        (sema != QLatin1String("http") && sema != QLatin1String("https")))
        return {};
    // An https base never hands out a plain http download, even one the server names absolutely.
    if (tabanAdresi.scheme().toLower() == QLatin1String("https") && sema != QLatin1String("https")) return {};
    return adres.toString(QUrl::FullyEncoded);
}

SurumCevabi surumCevabi(const QString& taban, const QByteArray& govde, const QString& kurulu) {
    SurumCevabi sonuc;
    // Invalid UTF-8 and JSON parse errors both leave the default JsonDegil.
    if (!cozum::gecerliUtf8(govde)) return sonuc;
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(govde, &hata);
    if (hata.error != QJsonParseError::NoError) return sonuc;
    if (!belge.isObject()) {
        sonuc.tur = SurumCevabi::Tur::NesneDegil;
        return sonuc;
    }
    sonuc.tur = SurumCevabi::Tur::Karar;
    const QJsonObject o = belge.object();
    const QString surum = jsonDegerMetni(o.value(QStringLiteral("surum")));
    // Every object is a Karar, even without an offer: a status other than "ok", an empty version
    // or one not newer than kurulu all return no teklif.
    if (jsonDegerMetni(o.value(QStringLiteral("durum"))) != QLatin1String("ok") || surum.isEmpty() ||
        Guncelleme::karsilastir(surum, kurulu) <= 0)
        return sonuc;
    YeniSurum y;
    y.surum = surum;
    y.url = Guncelleme::indirmeAdresi(taban, jsonDegerMetni(o.value(QStringLiteral("url"))));
    bool sayi = false;
    const qint64 boyut = jsonDegerMetni(o.value(QStringLiteral("boyut"))).toLongLong(&sayi, 10);
    // A non-numeric, zero or negative size becomes 0.
    y.boyut = sayi && boyut > 0 ? boyut : 0;
    y.sha256 = jsonDegerMetni(o.value(QStringLiteral("sha256")));
    sonuc.teklif = y;
    return sonuc;
}

} // namespace corvalis
