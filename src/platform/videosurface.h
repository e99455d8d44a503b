#pragma once

#include "player.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace corvalis {

struct VideoRenderBridge;

// Render contexts not yet freed, over all surfaces.
int liveMpvRenderContexts();

// Draws a player's picture into the scene through libmpv's OpenGL render API, fitted by `oran`. Subtitles and
// the black page are drawn by the VideoYuzeyi QML wrapper around it.
class VideoCizici : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvalis::Player* player READ player WRITE setPlayer NOTIFY playerChanged)
    // "sigdir" fit inside keeping proportions, "doldur" cover and crop, "uzat" stretch.
    Q_PROPERTY(QString oran READ oran WRITE setOran NOTIFY oranChanged)
    // Hardware decoding: hwdec "auto-safe" when on, "no" when off.
    Q_PROPERTY(bool donanim READ donanim WRITE setDonanim NOTIFY donanimChanged)
    Q_PROPERTY(bool uyanikTutuyor READ uyanikTutuyor NOTIFY uyanikTutuyorChanged)
    Q_PROPERTY(int cizilenKareler READ cizilenKareler NOTIFY kareCizildi)
    Q_PROPERTY(int yeniResimler READ yeniResimler NOTIFY kareCizildi)

public:
    explicit VideoCizici(QQuickItem* parent = nullptr);
    ~VideoCizici() override;

    Player* player() const { return m_player; }
    void setPlayer(Player* player);
    QString oran() const { return m_oran; }
    void setOran(const QString& oran);
    bool donanim() const { return m_donanim; }
    void setDonanim(bool on);
    // Whether this surface holds the display awake now.
    bool uyanikTutuyor() const { return m_awake; }
    // Frames the engine handed over (rendered or, while hidden, consumed).
    int cizilenKareler() const;
    // Of those, the frames that brought a new picture; the rest redrew the picture already shown (a resize,
    // a pause). Read on any thread.
    int yeniResimler() const;

    // The rectangle the picture takes in an item of the given size, and the part of the picture shown there
    // (normalised), for a picture of the given display size.
    struct Yerlesim {
        QRectF hedef;
        QRectF kaynak;
    };
    static Yerlesim yerlestir(const QString& oran, QSizeF alan, QSizeF resim);

signals:
    void playerChanged();
    void oranChanged();
    void donanimChanged();
    void uyanikTutuyorChanged();
    void kareCizildi();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void releaseResources() override;

private:
    Q_INVOKABLE void kareHazir();
    Q_INVOKABLE void kareBildir();
    Q_INVOKABLE void baglamHazir();
    void retire();
    void makeBridge();
    void attachWindow(QQuickWindow* window);
    void applyDecoding();
    void updateWakeLock();

    QPointer<Player> m_player;
    QString m_oran = QStringLiteral("sigdir");
    bool m_donanim = true;
    bool m_awake = false;
    QPointer<WakeLock> m_wakeLock;
    QPointer<QQuickWindow> m_window;
    std::shared_ptr<VideoRenderBridge> m_bridge;
    QList<QMetaObject::Connection> m_playerConnections;
    QList<QMetaObject::Connection> m_windowConnections;
};

} // namespace corvalis
