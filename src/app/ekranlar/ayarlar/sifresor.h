#pragma once

#include "ekran.h"

#include <optional>

namespace corvalis {

// The modal password prompt: one field (two in new-password mode), digits only, at most 8. Enter or "Tamam"
// runs _tamam; "Vazgeç", Escape, a click outside and the back mouse button give no result.
class _SifreSor : public Ekran {
    Q_OBJECT
    QML_NAMED_ELEMENT(SifreSor)
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QString baslik READ baslik CONSTANT)
    Q_PROPERTY(bool yeni READ yeni CONSTANT)
    Q_PROPERTY(QString hata READ hata NOTIFY hataChanged)
    Q_PROPERTY(QString alan READ alan WRITE setAlan NOTIFY alanChanged)
    Q_PROPERTY(QString tekrar READ tekrar WRITE setTekrar NOTIFY tekrarChanged)

public:
    static constexpr int kEnCokHane = 8;
    static constexpr int kEnAzHane = 4;

    _SifreSor(QString baslik, bool yeni, QObject* parent = nullptr);

    // Shows the prompt and waits: the entered text, or nothing when cancelled.
    static QCoro::Task<std::optional<QString>> sor(QString baslik, bool yeni);

    QUrl gorunum() const override;
    bool diyalog() const override { return true; }
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    QString baslik() const { return m_baslik; }
    bool yeni() const { return m_yeni; }
    QString hata() const { return m_hata; }
    QString alan() const { return m_alan; }
    QString tekrar() const { return m_tekrar; }
    // Keep only ASCII digits, at most kEnCokHane of them.
    void setAlan(const QString& v);
    void setTekrar(const QString& v);
    static QString suz(const QString& v);

    Q_INVOKABLE void _tamam();
    Q_INVOKABLE void vazgec();

signals:
    void hataChanged();
    void alanChanged();
    void tekrarChanged();

private:
    void _bitir(const QVariant& sonuc);

    QString m_baslik;
    bool m_yeni = false;
    QString m_hata;
    QString m_alan;
    QString m_tekrar;
};

} // namespace corvalis
