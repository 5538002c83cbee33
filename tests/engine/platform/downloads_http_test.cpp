// Downloads over real sockets, against servers on 127.0.0.1 only.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/downloads.h"
#include "local_http_server.h"
#include "platform_test_support.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the openssl
// child gets the same environment as the test.
extern char** environ;

namespace engine {
namespace {

using test::HttpAnswer;
using test::LocalHttpServer;

// Drives the transfers by polling, with a short sleep that leaves time to the server threads. The
// 20 second guard is longer than the request timeouts set here, so a timeout is reported by the
// request and not by this helper.
void runUntilDone(Downloads& downloads, const DownloadRequest& request) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) {
        downloads.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request.isDone()) << request.url();
}

// Picks the canned answer for a path. It runs on the server's worker threads, several at once, and
// keeps no state, so it needs no lock. The heads lack their final blank line because the server
// adds it.
HttpAnswer answer(const std::string& path, int port) {
    std::string here = "127.0.0.1:" + std::to_string(port);
    if (path == "/ok") return {"HTTP/1.1 200 OK\r\nContent-Length: 5", "hello"};
    if (path == "/stall") return {"", "", true};
    // Without a length the client can find the excess only by counting what arrives; the next path
    // announces its 1048576 bytes in the header.
    if (path == "/big") return {"HTTP/1.1 200 OK", std::string(1 << 20, 'z')};  // no length given
    if (path == "/big-declared")
        return {"HTTP/1.1 200 OK\r\nContent-Length: 1048576", std::string(1 << 20, 'z')};
    if (path == "/to-http")
        return {"HTTP/1.1 302 Found\r\nLocation: http://" + here + "/ok\r\nContent-Length: 0", ""};
    // The target is this same plain HTTP server, so a client that follows gets no TLS answer from
    // it.
    if (path == "/to-https")
        return {"HTTP/1.1 302 Found\r\nLocation: https://" + here + "/ok\r\nContent-Length: 0", ""};
    if (path == "/to-localhost")  // the same server under another host name
        return {"HTTP/1.1 301 Moved\r\nLocation: https://localhost:" + std::to_string(port) +
                    "/ok\r\nContent-Length: 0",
                ""};
    return {"HTTP/1.1 404 Not Found\r\nContent-Length: 4", "nope"};
}

TEST(DownloadsHttp, EveryOutcomeCompletesWithTheRightError) {
    LocalHttpServer server(answer);
    Downloads downloads;
    struct Case {
        std::string path;
        long status;
        std::string error;  // "" = success; otherwise a part of the error text
    };
    // The status is the last one received before the failure: 200 for the oversized bodies, whose
    // head arrived in order, and 0 for the stall, which sends none.
    std::vector<Case> cases = {
        {"/ok", 200, ""},
        {"/missing", 404, "HTTP error 404"},
        {"/stall", 0, "timed out"},
        {"/big", 200, "download larger than 1000 bytes"},
        {"/big-declared", 200, "download larger than 1000 bytes"},
        {"/to-http", 302, "redirect refused"},
        {"/to-https", 0, "SSL"},  // followed, then the TLS handshake with a plain server fails
    };
    std::vector<std::shared_ptr<DownloadRequest>> requests;
    for (const auto& c : cases) {
        // Only the stall waits for its timeout; the others get room for a loaded machine.
        const double timeout = c.path == "/stall" ? 0.5 : 5;
        DownloadOptions o{
            .url = server.url(c.path), .connectTimeout = 2, .timeout = timeout, .maxBytes = 1000};
        requests.push_back(downloads.get(o));  // all at once: they run side by side
    }
    // requests[i] belongs to cases[i]. Waiting for one also moves the others forward, since poll
    // serves all of them, so later rounds may find their request already done.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        runUntilDone(downloads, *requests[i]);
        const auto& r = *requests[i];
        if (cases[i].error.empty()) {
            EXPECT_TRUE(r.ok()) << r.error();
            EXPECT_EQ(r.text(), "hello");
        } else {
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.error().find(cases[i].error), std::string::npos) << r.error();
        }
        // This request fails after its redirect, in a handshake that yields no HTTP answer, so its
        // status is not compared.
        if (cases[i].path != "/to-https") {
            EXPECT_EQ(r.status(), cases[i].status);
        }
    }
    // Index 1 is "/missing", whose 404 answer has this body.
    EXPECT_EQ(requests[1]->text(), "nope");  // an error body is kept
    EXPECT_EQ(downloads.active(), 0u);
}

