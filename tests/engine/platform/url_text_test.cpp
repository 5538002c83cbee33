/*
 * Splits URLs with urlAuthority and asks loopbackHost whether the host found is this machine.
 */
#include "engine/platform/url_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(UrlText, LoopbackHostsAreOnlyThisMachine) {
    struct Case {
        std::string url;
        bool loopback;
    };
    for (const auto& c : std::vector<Case>{
             {"http://127.0.0.1:8080/ad2/", true},
             {"http://127.4.5.6/", true},
             {"http://LocalHost:80/", true},
             {"http://[::1]:8080/", true},
             {"http://128.0.0.1/", false},
             {"http://127.0.0.1.evil.test/", false},
             {"http://localhost.evil.test/", false},
             {"http://evil.test@127.0.0.1/", true},  // the host follows the "@"
             {"http://127.0.0.1@evil.test/", false},
             {"http://127.0.0.01/", false},
             {"http://2130706433/", false},
             {"https://ads.example/ad2/", false},
         }) {
        SCOPED_TRACE(c.url);
        const std::optional<UrlAuthority> parts = urlAuthority(c.url);
        ASSERT_TRUE(parts);
        EXPECT_EQ(loopbackHost(parts->host), c.loopback) << parts->host;
    }
    // Without "//" after a scheme there is no authority, so nothing is returned.
    EXPECT_FALSE(urlAuthority("/ad2/AdConfig.json"));
    EXPECT_FALSE(urlAuthority("http:127.0.0.1/"));
}

}  // namespace
}  // namespace engine
