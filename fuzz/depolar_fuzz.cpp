// libFuzzer target for the store loaders: any stored record must load without a crash, and what a store
// writes back must load to the same record (a second save gives the same text). The first byte picks the
// store.

#include "ayar.h"
#include "duzen.h"
#include "izleme.h"
#include "preferences.h"

#include <QCoreApplication>
#include <QHash>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace corvalis;

namespace {

// The stored records in memory; writes land at once.
class BellekTercihleri : public PreferencesStore {
public:
    QHash<QString, QString> degerler;
    std::optional<QString> value(const QString& key) const override {
        const auto it = degerler.constFind(key);
        return it == degerler.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QFuture<void> setValue(const QString& key, const QString& value) override {
        degerler.insert(key, value);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> remove(const QString& key) override {
        degerler.remove(key);
        return QtFuture::makeReadyFuture();
    }
    void sync() override {}
};

BellekTercihleri* tercihler = nullptr;
Platform* hizmetler = nullptr;
Ayar* ayar = nullptr;
Duzen* duzen = nullptr;
Izleme* izleme = nullptr;

// Loads the record under the key into the store and returns what the store writes for it.
template <typename Depo> QString yukleVeYaz(Depo& depo, const QString& anahtar, const QString& kayit) {
    tercihler->degerler.insert(anahtar, kayit);
    auto yukleme = depo.yukle();
    if (!yukleme.isReady()) std::abort(); // the loaders never wait
    return depo.kayitMetni();
}

template <typename Depo> void dene(Depo& depo, const QString& anahtar, const QString& kayit) {
    const QString ilk = yukleVeYaz(depo, anahtar, kayit);
    const QString ikinci = yukleVeYaz(depo, anahtar, ilk);
    if (ilk != ikinci) {
        fprintf(stderr, "record changed on reload:\n%s\n%s\n", qPrintable(ilk), qPrintable(ikinci));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication uygulama(*argc, *argv);
    tercihler = new BellekTercihleri;
    hizmetler = new Platform;
    hizmetler->preferences = tercihler;
    ayar = new Ayar(*hizmetler);
    duzen = new Duzen(*hizmetler);
    izleme = new Izleme(*hizmetler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString kayit = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        dene(*ayar, QStringLiteral("ayar"), kayit);
        break;
    case 1:
        dene(*duzen, QStringLiteral("duzen"), kayit);
        break;
    default:
        dene(*izleme, QStringLiteral("izleme"), kayit);
        break;
    }
    return 0;
}
