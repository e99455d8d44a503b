#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace corvalis {

// The outcome of handing a file to the desktop's opener.
struct OpenResult {
    bool started = false; // the opener command ran
    int exitCode = -1;    // its exit status, when it ran and ended normally
    QString errorText;    // the command and why it failed, when it did
    bool ok() const { return started && exitCode == 0; }
};

// Hands a file to the desktop's opener command, without a terminal and in the application's own environment,
// and waits until the command has finished.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<OpenResult> open(QString path) = 0;
};

// xdg-open on Linux, open on macOS.
class ProcessOpener : public DesktopOpener {
    Q_OBJECT
public:
    explicit ProcessOpener(QObject* parent = nullptr);
    // Another command in place of the desktop's (tests).
    explicit ProcessOpener(QString program, QObject* parent = nullptr);
    QCoro::Task<OpenResult> open(QString path) override;
    QString program() const { return m_program; }

private:
    QString m_program;
};

} // namespace corvalis
