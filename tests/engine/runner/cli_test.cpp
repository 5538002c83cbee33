/*
 * Feeds argument lists to the command line parser and checks the options it fills in or the error
 * it reports. Options are described by a table: the built-in rows come first, and a game's own
 * rows are appended to extend them. The same kind of table drives the usage text, so an added
 * option is both parsed and listed. Errors come back as text in the result, and the tests look for
 * the option's name and the reason in it.
 */
#include <gtest/gtest.h>

#include "engine/runner/command_line.h"

using namespace engine;

namespace {

ParseResult parse(std::vector<std::string> args, std::vector<OptionSpec> extra = {}) {
    // A copy, so rows added for one call do not reach the next.
    auto table = builtinOptions();
    table.insert(table.end(), extra.begin(), extra.end());
    return parseCommandLine(args, table);
}

}  // namespace

TEST(CliParse, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        // Each case checks only the fields it is about.
        std::function<void(const RunOptions&)> check;
    };
    const std::vector<Case> cases = {
        {{},
         [](const RunOptions& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_EQ(o.width, 1334);
             EXPECT_EQ(o.height, 750);
             // These three are optionals, so this tests "not given" rather than zero. A seed of 0
             // is a real value and is checked as such further down.
             EXPECT_FALSE(o.seconds || o.frames || o.seed);
             EXPECT_EQ(o.watchdogSeconds, 20);
         }},
        {{"--headless", "--scene", "title", "--seconds", "1.5", "--frames", "10", "--size", "640x360",
          "--seed", "42", "--screenshot", "s.png", "--trace", "t.jsonl", "--input", "in.jsonl"},
         [](const RunOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.scene, "title");
             EXPECT_EQ(o.seconds, 1.5);
             EXPECT_EQ(o.frames, 10u);
             EXPECT_EQ(o.width, 640);
             EXPECT_EQ(o.height, 360);
             EXPECT_EQ(o.seed, 42u);
             EXPECT_EQ(o.screenshot, "s.png");
             EXPECT_EQ(o.trace, "t.jsonl");
             EXPECT_EQ(o.input, "in.jsonl");
         }},
        {{"--size=800x600", "--seed=0", "--scene=村庄"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.width, 800);
             EXPECT_EQ(o.height, 600);
             EXPECT_EQ(o.seed, 0u);
             EXPECT_EQ(o.scene, "村庄");
         }},
        {{"--seed", "4294967295", "--watchdog", "0"},
         [](const RunOptions& o) {
             // The largest value 32 bits can hold. One more, 4294967296, is among the refused
             // command lines below.
             EXPECT_EQ(o.seed, 4294967295u);
             EXPECT_EQ(o.watchdogSeconds, 0);
         }},
        {{"--help"}, [](const RunOptions& o) { EXPECT_TRUE(o.help); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        ParseResult r = parse(c.args);
        // Stops here on an error, since the options of a failed parse are not worth checking.
        ASSERT_TRUE(r.ok()) << r.error;
        c.check(r.options);
    }
}

