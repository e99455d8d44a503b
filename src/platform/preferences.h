#pragma once

#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <optional>

namespace corvalis {

// Persistent key-value store of texts. Reads are served from memory; writes are applied in memory at once and
// persisted off the UI thread. The returned future finishes when the value (or a later one) is on disk.
class PreferencesStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<QString> value(const QString& key) const = 0;
    virtual QFuture<void> setValue(const QString& key, const QString& value) = 0;
    virtual QFuture<void> remove(const QString& key) = 0;
    // Blocks until every issued write is on disk (used at exit and by tests).
    virtual void sync() = 0;
};

// One file per key in a directory. A write goes to a temporary file, is flushed to the disk and renamed over
// the old file, so a crash or power cut leaves the old or the new record, never a torn one. Writes to the
// same key are coalesced: while one is being written only the newest pending value is kept.
class FilePreferencesStore : public PreferencesStore {
    Q_OBJECT
public:
    explicit FilePreferencesStore(const QString& directory, QObject* parent = nullptr);
    ~FilePreferencesStore() override;

    std::optional<QString> value(const QString& key) const override;
    QFuture<void> setValue(const QString& key, const QString& value) override;
    QFuture<void> remove(const QString& key) override;
    void sync() override;

    QString directory() const { return m_dir; }
    static QString fileNameForKey(const QString& key);

private:
    struct Pending;
    QFuture<void> enqueue(const QString& key, std::optional<QString> value);
    void writerLoop();

    QString m_dir;
    QHash<QString, QString> m_values; // UI thread only

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_idle;
    QHash<QString, std::shared_ptr<Pending>> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    QThread* m_writer = nullptr;
};

} // namespace corvalis
