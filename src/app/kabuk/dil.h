#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

namespace corvalis {

// The interface language: "tr" (the source texts), "en", "fr" or "de".
class Dil : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString kod READ kod NOTIFY kodChanged)
    Q_PROPERTY(int surum READ surum NOTIFY surumChanged)

public:
    static Dil& ornek();
    static Dil* create(QQmlEngine*, QJSEngine*);

    static const QStringList& kodlar();

    QString kod() const { return m_kod; }
    int surum() const { return m_surum; }

    // A setting value: one of the four codes, or anything else to follow the platform locale.
    void kur(const QString& kod);
    // Language code of the platform locale (or of the given locale name).
    static QString sistem();
    static QString sistem(const QString& localeName);

    // The text in the interface language with "{0}", "{1}", ... filled from args.
    Q_INVOKABLE QString ceviri(const QString& metin, const QVariantList& args = {}) const;
    // Fills placeholders only; for texts already translated (qsTr in views).
    Q_INVOKABLE static QString doldur(QString metin, const QVariantList& args);

    // A provider or operator text as views show it: its direction isolated from the line around it (first
    // strong letter inside U+2068 ... U+2069), with the explicit embedding, override and isolate controls
    // removed, so a name carrying U+202E (or a stray U+2069) cannot reverse or reorder what surrounds it.
    Q_INVOKABLE static QString yalit(const QString& metin);

    // Views of this engine are re-translated when the language changes.
    void motorEkle(QQmlEngine* motor);

    // The translation of a key in a language, or a null string when the key is not in the table.
    QString tablo(const QString& metin, const QString& kod) const;
    int tabloBoyu() const { return int(m_tablo.size()); }
    QStringList anahtarlar() const { return m_anahtarlar; }

signals:
    void kodChanged();
    void surumChanged();

private:
    Dil();
    void tabloYukle();

    QString m_kod = QStringLiteral("tr");
    int m_surum = 0;
    QHash<QString, std::array<QString, 3>> m_tablo;
    QStringList m_anahtarlar;
    QList<QPointer<QQmlEngine>> m_motorlar;
};

QString dil(const QString& metin, const QVariantList& args = {});

} // namespace corvalis
