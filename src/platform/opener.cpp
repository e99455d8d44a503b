/*
 * Runs the desktop's opener command on one path as a child process, with its standard streams tied
 * to the null device, and waits inside a coroutine until the process finishes or fails to start. A
 * local ProcessEnd object turns either outcome into one signal for untilSignal. The result is then
 * read from the process state: never started, crashed, or ended with an exit code.
 */
#include "opener.h"

#include "awaitsignal.h"

#include <QPointer>
#include <QProcess>
#include <memory>

namespace corvalis {

namespace {
QString desktopOpener() {
#if defined(Q_OS_MACOS)
    return QStringLiteral("open");
#else
    return QStringLiteral("xdg-open");
#endif
}
// Tells when a command is over: finished, or never started.
class ProcessEnd : public QObject {
    Q_OBJECT
signals:
    void over();
};

} // namespace

ProcessOpener::ProcessOpener(QObject* parent) : ProcessOpener(desktopOpener(), parent) {}

ProcessOpener::ProcessOpener(QString program, QObject* parent)
    : DesktopOpener(parent), m_program(std::move(program)) {}

QCoro::Task<OpenResult> ProcessOpener::open(QString path) {
    OpenResult result;
    const QString program = m_program;
    std::unique_ptr<QProcess, void (*)(QProcess*)> process(new QProcess,
                                                           [](QProcess* p) { p->deleteLater(); });
    // No terminal and nothing to read: the opener's own output goes nowhere.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QStringList arguments{path};
    ProcessEnd end;
    bool over = false;
    bool failedToStart = false;
    QObject::connect(process.get(), &QProcess::finished, &end, [&over, &end] {
        over = true;
        emit end.over();
    });
    QObject::connect(process.get(), &QProcess::errorOccurred, &end,
                     [&over, &failedToStart, &end](QProcess::ProcessError error) {
                         // Only a failed start ends the wait here; other errors, such as a crash,
                         // are followed by finished.
                         if (error != QProcess::FailedToStart) return;
                         over = failedToStart = true;
                         emit end.over();
                     });
    process->start(program, arguments);
    // A failed start may already have been reported during start(), so the signal would not come
    // again and the wait is skipped.
    if (!over) co_await untilSignal(&end, &ProcessEnd::over);
    if (failedToStart) {
        result.errorText = program + QStringLiteral(": ") + process->errorString();
        co_return result;
    }
    result.started = true;
    // A crash leaves no usable exit code, so the error text comes from the process instead.
    if (process->exitStatus() != QProcess::NormalExit) {
        result.errorText = program + QStringLiteral(": ") + process->errorString();
        co_return result;
    }
    result.exitCode = process->exitCode();
    if (result.exitCode != 0)
        result.errorText = program + QLatin1Char(' ') + QString::number(result.exitCode);
    co_return result;
}

} // namespace corvalis

#include "opener.moc"
