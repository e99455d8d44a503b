/*
 * Builds the fakes, points the Platform record at them and builds a Kurulum over that record;
 * install() rebuilds it after a test swaps a service.
 */
#include "testplatform.h"

#include "desktopservices.h"

#include <QDir>

namespace corvalis {

TestPlatform::TestPlatform()
    : paths(std::make_unique<FixedPaths>(QDir::tempPath() + QStringLiteral("/corvalis-test"))),
      package(std::make_unique<StaticPackageInfo>()), display(std::make_unique<ScreenDisplayInfo>()) {
    services.clock = &clock;
    services.preferences = &preferences;
    services.window = &window;
    services.wakeLock = &wakeLock;
    services.opener = &opener;
    services.paths = paths.get();
    services.package = package.get();
    services.display = display.get();
    install();
}

TestPlatform::~TestPlatform() {
    kurulum.reset();
}

void TestPlatform::install() {
    // The old instance is destroyed before the new one is built, so the two never exist together.
    kurulum.reset();
    kurulum = std::make_unique<Kurulum>(services);
}

} // namespace corvalis
