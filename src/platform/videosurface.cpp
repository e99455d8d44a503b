#include "videosurface.h"

#include "mpvplayer.h"
#include "services.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickWindow>
#include <QRunnable>
#include <QSGSimpleRectNode>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QThread>
#include <QtQuick/qsgtexture_platform.h>
#include <atomic>
#include <mpv/render_gl.h>
#include <mutex>
#include <utility>

namespace corvalis {

namespace {
std::atomic<int> g_renderContexts{0};
}

int liveMpvRenderContexts() {
    return g_renderContexts;
}

struct VideoRenderBridge;

namespace {
// Runs on the render thread: a repaint asked from there renders the scene again without a sync with the UI
// thread.
class RepaintJob : public QRunnable {
public:
    RepaintJob(std::shared_ptr<VideoRenderBridge> bridge, QQuickWindow* window)
        : m_bridge(std::move(bridge)), m_window(window) {}
    ~RepaintJob() override;
    void run() override;

private:
    std::shared_ptr<VideoRenderBridge> m_bridge;
    QQuickWindow* m_window;
};
} // namespace

// State shared between the item (UI thread) and the scene graph's render thread. The GL objects are touched
// only on the render thread with the window's context current; the core is held so that it outlives them.
struct VideoRenderBridge : std::enable_shared_from_this<VideoRenderBridge> {
    explicit VideoRenderBridge(MpvCore c) : core(std::move(c)) {}
    ~VideoRenderBridge() { Q_ASSERT(!ctx); }

    MpvCore core;
    mpv_render_context* ctx = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    // Unique over all bridges: tells a paint node that its texture wraps an FBO that is gone.
    quint64 fboGeneration = 0;
    bool failed = false;
    bool fboFresh = false;
    std::atomic<bool> shown{false};
    std::atomic<int> frames{0};
    std::atomic<int> newPictures{0};

    std::mutex targetLock;
    VideoCizici* target = nullptr;
    // The window's scene is rendered on a thread of its own: a new frame can then be drawn by asking that
    // thread for a repaint, without waiting for the UI thread. Set on the render thread, cleared (under the
    // lock) before the window's scene graph goes.
    QQuickWindow* window = nullptr;
    std::atomic<bool> renderThread{false};
    std::atomic<bool> repaintQueued{false};

    void setTarget(VideoCizici* item) {
        std::lock_guard lock(targetLock);
        target = item;
    }
    void setRenderThread(bool on) {
        std::lock_guard lock(targetLock);
        renderThread = on;
    }

