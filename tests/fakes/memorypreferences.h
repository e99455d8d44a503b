#pragma once

#include "preferences.h"

namespace corvalis {

// Preferences held in memory; every write counts, for tests that check what was saved.
class MemoryPreferences : public PreferencesStore {
    Q_OBJECT
public:
    using PreferencesStore::PreferencesStore;
    std::optional<QString> value(const QString& key) const override;
    QFuture<void> setValue(const QString& key, const QString& value) override;
    QFuture<void> remove(const QString& key) override;
    void sync() override {}

    QHash<QString, QString> values;
    QHash<QString, int> writes;
};

} // namespace corvalis