// A request that stays on its host refuses a redirect to another one before connecting there.
TEST(DownloadsHttp, RedirectsToAnotherHostAreRefusedWhenTheRequestStaysOnItsHost) {
    // Atomic because the server's worker threads count while the test thread resets and reads.
    std::atomic<int> connections{0};
    LocalHttpServer server([&](const std::string& path, int port) {
        // The server calls the handler once per connection, also for a TLS hello, and before it
        // answers. The count is therefore final once the client has its result.
        ++connections;
        return answer(path, port);
    });
    Downloads downloads;
    struct Case {
        std::string path;
        bool stayOnHost;
        int connections;    // 2 when the redirect was followed (the TLS hello reaches the same server)
        std::string error;  // a part of the error text
    };
    for (const auto& c : std::vector<Case>{
             {"/to-localhost", true, 1, "redirect refused: another host (localhost)"},
             {"/to-localhost", false, 2, "SSL"},
             {"/to-https", true, 2, "SSL"},  // the same host: followed
             {"/to-http", true, 1, "redirect refused: only https is followed"},
         }) {
        SCOPED_TRACE(c.path + (c.stayOnHost ? " staying on the host" : ""));
        // One server serves all cases, so the count starts again for each.
        connections = 0;
        DownloadOptions o{.url = server.url(c.path), .connectTimeout = 2, .timeout = 5};
        o.redirectsStayOnHost = c.stayOnHost;
        auto r = downloads.get(o);
        runUntilDone(downloads, *r);
        EXPECT_FALSE(r->ok());
        EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
        EXPECT_EQ(connections, c.connections);
        if (c.connections == 1) EXPECT_TRUE(r->bytes().empty());
    }
}

TEST(DownloadsHttp, DroppingARequestClosesItsConnection) {
    LocalHttpServer server(answer);
    Downloads downloads;
    auto r = downloads.get(server.url("/stall"));
    // Gives the transfer some polls to get going. The path never answers, so the request stays
    // active however many there are.
    for (int i = 0; i < 20; ++i) downloads.poll();
    EXPECT_EQ(downloads.active(), 1u);
    // This was the test's only handle. Downloads does not keep the request alive and drops the
    // transfer at the next poll.
    r.reset();
    downloads.poll();
    EXPECT_EQ(downloads.active(), 0u);
}

// A TLS server with a self-signed certificate (the openssl command-line tool) must be refused.
TEST(DownloadsHttp, SelfSignedCertificateIsRefused) {
    if (system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl tool";
    test::TempFolder dir;
    std::string key = dir / "key.pem", cert = dir / "cert.pem";
    // The -nodes option leaves the key unencrypted, so the server can start without asking for a
    // passphrase.
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                       key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(system(make.c_str()), 0);
    int port = 0;
    {
        // Lets the system pick an unused port and frees it at the end of the block, since s_server
        // has to bind it itself.
        LocalHttpServer probe([](const std::string&, int) { return HttpAnswer{}; });
        port = probe.port();  // free a moment ago
    }
    std::string accept = "127.0.0.1:" + std::to_string(port);
    std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-www", "-accept",
                                     accept,    "-cert",    cert,     "-key", key};
    std::vector<char*> argv;
    // These pointers refer into the strings of args, so args must not change until the spawn. The
    // null entry marks the end of the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "openssl", nullptr, nullptr, argv.data(), environ), 0);

    Downloads downloads;
    std::shared_ptr<DownloadRequest> r;
    for (int attempt = 0; attempt < 100; ++attempt) {  // until the server listens
        DownloadOptions o{.url = "https://" + accept + "/", .connectTimeout = 2, .timeout = 5};
        r = downloads.get(o);
        runUntilDone(downloads, *r);
        // Leaves out the first letter to match both "Connect" and "connect". A connection error
        // means the server is not up yet; other results, such as a refused certificate, end the
        // loop. The pauses add up to 5 seconds at most.
        if (r->error().find("onnect") == std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The child is stopped and reaped before the checks, so a failing one cannot leave it running.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
}

}  // namespace
}  // namespace engine
