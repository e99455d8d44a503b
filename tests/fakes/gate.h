#pragma once

#include "awaitsignal.h"

#include <QCoroTask>
#include <QObject>

namespace corvalis {

// Holds the awaited steps of a fake (an answer, a keyring read) while it is closed; open lets them all go on.
class Gate : public QObject {
    Q_OBJECT
public:
    QCoro::Task<> pass() {
        while (!m_open)
            co_await untilSignal(this, &Gate::opened);
    }
    void open() {
        m_open = true;
        emit opened();
    }
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

signals:
    void opened();

private:
    bool m_open = true;
};

} // namespace corvalis
