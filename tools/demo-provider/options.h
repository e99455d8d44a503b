#pragma once

#include <string>
#include <vector>

namespace demo {

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string accountFile;
    std::string username = "demo";
    std::string password = "demo";
    int channels = 40;
    int movies = 60;
    int series = 20;
    std::string cacheDir;
    std::string generateMediaDir; // non-empty: write the media files there and exit
    std::string logFile;
    std::vector<std::string> faults; // "kind=status,action=get_live_streams,status=503"
    bool episodesArray = false;
    bool noMessages = false;
    std::string updateVersion = "1.8.0";
    int updateSize = 2 * 1024 * 1024;
    bool updateTampered = false;
    int movieSeconds = 30; // length of the movie and episode files
    // The server's wall clock: minutes east of UTC, and the zone name the account answer gives for it.
    int serverOffsetMinutes = 180;
    std::string serverZone = "UTC+3";
    int exitWithPid = 0; // stop when this process has ended
};

// Parses the command line; on an error or --help prints to stderr/stdout and returns false with exitCode set.
bool parseOptions(int argc, char** argv, Options& options, int& exitCode);

std::string defaultCacheDir();

} // namespace demo