TEST(CliParse, BadCommandLinesNameTheOption) {
    // The texts are fragments searched for inside the message, so some leave out its ending. A
    // required value is not taken from a following argument that starts with two dashes, so
    // "--scene --headless" lacks one, while "-1" is accepted as a value and then refused by the
    // number check.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--nope"}, "unknown option '--nope'"},
        {{"scene"}, "unexpected argument 'scene'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"--scene"}, "--scene needs a value (KEY)"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--scene="}, "--scene: needs a non-empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--seconds", "abc"}, "--seconds: expects a number"},
        {{"--seconds", "0"}, "--seconds: expects a number"},
        {{"--seconds", "-1"}, "--seconds: expects a number"},
        {{"--seconds", "nan"}, "--seconds: expects a number"},
        {{"--seconds", "inf"}, "--seconds: expects a number"},
        {{"--frames", "0"}, "--frames: expects a whole number"},
        {{"--frames", "1.5"}, "--frames: expects a whole number"},
        {{"--size", "640"}, "--size: expects WxH"},
        {{"--size", "640x"}, "--size: expects WxH"},
        {{"--size", "x360"}, "--size: expects WxH"},
        {{"--size", "640x360x2"}, "--size: expects WxH"},
        {{"--size", "0x360"}, "--size: size must be 1..16384"},
        {{"--size", "99999x1"}, "--size: size must be 1..16384"},
        {{"--seed", "-1"}, "--seed: expects a whole number"},
        {{"--seed", "4294967296"}, "--seed: expects a whole number"},
        {{"--seed", "12abc"}, "--seed: expects a whole number"},
        {{"--watchdog", "-2"}, "--watchdog: expects a number"},
        {{"--watchdog", "1e308"}, "--watchdog: expects a number of seconds from 0 to 86400"},
        {{"--watchdog", "86401"}, "--watchdog: expects a number"},
    };
    for (auto& [args, want] : cases) {
        ParseResult r = parse(args);
        EXPECT_FALSE(r.ok()) << testing::PrintToString(args);
        EXPECT_NE(r.error.find(want), std::string::npos)
            << testing::PrintToString(args) << " gave: " << r.error;
    }
}

TEST(CliParse, GameOptionsExtendTheTable) {
    using V = OptionSpec::Value;
    // With no handler, as for autoplay, the value is stored in extra under the option's name. A
    // handler does its own checking and storing.
    std::vector<OptionSpec> extra = {
        {"autoplay", V::Optional, "LEVEL", "play the main road by itself", nullptr},
        {"lang", V::Required, "CODE", "language",
         [](const std::string& v, RunOptions& o) -> std::string {
             // A non-empty return is the error; the parser puts "option --lang: " in front of it.
             // Empty means the value was accepted.
             if (v != "en" && v != "zh") return "expects en or zh, got '" + v + "'";
             o.extra["lang"] = v;
             return {};
         }},
    };
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: parses
        std::map<std::string, std::string, std::less<>> extra;
        bool headless = false;
    };
    // An optional value may be the next argument or follow an equals sign. If another option comes
    // next, the value is left empty and that option is still parsed, so headless is true in the
    // third case.
    const std::vector<Case> cases = {
        {{"--autoplay"}, "", {{"autoplay", ""}}},
        {{"--autoplay", "cardump"}, "", {{"autoplay", "cardump"}}},
        {{"--autoplay", "--headless"}, "", {{"autoplay", ""}}, true},
        {{"--autoplay=village", "--lang", "zh"}, "", {{"autoplay", "village"}, {"lang", "zh"}}},
        {{"--lang", "fr"}, "option --lang: expects en or zh, got 'fr'", {}},
    };
    for (const Case& c : cases) {
        ParseResult r = parse(c.args, extra);
        // Compared in full, unlike the fragments above, so an empty expected text also proves that
        // the parse succeeded.
        EXPECT_EQ(r.error, c.error) << testing::PrintToString(c.args);
        if (c.error.empty()) {
            EXPECT_EQ(r.options.extra, c.extra);
            EXPECT_EQ(r.options.headless, c.headless);
        }
    }
    ParseResult r = parse({"--autoplay"}, extra);
    // Given without a value, the option is stored as an empty string; has() must tell that apart
    // from not given at all.
    EXPECT_TRUE(r.options.has("autoplay"));
    EXPECT_FALSE(r.options.has("lang"));

    // The lambda is called on the spot to build the joined table as an argument.
    const std::string usage = usageText("dinodrive", [&] {
        auto t = builtinOptions();
        t.insert(t.end(), extra.begin(), extra.end());
        return t;
    }());
    // Square brackets mark a value that may be left out; a bare name marks one that is required.
    for (const char* line : {"--autoplay [LEVEL]", "--lang CODE", "--size WxH", "--headless", "--help"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;

    // The extra row clashes with the built-in scene option. The argument list is empty, so the
    // table itself is checked even when no option is used.
    EXPECT_EQ(parse({}, {{"scene", V::None, "", "clash", nullptr}}).error, "option --scene is defined twice");
}
