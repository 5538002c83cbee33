/*
 * Tests Downloads without a network, first on file locations through libcurl and then on a fake
 * backend with canned answers. The common path is that get returns a shared request, poll moves
 * the transfers, and completion shows in isDone, error and the callback. Whoever holds the request
 * keeps its transfer alive. The two URL checks are also called directly; they return an empty text
 * for an accepted location and a reason for a refused one.
 */
#include "engine/platform/downloads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/fake_download_backend.h"
#include "platform_test_support.h"

namespace engine {
namespace {

using test::TempFolder;

// Polls like the frame loop until the request completes (the guard only stops a broken test).
void runUntilDone(Downloads& downloads, const DownloadRequest& request) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) {
        downloads.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request.isDone()) << request.url();
}

TEST(Downloads, FileLocationsThroughLibcurl) {
    TempFolder dir;
    std::string content(1000, 'x');
    // A leading zero byte shows that text() keeps the full length; handled as a C string, the
    // content would look empty.
    content[0] = '\0';
    test::writeFile(dir / "feed.json", content);
    Downloads downloads;

    auto good = downloads.get("file://" + dir.path() + "/feed.json");
    bool inPoll = false;
    int calls = 0;
    // The flag is true only around poll, so a callback run from get or isDone would fail here.
    // This is why the loop below is written out instead of using runUntilDone.
    good->onComplete([&](DownloadRequest& r) {
        EXPECT_TRUE(inPoll);
        ++calls;
    });
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!good->isDone() && std::chrono::steady_clock::now() < giveUp) {
        inPoll = true;
        downloads.poll();
        inPoll = false;
    }
    ASSERT_TRUE(good->ok()) << good->error();
    EXPECT_EQ(good->text(), content);
    EXPECT_EQ(calls, 1);

    auto missing = downloads.get("file://" + dir.path() + "/none.json");
    runUntilDone(downloads, *missing);
    EXPECT_FALSE(missing->ok());
    EXPECT_FALSE(missing->error().empty());

    DownloadOptions small;
    small.url = "file://" + dir.path() + "/feed.json";
    // The file has 1000 bytes, so the limit is passed; the request then keeps none of the data,
    // not even the first 100 bytes.
    small.maxBytes = 100;
    auto tooBig = downloads.get(small);
    runUntilDone(downloads, *tooBig);
    EXPECT_EQ(tooBig->error(), "download larger than 100 bytes");
    EXPECT_TRUE(tooBig->bytes().empty());
    EXPECT_EQ(downloads.active(), 0u);
}

TEST(Downloads, RefusedLocationsCompleteWithAReasonAndNeverReachTheBackend) {
    auto fake = std::make_unique<FakeDownloadBackend>();
    FakeDownloadBackend* backend = fake.get();
    Downloads downloads(std::move(fake));
    // Covers schemes that are not accepted, a missing scheme, an empty text, a missing host, a
    // space and a line break inside the URL, and a file location with a relative path.
    for (std::string url : {"ftp://example.com/a", "javascript:alert(1)", "gopher://x/", "data:text/plain,hi",
                            "example.com/feed.json", "", "http:///nohost", "https://a.com/b c",
                            "http://a.com/\nb", "file:relative/path"}) {
        SCOPED_TRACE(url);
        auto r = downloads.get(url);
        // Works whether the refusal is complete on return from get or only after a poll.
        runUntilDone(downloads, *r);
        EXPECT_FALSE(r->ok());
        EXPECT_FALSE(r->error().empty());
    }
    // The fake notes what it was asked for, so an empty list proves that the refusals came before
    // it.
    EXPECT_TRUE(backend->requested().empty());
    // The scheme is compared without regard to case.
    EXPECT_EQ(checkDownloadUrl("HTTPS://example.com/a"), "");
    EXPECT_EQ(checkDownloadUrl("file:///tmp/a"), "");
}

