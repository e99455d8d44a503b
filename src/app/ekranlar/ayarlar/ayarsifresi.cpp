#include "ayarsifresi.h"

#include "ayar.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace corvalis {

namespace {

constexpr int kTuzBoyu = 16;

QByteArray ozet(const QByteArray& tuz, const QString& sifre) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(tuz);
    h.addData(sifre.toUtf8());
    return h.result();
}

// Compares two digests of equal length without stopping at the first difference.
bool sabitSureliEsit(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char fark = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        fark |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return fark == 0;
}

QByteArray yeniTuz() {
    QByteArray tuz(kTuzBoyu, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(tuz.data()),
                                         reinterpret_cast<quint32*>(tuz.data() + kTuzBoyu));
    return tuz;
}

} // namespace

QString sifreBicimi(const QString& sifre, const QByteArray& tuz) {
    return QString::fromLatin1(tuz.toHex()) + QLatin1Char('$') +
           QString::fromLatin1(ozet(tuz, sifre).toHex());
}

bool saklanmisSifreMi(const QString& deger) {
    static const QRegularExpression bicim(QStringLiteral("^[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    return bicim.match(deger).hasMatch();
}

bool sifreEslesir(const QString& saklanan, const QString& girilen) {
    if (saklanan.isEmpty()) return false;
    if (saklanmisSifreMi(saklanan)) {
        // The digest covers the salt's bytes (hex-decoded), not its hex text.
        const QByteArray tuz = QByteArray::fromHex(saklanan.left(2 * kTuzBoyu).toLatin1());
        const QByteArray beklenen = QByteArray::fromHex(saklanan.mid(2 * kTuzBoyu + 1).toLatin1());
        return sabitSureliEsit(ozet(tuz, girilen), beklenen);
    }
    // A plain value: digests of equal length hide where the texts differ.
    return sabitSureliEsit(ozet({}, girilen), ozet({}, saklanan));
}

bool sifreDene(const QString& girilen) {
    Ayar& ayar = Ayar::ornek();
    const QString saklanan = ayar.sifre();
    const bool eski = !saklanan.isEmpty() && !saklanmisSifreMi(saklanan);
    // The upgraded form is made before the answer is known, so a right plain entry costs what a wrong one
    // does.
    const QString yukseltilmis = eski ? sifreBicimi(girilen, yeniTuz()) : QString();
    const bool eslesti = sifreEslesir(saklanan, girilen);
    if (eslesti && eski) {
        ayar.setSifre(yukseltilmis);
        ayar.kaydet();
    }
    return eslesti;
}

void sifreKaydet(const QString& yeni) {
    Ayar& ayar = Ayar::ornek();
    ayar.setSifre(sifreBicimi(yeni, yeniTuz()));
    ayar.kaydet();
}

void sifreKaldir() {
    Ayar& ayar = Ayar::ornek();
    ayar.setSifre(QString());
    ayar.kaydet();
}

} // namespace corvalis
