/*
 * Keeps text preferences as one file per key, all read into memory when the store is built. Each
 * setValue or remove changes the memory copy on the calling thread, then queues the key in a
 * shared pending map under a mutex. A dedicated writer thread takes the whole map at once, writes
 * or deletes the files outside the lock, syncs the directory and finishes the futures. sync()
 * waits until the map is empty and no batch is in progress, and the destructor calls it before
 * stopping the thread.
 */
#include "preferences.h"

#include "privatefiles.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

namespace corvalis {

namespace {
const QString kSuffix = QStringLiteral(".pref");

// Flushes the directory entry itself so that a rename or removal survives a power cut; returns
// false only when the directory cannot be opened.
bool syncDirectory(const QString& dir) {
    int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}

bool writeAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes a temporary file next to the target, fsyncs it and renames it over the target.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!makePrivate(file) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
} // namespace

struct FilePreferencesStore::Pending {
    std::optional<QString> value;
    QList<std::shared_ptr<QPromise<void>>> waiters;
};

QString FilePreferencesStore::fileNameForKey(const QString& key) {
    // Keys are our own names, but keep any character that could leave the directory out of the file name.
    return QString::fromLatin1(key.toUtf8().toPercentEncoding("-_")) + kSuffix;
}

FilePreferencesStore::FilePreferencesStore(const QString& directory, QObject* parent)
    : PreferencesStore(parent), m_dir(directory) {
    makePrivateDirectory(m_dir);
    const QDir dir(m_dir);
    // Left behind by writes that a crash interrupted; the renamed records are whole.
    for (const QString& name :
         dir.entryList({QStringLiteral("*") + kSuffix + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        // Records written before the files were private.
        makePrivate(file);
        const QString key =
            QString::fromUtf8(QByteArray::fromPercentEncoding(name.chopped(kSuffix.size()).toLatin1()));
        m_values.insert(key, QString::fromUtf8(file.readAll()));
    }
    m_writer = QThread::create([this] { writerLoop(); });
    m_writer->setObjectName(QStringLiteral("preferences-writer"));
    m_writer->start();
}

FilePreferencesStore::~FilePreferencesStore() {
    sync();
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    m_writer->wait();
    delete m_writer;
}

std::optional<QString> FilePreferencesStore::value(const QString& key) const {
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd()) return std::nullopt;
    return *it;
}

QFuture<void> FilePreferencesStore::setValue(const QString& key, const QString& value) {
    m_values.insert(key, value);
    return enqueue(key, value);
}

QFuture<void> FilePreferencesStore::remove(const QString& key) {
    m_values.remove(key);
    return enqueue(key, std::nullopt);
}

QFuture<void> FilePreferencesStore::enqueue(const QString& key, std::optional<QString> value) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QMutexLocker lock(&m_mutex);
    // A key that is already waiting keeps one slot: its value is replaced and the new promise
    // joins the earlier ones. So setValue("k", "1") followed by setValue("k", "2") before the
    // writer wakes writes only "2" and finishes both futures.
    auto& slot = m_pending[key];
    if (!slot) slot = std::make_shared<Pending>();
    slot->value = std::move(value);
    slot->waiters.append(std::move(promise));
    m_wake.wakeAll();
    return future;
}

void FilePreferencesStore::sync() {
    QMutexLocker lock(&m_mutex);
    while (!m_pending.isEmpty() || m_busy)
        m_idle.wait(&m_mutex);
}

void FilePreferencesStore::writerLoop() {
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (m_pending.isEmpty() && !m_stop)
            m_wake.wait(&m_mutex);
        // Stopping waits until the queue is drained, so no issued write is lost.
        if (m_pending.isEmpty() && m_stop) return;
        // Writes that arrive during the batch land in a fresh map, and m_busy keeps sync() waiting
        // while the taken batch is still being written.
        auto batch = std::exchange(m_pending, {});
        m_busy = true;
        lock.unlock();
        for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
            const QString path = QDir(m_dir).filePath(fileNameForKey(it.key()));
            if (it.value()->value)
                writeAtomically(path, it.value()->value->toUtf8());
            else
                QFile::remove(path);
        }
        syncDirectory(m_dir);
        // A failed write is not reported: the stores keep working from memory.
        for (const auto& pending : std::as_const(batch))
            for (const auto& waiter : pending->waiters)
                waiter->finish();
        lock.relock();
        m_busy = false;
        // When more writes arrived in the meantime, the loop goes on and sync() keeps waiting.
        if (m_pending.isEmpty()) m_idle.wakeAll();
    }
}

} // namespace corvalis
