#pragma once

#include "services.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

namespace corvalis {

// Fullscreen control of the main window for the player screens. Requests run one after another; each reads
// the wanted state when it runs, so quick requests collapse into the last one.
class Pencere : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool tam READ tam NOTIFY tamChanged)

public:
    // Built once by the start-up; drives the window manager of `platform`.
    explicit Pencere(const Platform& platform, QObject* parent = nullptr);
    ~Pencere() override;
    static Pencere& ornek();
    static Pencere* create(QQmlEngine*, QJSEngine*);

    bool tam() const { return m_tam; }
    // Completes when this request and every earlier one have been applied. Never fails.
    QCoro::Task<> tamEkran(bool acik);
    QCoro::Task<> degistir();
    Q_INVOKABLE void degistirIstegi() { degistir(); }
    QCoro::Task<bool> tamMi();

    // Bounds of the wait for the maximised state.
    static constexpr int kBeklemeDenemesi = 75;
    static constexpr int kBeklemeAdimiMs = 20;
    static constexpr int kBeklemeSonuMs = 40;

signals:
    void tamChanged();
    void adimBitti();

private:
    const Platform& m_platform;
    QCoro::Task<> _yurut();
    QCoro::Task<> _uygula();
    QCoro::Task<> _bekle(bool istenen);

    bool m_tam = false;
    quint64 m_istenen = 0; // steps appended
    quint64 m_biten = 0;   // steps finished
    bool m_calisiyor = false;
    bool m_onceMaksimize = false;
};

} // namespace corvalis
