// The shipped binary, started headless on the title with its advert hosts pointed at a server on
// 127.0.0.1 (the App template's settings, through an assets folder that differs only there), asks
// for both feeds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ads/ad_test_support.h"
#include "engine/platform/local_http_server.h"
#include "engine/platform/platform_test_support.h"
#include "engine/platform/system_info.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::test::HttpAnswer;
using engine::test::LocalHttpServer;

// The project's assets, linked one by one, with an App template whose advert hosts are `host`.
void makeAssets(const fs::path& dir, const std::string& host) {
    const fs::path source = fs::path(DD_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "templates")
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    // A real folder rather than a link, so that App.json can be replaced here while the other
    // templates still point at the project's own files.
    fs::create_directories(dir / "templates");
    for (const auto& entry : fs::directory_iterator(source / "templates"))
        if (entry.path().filename() != "App.json")
            fs::create_symlink(entry.path(), dir / "templates" / entry.path().filename());
    nlohmann::json app =
        nlohmann::json::parse(engine::test::readFile((source / "templates/App.json").string()));
    int settings = 0;
    for (auto& object : app["objects"][0]["children"])
        for (auto& c : object["components"])
            if (c["type"] == "AdSettings") {
                // Every host field gets the local address, so the test doesn't depend on which of
                // them the game picks.
                for (const char* field :
                     {"_GoogleHost", "_AmazonHost", "_HuaWeiHost", "_AppleChinaHost", "_AppleHost"})
                    c[field] = host;
                c["_AllowLocalHttp"] = true;
                ++settings;
            }
    // Exactly one component must have been changed. With none, the game would keep the template's
    // own hosts.
    ASSERT_EQ(settings, 1) << "the App template has no AdSettings";
    std::ofstream(dir / "templates/App.json") << app.dump(2);
}

// Runs the game with `args` and DD_ASSETS=`assets`, its output into `log`; its exit status, or -1
// when it had to be stopped after `limit`.
int runGame(const std::vector<std::string>& args, const std::string& assets, const std::string& log,
            std::chrono::seconds limit) {
    std::vector<std::string> all{DD_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so the list must be complete first: a later
    // push_back could move the strings. The same holds for `env` below.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"DD_ASSETS=" + assets};
    // An inherited DD_ASSETS is left out, since a second entry would make it unclear which one the
    // game reads. The 10 is the length of the name with its equals sign.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DD_ASSETS=", 10) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, so that stderr joins stdout in the log file.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // A failed spawn gets its own value, apart from the -1 of a timeout and from any exit status.
    if (rc != 0) return -2;
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the game still runs, so this polls every 10 ms until
    // it ends or the time is up.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(pid, SIGKILL);
            // Collects the killed process so that no zombie is left behind.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A game ended by a signal has no exit status and also counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AdGameOnline, TheTitleAsksTheLocalServerForBothFeeds) {
    // Guards `asked`, which the server's handler fills while the test reads it.
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> asked;  // path -> the requests' full targets
    const std::string feed = adtest::dataFile("AdConfig.json"), top = adtest::dataFile("AdTopConfig.json");
    LocalHttpServer server([&](const std::string& target, int) -> HttpAnswer {
        // Requests are grouped without their query: "/ad2/AdConfig.json?t=5" is filed under
        // "/ad2/AdConfig.json". Without a question mark, find returns npos and the whole target is
        // kept.
        const std::string path = target.substr(0, target.find('?'));
        {
            std::lock_guard lock(mutex);
            asked[path].push_back(target);
        }
        const std::string* body = path == "/ad2/AdConfig.json"        ? &feed
                                  : path == "/adtop/AdTopConfig.json" ? &top
                                                                      : nullptr;
        // Other paths are recorded too, but get an empty 404.
        if (!body) return {"HTTP/1.1 404 Not Found\r\nContent-Length: 0", ""};
        return {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                    std::to_string(body->size()),
                *body};
    });
    engine::test::TempFolder dir;
    const fs::path assets = fs::path(dir.path()) / "assets";
    fs::create_directories(assets);
    makeAssets(assets, "http://127.0.0.1:" + std::to_string(server.port()));
    const std::string log = dir / "game.log";

    // The game is asked to end after 20 s; the 60 s limit only catches one that hangs.
    const int status = runGame({"--headless", "--scene", "title", "--seconds", "20"}, assets.string(), log,
                               std::chrono::seconds(60));
    const std::string output = engine::test::readFile(log);
    ASSERT_EQ(status, 0) << output;
    // The server's threads may still be reading what arrived last.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Takes the lock on each call, so the wait loop must not hold it, or the handler could never
    // record a request. Looking up an unknown path adds an empty list and counts as 0.
    auto count = [&](const std::string& path) {
        std::lock_guard lock(mutex);
        return asked[path].size();
    };
    while ((count("/ad2/AdConfig.json") == 0 || count("/adtop/AdTopConfig.json") == 0) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard lock(mutex);
    // Exactly one request, so asking twice for the same feed fails as well as not asking.
    ASSERT_EQ(asked["/ad2/AdConfig.json"].size(), 1u) << output;
    ASSERT_EQ(asked["/adtop/AdTopConfig.json"].size(), 1u) << output;
    // rfind from position 0 returns 0 only when the target starts with this text, so the path must
    // be followed directly by the t parameter.
    EXPECT_EQ(asked["/ad2/AdConfig.json"][0].rfind("/ad2/AdConfig.json?t=", 0), 0u);
    EXPECT_EQ(asked["/adtop/AdTopConfig.json"][0].rfind("/adtop/AdTopConfig.json?t=", 0), 0u);
    // The game follows the device's own network interfaces.
    const std::string reachable =
        std::string("internet reachable: ") + (engine::SystemInfo::anyNetworkInterfaceUp() ? "yes" : "no");
    // The expected word is worked out on the machine running the test, so this holds both with and
    // without a network.
    EXPECT_NE(output.find(reachable), std::string::npos) << output;
}

}  // namespace
