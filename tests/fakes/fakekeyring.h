#pragma once

#include "gate.h"
#include "hesap.h"

#include <QHash>

namespace corvalis {

// A keyring in memory; `missing` makes it behave as a desktop without one. Reads are counted and wait at
// `gate`.
class FakeKeyring : public ParolaKasasi {
public:
    QCoro::Task<std::optional<QString>> oku(QString key) override {
        ++reads;
        co_await gate.pass();
        if (missing || !passwords.contains(key)) co_return std::nullopt;
        co_return passwords.value(key);
    }
    QCoro::Task<bool> yaz(QString key, QString password) override {
        if (missing) co_return false;
        passwords.insert(key, password);
        co_return true;
    }
    QCoro::Task<> sil(QString key) override {
        passwords.remove(key);
        co_return;
    }
    QCoro::Task<bool> var() override { co_return !missing; }

    QHash<QString, QString> passwords;
    bool missing = false;
    int reads = 0;
    Gate gate;
};

} // namespace corvalis
