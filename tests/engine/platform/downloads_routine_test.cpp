// Downloads awaited from a routine: every outcome resumes the routine with its error text, and a
// routine whose object is destroyed mid-transfer never resumes, its transfer stops and no callback
// runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/downloads.h"
#include "engine/platform/fake_download_backend.h"

namespace engine {
namespace {

// What the fetching routine saw; kept outside the component so it outlives a destroyed fetcher.
struct Outcome {
    bool resumed = false;
    // Counted apart from resumed because the two differ on cancel: the routine resumes but no
    // callback runs.
    int callbacks = 0;
    std::string error, text;
};

// Owns both the routine and the request, so destroying its object lets go of the two together.
struct Fetcher : Component {
    Downloads* downloads = nullptr;
    // Kept as a member so that the test can cancel the transfer from outside the routine.
    std::shared_ptr<DownloadRequest> request;
    // Both parameters are taken by value: the coroutine frame keeps its own copies, which stay
    // valid while the routine is suspended.
    Routine Fetch(std::string url, std::shared_ptr<Outcome> out) {
        request = downloads->get(std::move(url));
        // The callback holds its own reference to out, which the use_count check at the end relies
        // on.
        request->onComplete([out](DownloadRequest&) { ++out->callbacks; });
        co_await WaitFor(request);
        out->resumed = true;
        out->error = request->error();
        out->text = request->text();
    }
};

TEST(DownloadsRoutine, EveryOutcomeResumesTheAwaitAndADestroyedOwnerStopsIt) {
    const std::string url = "https://ads.test/feed";
    enum class Then { Nothing, DestroyOwner, Cancel };
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and get the url as
        // an argument.
        void (*setUp)(FakeDownloadBackend&, const std::string& url);
        Then then;
        bool resumed;
        int callbacks;
        const char* error;
        const char* text;
    };
    const Case cases[] = {
        {"served", [](FakeDownloadBackend& b, const std::string& u) { b.serve(u, "[1,2]"); }, Then::Nothing,
         true, 1, "", "[1,2]"},
        {"not found", [](FakeDownloadBackend& b, const std::string& u) { b.serve(u, "gone", 404); },
         Then::Nothing, true, 1, "HTTP error 404", "gone"},
        {"no connection",
         [](FakeDownloadBackend& b, const std::string& u) { b.fail(u, "Couldn't connect to server"); },
         Then::Nothing, true, 1, "Couldn't connect to server", ""},
        {"owner destroyed while running",
         [](FakeDownloadBackend& b, const std::string& u) { b.serve(u, "late"), b.hold(u); },
         Then::DestroyOwner, false, 0, "", ""},
        {"cancelled while running",
         [](FakeDownloadBackend& b, const std::string& u) { b.serve(u, "late"), b.hold(u); }, Then::Cancel,
         true, 0, "cancelled", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        auto fake = std::make_unique<FakeDownloadBackend>();
        // Taken before the move; Downloads owns the backend from then on, and this pointer is good
        // while it keeps it.
        FakeDownloadBackend* backend = fake.get();
        Downloads downloads(std::move(fake));
        c.setUp(*backend, url);
        // Polls first, so a transfer that completes in poll is already done when the runtime frame
        // runs.
        auto frame = [&] {
            downloads.poll();
            rt.frame(1.0f / 60);
        };
        auto* fetcher = CreateObject("Fetcher")->addComponent<Fetcher>();
        fetcher->downloads = &downloads;
        auto out = std::make_shared<Outcome>();
        fetcher->StartRoutine(fetcher->Fetch(url, out));
        // Enough for the unheld answers to arrive, while the held ones are still running when the
        // owner is destroyed or the request cancelled.
        frame();
        frame();
        // The fetcher is not touched after this; the checks below read only out.
        if (c.then == Then::DestroyOwner) Destroy(&fetcher->gameObject());
        if (c.then == Then::Cancel) fetcher->request->cancel();
        frame();
        frame();
        EXPECT_EQ(downloads.active(), 0u) << "nothing left running";
        // Releasing after the end is the real test: a transfer still alive would now deliver
        // "late" and change the outcome.
        backend->release(url);  // a held answer arriving late changes nothing
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_EQ(out->resumed, c.resumed);
        EXPECT_EQ(out->callbacks, c.callbacks);
        if (c.resumed) {
            EXPECT_EQ(out->error, c.error);
            EXPECT_EQ(out->text, c.text);
        }
        if (c.then == Then::DestroyOwner) {
            // While waiting there were three owners: the test, the routine's frame and the
            // callback. Only the test's is left.
            EXPECT_EQ(out.use_count(), 1)
                << "the destroyed routine and its callback let go of what they held";
        }
    }
}

}  // namespace
}  // namespace engine
