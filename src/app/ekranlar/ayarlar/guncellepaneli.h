#pragma once

#include "ekran.h"
#include "guncelleme.h"

#include <QPointer>
#include <QStringList>
#include <optional>

namespace corvalis {

// The update panel: the installed version, the state of the check, the offered update with its download
// button, the download's progress. The settings screen's update tab and the update dialog each own one; it
// checks when it opens, and results that arrive after its owner closed it are dropped.
class GuncellePaneli : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings screen and the update dialog")
    Q_PROPERTY(QString surum READ surum CONSTANT)
    Q_PROPERTY(bool denetleniyor READ denetleniyor NOTIFY degisti)
    Q_PROPERTY(QString mesaj READ mesaj NOTIFY degisti)
    Q_PROPERTY(bool teklifVar READ teklifVar NOTIFY degisti)
    Q_PROPERTY(bool mesajHata READ mesajHata NOTIFY degisti)
    Q_PROPERTY(bool indiriliyor READ indiriliyor NOTIFY degisti)
    Q_PROPERTY(double ilerleme READ ilerleme NOTIFY degisti)
    Q_PROPERTY(QStringList dugmeler READ dugmeler NOTIFY degisti)
    Q_PROPERTY(QString indirYazisi READ indirYazisi NOTIFY degisti)

public:
    explicit GuncellePaneli(QObject* parent = nullptr);

    QString surum() const;
    bool denetleniyor() const { return _denetleniyor; }
    QString mesaj() const { return _mesaj; }
    bool teklifVar() const { return _teklif.has_value(); }
    // The message tells of a failed download or hand-over (the offer stays, but this is no good news).
    bool mesajHata() const { return _mesajHata; }
    std::optional<YeniSurum> teklif() const { return _teklif; }
    bool indiriliyor() const { return _ilerleme.has_value(); }
    // 0 to 1 while a download runs.
    double ilerleme() const { return _ilerleme.value_or(0.0); }
    // The buttons shown, in order: "indir" (when an update is offered) and "denetle"; none during a download.
    QStringList dugmeler() const;
    // "İndir ve kur {version}{size}".
    QString indirYazisi() const;

    QCoro::Task<> _denetle();
    QCoro::Task<> _indirKur();
    // The buttons: checking does nothing while a check runs, downloading only with an offer and no download.
    Q_INVOKABLE void denetle();
    Q_INVOKABLE void indirKur() { _indirKur(); }
    Q_INVOKABLE void bas(const QString& dugme);

    // The owner closes the panel (its tab or dialog went): later results are dropped.
    void kapat() { _acik = false; }
    bool acik() const { return _acik; }

signals:
    void degisti();

private:
    bool _acik = true;
    bool _denetleniyor = false;
    QString _mesaj;
    bool _mesajHata = false;
    std::optional<YeniSurum> _teklif;
    std::optional<double> _ilerleme;
};

// The modal update dialog: the update panel and a "Kapat" button. Escape, a click outside and the back
// mouse button close it too.
class GuncellemePenceresi : public corvalis::Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(corvalis::GuncellePaneli* panel READ panel CONSTANT)
    Q_PROPERTY(int odak READ odak NOTIFY odakChanged)

public:
    explicit GuncellemePenceresi(QObject* parent = nullptr);

    QUrl gorunum() const override;
    bool diyalog() const override { return true; }
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    GuncellePaneli* panel() const { return m_panel; }
    // The keyboard cursor over the panel's buttons and then "Kapat" (the last position).
    int odak() const { return m_odak; }
    int secenekSayisi() const { return int(m_panel->dugmeler().size()) + 1; }
    Q_INVOKABLE void odakla(int i);

signals:
    void odakChanged();

protected:
    void gosterildi() override;

private:
    void _odakDuzelt();
    GuncellePaneli* m_panel;
    int m_odak = 0;
};

// Shows the update dialog over the screen stack and returns when it is closed.
QCoro::Task<> guncellemePenceresi(QPointer<Ekran> baglam);

// The automatic check, once per run: when a newer version exists and baglam is still shown, the update
// dialog. Failures stay silent.
QCoro::Task<> otomatikGuncellemeDenetle(QPointer<Ekran> baglam);

} // namespace corvalis
