/*
 * Checks which URLs may be opened and how an accepted one reaches the launcher. checkOpenableUrl
 * returns an empty string for a URL that passes and a reason otherwise, and the table runs it
 * under two policies. The other tests follow a URL through UrlOpener into a recording launcher,
 * and through SpawnUrlLauncher into a real child process.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform_test_support.h"

namespace engine {
namespace {

using test::TraceRecorder;

TEST(UrlOpener, ChecksTable) {
    // The default policy accepts plain http and any well-formed host; the second accepts https
    // only, and only for the two listed hosts.
    UrlPolicy any;
    UrlPolicy httpsStores{.allowHttp = false, .allowedHosts = {"play.google.com", "apps.apple.com"}};
    struct Case {
        std::string url;
        bool anyHost, stores;
    };
    // The two flags are the expected results under the default policy and under the store list.
    // Hosts are compared whole and without case, so a listed name followed by ".evil.example" is
    // another host. Text before an "@" in the authority is user info, which is refused under both
    // policies. A host label may have 63 characters but not 64.
    for (const auto& c : std::vector<Case>{
             {"https://play.google.com/store/apps/details?id=com.dino.drive", true, true},
             {"https://apps.apple.com/app/id123456?mt=8&ls=1#top", true, true},
             {"HTTPS://Play.Google.COM/store", true, true},
             {"https://play.google.com:443/store", true, true},
             {"http://play.google.com/store", true, false},  // plain http: only when allowed
             {"https://evil.example/store", true, false},    // not on the list
             {"https://play.google.com.evil.example/", true, false},
             {"https://play.google.com@evil.example/", false, false},
             {"javascript:alert(1)", false, false},
             {"file:///etc/passwd", false, false},
             {"ftp://play.google.com/", false, false},
             {"market://details?id=com.dino", false, false},
             {"https://play.google.com/$(reboot)", false, false},
             {"https://play.google.com/a;rm -rf ~", false, false},
             {"https://play.google.com/`id`", false, false},
             {"https://play.google.com/a|b", false, false},
             {"https://play.google.com/a b", false, false},
             {"https://play.google.com/a\nb", false, false},
             {"https://play.google.com/%zz", false, false},
             {"https://play.google.com/垃圾车", false, false},
             {"https://play.google.com:x/", false, false},
             {"https://play.google.com:99999/store", false, false},  // ports run from 1 to 65535
             {"https://play.google.com:65536/store", false, false},
             {"https://play.google.com:0/store", false, false},
             {"https://play.google.com:/store", false, false},
             {"https://play.google.com:-1/store", false, false},
             {"https://play.google.com:65535/store", true, true},
             {"https://play..google.com/store", false, false},  // hosts are well-formed names
             {"https://.play.google.com/store", false, false},
             {"https://play.google.com./store", false, false},
             {"https://-play.google.com/store", false, false},
             {"https://play-.google.com/store", false, false},
             {"https://play_store.google.com/", false, false},
             {"https://" + std::string(64, 'a') + ".com/", false, false},
             {"https://" + std::string(63, 'a') + ".com/", true, false},
             {"https://999.1.1.1/", false, false},  // numbers only as an IPv4 address
             {"https://1.2.3/", false, false},
             {"https://192.0.2.10:8443/store", true, false},
             {"https://[::1]/store", false, false},
             {"https://medium.example/@dinodrive", true, false},  // "@" after the host is path
             {"https:///store", false, false},
             {"https:play.google.com", false, false},
             {"", false, false},
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(checkOpenableUrl(c.url, any).empty(), c.anyHost) << checkOpenableUrl(c.url, any);
        EXPECT_EQ(checkOpenableUrl(c.url, httpsStores).empty(), c.stores)
            << checkOpenableUrl(c.url, httpsStores);
    }
}

TEST(UrlOpener, OpensCheckedUrlsOnceAndTracesThem) {
    auto fake = std::make_unique<RecordingUrlLauncher>();
    // The opener takes ownership of the launcher, so this plain pointer is kept to read the record
    // afterwards. It is valid only while opener lives.
    RecordingUrlLauncher* launcher = fake.get();
    UrlOpener opener(std::move(fake));
    TraceRecorder trace;
    std::string url = "https://apps.apple.com/app/id1?mt=8";
    EXPECT_TRUE(opener.open(url));
    EXPECT_FALSE(opener.open("javascript:alert(1)"));
    // One entry after two calls shows that the refused URL never reached the launcher. It leaves a
    // warning in the log instead of a "url_open" event.
    EXPECT_EQ(launcher->urls, std::vector<std::string>{url});
    auto opened = trace.named("url_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], url);
    ASSERT_EQ(trace.logs("warning").size(), 1u);
    EXPECT_NE(trace.logs("warning")[0].find("javascript:alert(1)"), std::string::npos);
}

// The real launcher with a stand-in "xdg-open" first on PATH: the URL arrives as one argument.
TEST(UrlOpener, SpawnedOpenerGetsTheUrlAsOneArgument) {
    test::TempFolder dir;
    std::string out = dir / "args.txt";
    // The script writes its argument count and first argument to a ".part" file and then renames
    // it. A rename within one folder is atomic, so once args.txt exists it is complete and the
    // wait below cannot read half of it. mv needs its full path because PATH will hold only the
    // temporary folder.
    test::writeFile(dir / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out +
                                          ".part'\n/bin/mv '" + out + ".part' '" + out + "'\n");
    // The file was written without an execute permission, and it cannot be started as a program
    // until it has one.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.path().c_str(), 1);
    // A shell would treat "?", "&" and "#" specially; an unquoted "&", for one, would end the
    // command after "id=a". The URL arriving unchanged shows that no shell split it.
    std::string url = "https://play.google.com/store?id=a&b=c#x";
    bool launched = SpawnUrlLauncher().launch(url);
    // PATH belongs to the whole process, so it is put back before the assertion, which could leave
    // the test early.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(launched);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The test does not count on launch waiting for the child to finish, so it polls for the
    // result for up to 10 s. After a timeout the file reads as empty and the comparison below
    // fails.
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The leading "1" is the script's argument count.
    EXPECT_EQ(test::readFile(out), "1\n" + url + "\n");
}

}  // namespace
}  // namespace engine
