// corvalis-demo-provider: a local Xtream-style provider and operator service for demos and tests.
#include "jsonwriter.h"
#include "media.h"
#include "options.h"
#include "server.h"

#include <QGuiApplication>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    demo::Options options;
    int exitCode = 0;
    if (!demo::parseOptions(argc, argv, options, exitCode)) return exitCode;

    if (!options.generateMediaDir.empty()) {
        demo::Media media(options.generateMediaDir);
        int failures = media.generateAll();
        std::printf("%s media in %s\n", failures ? "FAILED to write some" : "wrote",
                    options.generateMediaDir.c_str());
        return failures ? 1 : 0;
    }

    // Pictures are drawn with Qt's painter, which needs a GUI application but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Termination signals are taken by one thread, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // Lives until the process ends: the signal and owner watchers may still hold it while main returns.
    demo::Server& server = *new demo::Server(options);
    if (!server.bind()) {
        std::fprintf(stderr, "corvalis-demo-provider: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    if (!options.accountFile.empty()) {
        std::string json;
        {
            demo::JsonObject o(json);
            o.str("domain", server.baseUrl())
                .str("username", options.username)
                .str("password", options.password);
        }
        json += "\n";
        // Created private from the start: it holds a password.
        std::string tmp = options.accountFile + ".tmp";
        ::unlink(tmp.c_str());
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        bool written = fd >= 0 && ::write(fd, json.data(), json.size()) == ssize_t(json.size());
        if (fd >= 0) ::close(fd);
        if (!written) {
            std::fprintf(stderr, "corvalis-demo-provider: cannot write %s\n", tmp.c_str());
            return 1;
        }
        if (std::rename(tmp.c_str(), options.accountFile.c_str()) != 0) {
            std::fprintf(stderr, "corvalis-demo-provider: cannot write %s\n", options.accountFile.c_str());
            return 1;
        }
    }
    std::thread([&server, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    }).detach();

    if (options.exitWithPid > 0) {
        std::thread([&server, pid = options.exitWithPid] {
            while (kill(pid, 0) == 0 || errno != ESRCH)
                std::this_thread::sleep_for(std::chrono::seconds(1));
            server.stop();
        }).detach();
    }

    server.prepareMedia();
    std::printf("READY port=%d url=%s\n", server.port(), server.baseUrl().c_str());
    std::fflush(stdout);
    server.run();
    return 0;
}
