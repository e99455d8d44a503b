/*
 * Parses the command line into Options: bare flags set a bool, every other option takes the next
 * argument, and numeric options are range-checked. Any error prints a message and sets exitCode 2,
 * and --help prints the usage text and sets 0; both return false. After the loop, --titles is
 * split into movies and series unless both are given, and an empty cache directory falls back to
 * defaultCacheDir.
 */
#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace demo {

namespace {

const char* usage = R"(Usage: corvalis-demo-provider [options]

Serves a generated Xtream-style provider and an operator service on loopback.

  --port N               listen port; 0 (default) picks a free one
  --host ADDR            listen address (default 127.0.0.1)
  --account-file PATH    write {"domain","username","password"} for this server to PATH
  --username U           account user name (default demo)
  --password P           account password (default demo)
  --channels N           live channels incl. radio stations (default 40, up to 50000)
  --titles M             movies + series, split 3:1 (default 80: 60 movies, 20 series)
  --movies N             movies (overrides the split)
  --series N             series (overrides the split)
  --cache DIR            media cache (default $XDG_CACHE_HOME/corvalis-demo-provider)
  --generate-media DIR   write the shared media files into DIR and exit
  --log PATH             also append every request as a JSON line to PATH
  --fault RULE           add a fault rule, e.g. kind=status,action=get_live_streams,status=503,times=1
                         (repeatable; see README.md)
  --episodes-array       answer get_series_info with episodes as a plain array
  --no-messages          start with no operator message
  --update-version V     version offered by the update check (default 1.8.0: up to date)
  --update-size BYTES    size of the generated update package (default 2097152)
  --update-tampered      serve the update package with one byte changed (its digest no longer matches)
  --exit-with PID        stop when process PID has ended
  --movie-seconds N      length of the movie and episode files (default 30)
  --server-offset MIN    the server's wall clock in minutes east of UTC (default 180)
  --server-zone NAME     the zone name the account answer gives (default UTC+3)
  --help                 this text

When ready, prints one line "READY port=N url=http://HOST:N" on stdout.
)";

// Accepts only a whole decimal number in [min, max]. Empty text, trailing characters or an
// out-of-range value fail and leave out unchanged.
bool intArg(const char* value, int& out, int min, int max) {
    char* end = nullptr;
    long v = std::strtol(value, &end, 10);
    if (!value[0] || *end || v < min || v > max) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

// XDG_CACHE_HOME comes first, then HOME/.cache, then /tmp; a variable set to empty counts as
// unset.
std::string defaultCacheDir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    std::string base;
    if (xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.cache";
    else
        base = "/tmp";
    return base + "/corvalis-demo-provider";
}

bool parseOptions(int argc, char** argv, Options& o, int& exitCode) {
    bool titlesGiven = false, moviesGiven = false, seriesGiven = false;
    int titles = 80;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // next moves i past the value, so the loop does not read the value as an option.
        auto next = [&](const char*& value) {
            if (i + 1 >= argc) {
                std::cerr << "missing value for " << a << "\n";
                return false;
            }
            value = argv[++i];
            return true;
        };
        const char* v = nullptr;
        bool ok = true;
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            exitCode = 0;
            return false;
        } else if (a == "--episodes-array") {
            o.episodesArray = true;
        } else if (a == "--no-messages") {
            o.noMessages = true;
        } else if (a == "--update-tampered") {
            o.updateTampered = true;
        } else if (!next(v)) {
            exitCode = 2;
            return false;
        } else if (a == "--port") {
            ok = intArg(v, o.port, 0, 65535);
        } else if (a == "--host") {
            o.host = v;
        } else if (a == "--account-file") {
            o.accountFile = v;
        } else if (a == "--username") {
            o.username = v;
        } else if (a == "--password") {
            o.password = v;
        } else if (a == "--channels") {
            ok = intArg(v, o.channels, 0, 1000000);
        } else if (a == "--titles") {
            ok = intArg(v, titles, 0, 2000000);
            titlesGiven = true;
        } else if (a == "--movies") {
            ok = intArg(v, o.movies, 0, 2000000);
            moviesGiven = true;
        } else if (a == "--series") {
            ok = intArg(v, o.series, 0, 2000000);
            seriesGiven = true;
        } else if (a == "--cache") {
            o.cacheDir = v;
        } else if (a == "--generate-media") {
            o.generateMediaDir = v;
        } else if (a == "--log") {
            o.logFile = v;
        } else if (a == "--fault") {
            o.faults.push_back(v);
        } else if (a == "--update-version") {
            o.updateVersion = v;
        } else if (a == "--exit-with") {
            ok = intArg(v, o.exitWithPid, 1, 1 << 30);
        } else if (a == "--server-offset") {
            // The range is -720 to +840 minutes.
            ok = intArg(v, o.serverOffsetMinutes, -12 * 60, 14 * 60);
        } else if (a == "--server-zone") {
            o.serverZone = v;
        } else if (a == "--movie-seconds") {
            ok = intArg(v, o.movieSeconds, 4, 6 * 3600);
        } else if (a == "--update-size") {
            ok = intArg(v, o.updateSize, 1, 512 * 1024 * 1024);
        } else {
            std::cerr << "unknown option " << a << "\n" << usage;
            exitCode = 2;
            return false;
        }
        if (!ok) {
            std::cerr << "bad value for " << a << ": " << v << "\n";
            exitCode = 2;
            return false;
        }
    }
    // --titles 80 alone gives 60 movies and 20 series. --titles 80 --series 30 gives 50 movies,
    // and --titles 10 --movies 4 gives 6 series.
    if (titlesGiven) {
        if (!moviesGiven) o.movies = titles - (seriesGiven ? o.series : titles / 4);
        if (!seriesGiven) o.series = titles - o.movies;
        // A negative count means --movies or --series exceeded --titles.
        if (o.movies < 0 || o.series < 0) {
            std::cerr << "--titles smaller than --movies/--series\n";
            exitCode = 2;
            return false;
        }
    }
    // This is filled in only after parsing, so a given --cache always wins.
    if (o.cacheDir.empty()) o.cacheDir = defaultCacheDir();
    return true;
}

} // namespace demo