TEST(Downloads, RedirectsGoOnlyToHttpsAndOnTheFirstHostWhenAsked) {
    struct Case {
        std::string from, to;
        bool anyHost, sameHost;  // followed without / with redirectsStayOnHost
    };
    for (const auto& c : std::vector<Case>{
             {"https://ads.test/ad2/a.json", "https://ads.test/ad2/b.json", true, true},
             {"https://ads.test/a", "https://ADS.test:8443/b", true, true},  // case and port do not matter
             {"http://ads.test/a", "https://ads.test/a", true, true},        // up to https
             {"https://ads.test/a", "http://ads.test/a", false, false},      // never down to http
             {"http://ads.test/a", "http://ads.test/b", false, false},
             {"https://ads.test/a", "https://cdn.test/a", true, false},
             {"https://ads.test/a", "https://ads.test.evil.test/a", true, false},
             {"https://ads.test/a", "https://evil.test/ads.test", true, false},
             {"https://ads.test/a", "https://ads.test@evil.test/a", true, false},
             {"https://ads.test/a", "https://sub.ads.test/a", true, false},
             {"https://ads.test/a", "file:///etc/passwd", false, false},
             {"https://ads.test/a", "ftp://ads.test/a", false, false},
             {"https://ads.test/a", "https:///a", false, false},
         }) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        // An empty reason means that the redirect may be followed.
        EXPECT_EQ(checkRedirect(c.from, c.to, false).empty(), c.anyHost)
            << checkRedirect(c.from, c.to, false);
        EXPECT_EQ(checkRedirect(c.from, c.to, true).empty(), c.sameHost) << checkRedirect(c.from, c.to, true);
    }
}

TEST(Downloads, FakeBackendServesCannedAnswers) {
    auto fake = std::make_unique<FakeDownloadBackend>();
    FakeDownloadBackend* backend = fake.get();
    Downloads downloads(std::move(fake));
    backend->serve("https://ads.test/AdConfig.json", "{\"a\":1}");
    backend->fail("https://ads.test/down", "Couldn't connect to server");
    backend->serve("https://ads.test/big", std::string(50, 'b'));

    auto ok = downloads.get("https://ads.test/AdConfig.json");
    auto failed = downloads.get("https://ads.test/down");
    auto unknown = downloads.get("https://ads.test/nothing");
    // The canned body has 50 bytes, so the size limit holds for the fake backend too.
    DownloadOptions small{.url = "https://ads.test/big", .maxBytes = 10};
    auto tooBig = downloads.get(small);
    EXPECT_FALSE(ok->isDone());  // completes in the frame loop, not inside get
    // A single poll completes all four requests, as the fake has nothing to wait for.
    downloads.poll();
    EXPECT_EQ(ok->text(), "{\"a\":1}");
    EXPECT_EQ(ok->status(), 200);
    EXPECT_EQ(failed->error(), "Couldn't connect to server");
    // A URL without a canned answer gets a 404 from the fake instead of staying open.
    EXPECT_EQ(unknown->status(), 404);
    EXPECT_EQ(unknown->error(), "HTTP error 404");
    EXPECT_EQ(tooBig->error(), "download larger than 10 bytes");
    // The failed, unknown and oversized requests count as well: each of them reached the backend.
    EXPECT_EQ(backend->requested().size(), 4u);
}

TEST(Downloads, DroppedOrCancelledRequestsRunNoCallbackAndNothingHangs) {
    auto fake = std::make_unique<FakeDownloadBackend>();
    FakeDownloadBackend* backend = fake.get();
    Downloads downloads(std::move(fake));
    backend->serve("https://ads.test/a", "a");
    // Holds the answer back until release, so the requests below are still running when they are
    // dropped or cancelled.
    backend->hold("https://ads.test/a");
    int callbacks = 0;

    auto dropped = downloads.get("https://ads.test/a");
    dropped->onComplete([&](DownloadRequest&) { ++callbacks; });
    dropped.reset();  // the owner went away
    auto cancelled = downloads.get("https://ads.test/a");
    cancelled->onComplete([&](DownloadRequest&) { ++callbacks; });
    // Completes the request at once, without a poll, and skips its callback.
    cancelled->cancel();
    EXPECT_TRUE(cancelled->isDone());
    EXPECT_EQ(cancelled->error(), "cancelled");
    auto waiting = downloads.get("https://ads.test/a");
    downloads.poll();
    EXPECT_EQ(downloads.active(), 1u);  // only the one still held by someone
    EXPECT_FALSE(waiting->isDone());
    // From here the answer is available to everyone, so a callback left over from the first two
    // requests would run in the next poll.
    backend->release("https://ads.test/a");
    downloads.poll();
    EXPECT_TRUE(waiting->ok());
    EXPECT_EQ(callbacks, 0);

    // Swapping the backend ends what the old one still ran.
    backend->hold("https://ads.test/a");
    auto running = downloads.get("https://ads.test/a");
    // The pointer named backend refers to the replaced object, so nothing after this uses it. The
    // running request completes with a failure instead of waiting for an answer that cannot come.
    downloads.setBackend(std::make_unique<FakeDownloadBackend>());
    EXPECT_TRUE(running->isDone());
    EXPECT_FALSE(running->ok());
}

}  // namespace
}  // namespace engine