    // Render thread, GL current.
    bool ensureContext() {
        if (ctx || failed || !core) return ctx != nullptr;
        mpv_opengl_init_params gl{[](void*, const char* name) -> void* {
                                      QOpenGLContext* c = QOpenGLContext::currentContext();
                                      return c ? reinterpret_cast<void*>(c->getProcAddress(QByteArray(name)))
                                               : nullptr;
                                  },
                                  nullptr};
        const char* api = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(api)},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_create(&ctx, core.get(), params) < 0) {
            ctx = nullptr;
            failed = true;
            return false;
        }
        ++g_renderContexts;
        // Called on an engine thread: it only posts a repaint request to the item, if the item is still
        // there.
        mpv_render_context_set_update_callback(
            ctx,
            [](void* p) {
                auto* self = static_cast<VideoRenderBridge*>(p);
                std::lock_guard lock(self->targetLock);
                if (!self->target) return;
                if (self->renderThread && self->window) {
                    if (!self->repaintQueued.exchange(true))
                        self->window->scheduleRenderJob(
                            new RepaintJob(self->shared_from_this(), self->window), QQuickWindow::NoStage);
                    QMetaObject::invokeMethod(self->target, "kareBildir", Qt::QueuedConnection);
                } else {
                    QMetaObject::invokeMethod(self->target, "kareHazir", Qt::QueuedConnection);
                }
            },
            this);
        return true;
    }

    // Render thread, GL current: draws a pending frame into the FBO, or consumes it while hidden so that the
    // engine never waits on an unrendered picture.
    void renderPending(QQuickWindow* window) {
        if (!ctx) return;
        const bool pending = mpv_render_context_update(ctx) & MPV_RENDER_UPDATE_FRAME;
        // A new FBO (the item was resized) starts empty: the picture shown, a paused one too, is drawn into
        // it again at once.
        const bool refill = std::exchange(fboFresh, false) && shown && fbo;
        if (!pending && !refill) return;
        mpv_render_frame_info info{};
        mpv_render_param infoParam{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
        const bool newPicture = pending && mpv_render_context_get_info(ctx, infoParam) >= 0 &&
                                (info.flags & MPV_RENDER_FRAME_INFO_PRESENT) &&
                                !(info.flags & MPV_RENDER_FRAME_INFO_REDRAW);
        window->beginExternalCommands();
        if (shown && fbo) {
            mpv_opengl_fbo target{int(fbo->handle()), fbo->width(), fbo->height(), 0};
            int flip = 0;
            mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                         {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
            mpv_render_context_render(ctx, params);
        } else {
            int skip = 1;
            mpv_render_param params[] = {{MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
            mpv_render_context_render(ctx, params);
        }
        window->endExternalCommands();
        if (!pending) return;
        mpv_render_context_report_swap(ctx);
        if (newPicture) ++newPictures;
        ++frames;
    }

    // Render thread, GL current (or the GL objects were never made).
    void freeGl() {
        if (ctx) {
            mpv_render_context_free(ctx);
            ctx = nullptr;
            --g_renderContexts;
        }
        fbo.reset();
        failed = true;
    }
};

namespace {

RepaintJob::~RepaintJob() {
    // Also when the job is dropped unrun (the window is not exposed): the next frame asks again.
    m_bridge->repaintQueued = false;
}

void RepaintJob::run() {
    m_bridge->repaintQueued = false;
    m_window->update();
}

class FreeJob : public QRunnable {
public:
    explicit FreeJob(std::shared_ptr<VideoRenderBridge> bridge) : m_bridge(std::move(bridge)) {}
    void run() override {
        m_bridge->freeGl();
        m_bridge.reset();
    }

private:
    std::shared_ptr<VideoRenderBridge> m_bridge;
};

class VideoNode : public QSGSimpleRectNode {
public:
    VideoNode() { setColor(Qt::black); }
    ~VideoNode() override { delete texture; }
    QSGSimpleTextureNode* picture = nullptr;
    QSGTexture* texture = nullptr;
    quint64 fboGeneration = 0;

    void dropPicture() {
        if (picture) {
            removeChildNode(picture);
            delete picture;
            picture = nullptr;
        }
        delete texture;
        texture = nullptr;
        fboGeneration = 0;
    }
};

std::atomic<quint64> g_fboGeneration{0};

} // namespace

VideoCizici::VideoCizici(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

VideoCizici::~VideoCizici() {
    retire();
    if (m_awake && m_wakeLock) m_wakeLock->release();
}

int VideoCizici::cizilenKareler() const {
    return m_bridge ? m_bridge->frames.load() : 0;
}

int VideoCizici::yeniResimler() const {
    return m_bridge ? m_bridge->newPictures.load() : 0;
}

VideoCizici::Yerlesim VideoCizici::yerlestir(const QString& oran, QSizeF alan, QSizeF resim) {
    const QRectF tum(QPointF(0, 0), alan);
    if (resim.isEmpty() || alan.isEmpty()) return {tum, QRectF(0, 0, 1, 1)};
    if (oran == QLatin1String("uzat")) return {tum, QRectF(0, 0, 1, 1)};
    if (oran == QLatin1String("doldur")) {
        const QSizeF kapla = resim.scaled(alan, Qt::KeepAspectRatioByExpanding);
        const double w = alan.width() / kapla.width(), h = alan.height() / kapla.height();
        return {tum, QRectF((1 - w) / 2, (1 - h) / 2, w, h)};
    }
    const QSizeF sig = resim.scaled(alan, Qt::KeepAspectRatio);
    return {QRectF(QPointF((alan.width() - sig.width()) / 2, (alan.height() - sig.height()) / 2), sig),
            QRectF(0, 0, 1, 1)};
}

void VideoCizici::setPlayer(Player* player) {
    if (player == m_player) return;
    retire();
    for (const auto& c : m_playerConnections)
        disconnect(c);
    m_playerConnections.clear();
    m_player = player;
    m_wakeLock = player ? player->wakeLock() : nullptr;
    makeBridge();
    if (auto* mpv = qobject_cast<MpvPlayer*>(player))
        m_playerConnections.append(connect(mpv, &MpvPlayer::displaySizeChanged, this, &QQuickItem::update));
    if (player) {
        m_playerConnections.append(
            connect(player, &Player::playingChanged, this, &VideoCizici::updateWakeLock));
        m_playerConnections.append(
            connect(player, &Player::videoSizeChanged, this, &VideoCizici::updateWakeLock));
        m_playerConnections.append(
            connect(player, &QObject::destroyed, this, [this] { setPlayer(nullptr); }));
    }
    updateWakeLock();
    update();
    emit playerChanged();
}

void VideoCizici::setOran(const QString& oran) {
    if (oran == m_oran) return;
    m_oran = oran;
    update();
    emit oranChanged();
}

void VideoCizici::setDonanim(bool on) {
    if (on == m_donanim) return;
    m_donanim = on;
    applyDecoding();
    emit donanimChanged();
}

void VideoCizici::applyDecoding() {
    if (m_player)
        m_player->setEngineProperty(QStringLiteral("hwdec"),
                                    m_donanim ? QStringLiteral("auto-safe") : QStringLiteral("no"));
}

void VideoCizici::updateWakeLock() {
    const bool awake =
        m_player && m_player->playing() && m_player->videoWidth() > 0 && isVisible() && window();
    if (awake == m_awake) return;
    m_awake = awake;
    if (m_wakeLock) {
        if (awake)
            m_wakeLock->acquire();
        else
            m_wakeLock->release();
    }
    emit uyanikTutuyorChanged();
}

void VideoCizici::kareHazir() {
    emit kareCizildi();
    if (isVisible()) update();
    // A full repaint even when the scene has no changes: only a rendered frame lets the engine's queued
    // requests run, and a hidden surface still has to take the frame off the engine.
    if (window()) window()->update();
}

void VideoCizici::kareBildir() {
    emit kareCizildi();
}

void VideoCizici::baglamHazir() {
    // Decoding is chosen right before the video output comes up, so the two restart the video chain together.
    applyDecoding();
    if (auto* mpv = qobject_cast<MpvPlayer*>(m_player.data())) mpv->setVideoOutput(QStringLiteral("libmpv"));
}

void VideoCizici::makeBridge() {
    auto* mpv = qobject_cast<MpvPlayer*>(m_player.data());
    if (!mpv || !mpv->core() || !m_window) return;
    auto bridge = std::make_shared<VideoRenderBridge>(mpv->core());
    bridge->window = m_window;
    bridge->setTarget(this);
    bridge->shown = isVisible();
    std::atomic_store(&m_bridge, bridge);
}

void VideoCizici::retire() {
    auto bridge = std::atomic_exchange(&m_bridge, std::shared_ptr<VideoRenderBridge>());
    if (!bridge) return;
    bridge->setTarget(nullptr);
    // The render context and FBO are freed on the render thread with the window's context current.
    if (m_window && (bridge->ctx || bridge->fbo))
        m_window->scheduleRenderJob(new FreeJob(std::move(bridge)), QQuickWindow::NoStage);
    if (auto* mpv = qobject_cast<MpvPlayer*>(m_player.data())) mpv->setVideoOutput(QStringLiteral("null"));
}

void VideoCizici::releaseResources() {
    retire();
}

void VideoCizici::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemSceneChange) {
        if (data.window != m_window) {
            // GL objects belong to the old window's context.
            retire();
            attachWindow(data.window);
            makeBridge();
        }
        updateWakeLock();
    } else if (change == ItemVisibleHasChanged) {
        if (m_bridge) m_bridge->shown = isVisible();
        updateWakeLock();
    }
    QQuickItem::itemChange(change, data);
}

void VideoCizici::attachWindow(QQuickWindow* window) {
    for (const auto& c : m_windowConnections)
        disconnect(c);
    m_windowConnections.clear();
    m_window = window;
    if (!window) return;
    // Render thread. The bridge is looked up under the scene graph's sync guarantees: it is replaced only on
    // the UI thread, and beforeRendering runs while the UI thread is not inside the item.
    m_windowConnections.append(connect(
        window, &QQuickWindow::beforeRendering, this,
        [this, window] {
            if (auto bridge = std::atomic_load(&m_bridge)) {
                if (!bridge->renderThread && QThread::currentThread() != window->thread())
                    bridge->setRenderThread(true);
                bridge->renderPending(window);
            }
        },
        Qt::DirectConnection));
    m_windowConnections.append(connect(
        window, &QQuickWindow::sceneGraphInvalidated, this,
        [this] {
            if (auto bridge = std::atomic_load(&m_bridge)) {
                // No repaint may be asked of a scene graph that is going.
                bridge->setRenderThread(false);
                bridge->freeGl();
            }
        },
        Qt::DirectConnection));
}

QSGNode* VideoCizici::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<VideoNode*>(old);
    if (!node) node = new VideoNode;
    node->setRect(boundingRect());
    auto bridge = std::atomic_load(&m_bridge);
    auto* mpv = qobject_cast<MpvPlayer*>(m_player.data());
    if (bridge && !bridge->ctx && !bridge->failed) {
        if (bridge->ensureContext()) QMetaObject::invokeMethod(this, "baglamHazir", Qt::QueuedConnection);
    }
    const QSizeF resim = mpv ? QSizeF(mpv->displayWidth(), mpv->displayHeight()) : QSizeF();
    if (!bridge || !bridge->ctx || resim.isEmpty() || width() <= 0 || height() <= 0) {
        node->dropPicture();
        return node;
    }
    const Yerlesim y = yerlestir(m_oran, size(), resim);
    // The FBO holds the whole picture at the size it is shown (the visible part of it for a cover fit).
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The engine keeps the picture's proportions inside the FBO, so the FBO takes them too; a stretch is done
    // by the scene graph when it draws the texture.
    const QSizeF tam = m_oran == QLatin1String("uzat")
                           ? resim.scaled(size(), Qt::KeepAspectRatio)
                           : QSizeF(y.hedef.width() / y.kaynak.width(), y.hedef.height() / y.kaynak.height());
    QSize piksel = (tam * dpr).toSize();
    piksel = piksel.boundedTo(QSize(4096, 4096)).expandedTo(QSize(2, 2));
    if (!bridge->fbo || bridge->fbo->size() != piksel) {
        bridge->fbo = std::make_unique<QOpenGLFramebufferObject>(piksel);
        bridge->fboGeneration = ++g_fboGeneration;
        bridge->fboFresh = true;
    }
    if (!node->picture) {
        node->picture = new QSGSimpleTextureNode;
        node->picture->setFiltering(QSGTexture::Linear);
        node->appendChildNode(node->picture);
    }
    if (node->fboGeneration != bridge->fboGeneration) {
        delete node->texture;
        node->fboGeneration = bridge->fboGeneration;
        node->texture = QNativeInterface::QSGOpenGLTexture::fromNative(bridge->fbo->texture(), window(),
                                                                       piksel, QQuickWindow::TextureIsOpaque);
        node->picture->setTexture(node->texture);
    }
    node->picture->setRect(y.hedef);
    node->picture->setSourceRect(QRectF(y.kaynak.x() * piksel.width(), y.kaynak.y() * piksel.height(),
                                        y.kaynak.width() * piksel.width(),
                                        y.kaynak.height() * piksel.height()));
    return node;
}

} // namespace corvalis
