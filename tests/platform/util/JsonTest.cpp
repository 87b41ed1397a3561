/*
 * Checks the JSON layer from text to typed values and back. One part covers writing, where floats
 * must survive a round trip bit for bit and the layout must match nlohmann's. Another covers
 * parsing, with nlohmann's own reader as the reference for good text, and expected positions or
 * salvaged values for damaged text. The last part reads typed values out of one shared object and
 * checks that errors name the key at fault. Errors are raised as JsonError except in the forms
 * that return an empty result or whatever could still be read.
 */
#include "platform/util/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(UtilJsonTest, FloatsAreWrittenShortestAndReadBackIdentically) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"},
        {FLT_MAX, "3.4028235e+38"},
        {-0.0f, "-0.0"},
        {1.0f, "1.0"},
        {16777217.0f, "16777216.0"},  // rounds to 2^24 as a float
        {16777215.0f, "16777215.0"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.789f, "123456.79"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-2.5f, "-2.5"},
        {1.3053e-41f, "1.3053e-41"},                 // nlohmann alone writes 1.3053000000000001e-41
        {0x1.5c87fap-84f, "7.038530999999999e-26"},  // 7.038531e-26 reads back as the next float
    };
    for (const auto& [value, text] : cases) {
        const std::string written = DumpJson(JsonFloat(value));
        EXPECT_EQ(written, text);
        const float back = ReadFloat(ParseJson(written));
        // Compares the bits because == would take -0.0 for 0.0 and so miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
    }
}

TEST(UtilJsonTest, ReadFloatGuardsTypeAndRange) {
    EXPECT_EQ(ReadFloat(ParseJson("5")), 5.0f);
    EXPECT_EQ(ReadFloat(ParseJson("-7")), -7.0f);
    // The first test shows that FLT_MAX is written with these digits, so a guard that compared the
    // double with FLT_MAX would refuse the writer's own output. The range has to be judged after
    // rounding to float.
    EXPECT_EQ(ReadFloat(ParseJson("3.4028235e38")), FLT_MAX);  // just above FLT_MAX as a double, rounds to it
    EXPECT_EQ(ReadFloat(ParseJson("-3.4028235e38")), -FLT_MAX);
    EXPECT_THROW(ReadFloat(ParseJson("3.5e38")), JsonError);
    EXPECT_THROW(ReadFloat(ParseJson("-1e300")), JsonError);
    // Neither a string that looks like a number nor a null is converted.
    EXPECT_THROW(ReadFloat(ParseJson("\"1.5\"")), JsonError);
    EXPECT_THROW(ReadFloat(Json()), JsonError);
    EXPECT_THROW(JsonFloat(std::numeric_limits<float>::quiet_NaN()), JsonError);
    EXPECT_THROW(JsonFloat(-std::numeric_limits<float>::infinity()), JsonError);
}

TEST(UtilJsonTest, MalformedTextThrowsWithThePosition) {
    // Each text is paired with a fragment that its message must contain. Columns count from 1, and
    // text that ends too early is reported one past its last character: "{" fails at column 2 and
    // "tru" at column 4. The strings with a NUL are built with an explicit length, as they would
    // otherwise end at it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "column 1"},
        {"{", "column 2"},
        {"[1,]", "column 4"},
        {"{\"a\":}", "column 6"},
        {"tru", "column 4"},
        {"{} x", "column 4"},
        {"{'a':1}", "column 2"},
        {"[1 2]", "column 4"},
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7"},
        {"\"unterminated", "missing closing quote"},
        {"/* comment */ {}", "column 1"},
        {"[1e999]", "1e999"},
        {std::string("{}\0{", 3), "column 3: a NUL byte is not JSON"},
        {std::string("[\"a\0\"]", 6), "column 4: a NUL byte is not JSON"},
        {std::string("{,}\0", 4), "column 2"},  // the first fault, before the NUL
        {std::string(MaxJsonDepth + 1, '[') + std::string(MaxJsonDepth + 1, ']'), "nesting deeper"},
    };
    for (const auto& [text, fragment] : cases) {
        // ADD_FAILURE records the failure without throwing, so the loop goes on to the other
        // cases.
        try {
            ParseJson(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
        // The form that does not throw must give the same position through its error string, and
        // must also work without one.
        std::string error;
        EXPECT_FALSE(TryParseJson(text, &error).has_value()) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
        EXPECT_FALSE(TryParseJson(text).has_value()) << text;
    }
    // The limit itself is still allowed; the last case above is one level deeper and fails.
    const std::string deepest = std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']');
    EXPECT_TRUE(TryParseJson(deepest).has_value());
}

TEST(UtilJsonTest, DumpKeepsKeyOrderAndTheLayoutOfNlohmann) {
    const Json value = ParseJson(R"({"z":1,"a":[true,null,{}],"m":{"\u00e9":"x\n","e":[]},"f":-0.5,"g":1e300})");
    EXPECT_EQ(DumpJson(value), R"({"z":1,"a":[true,null,{}],"m":{"é":"x\n","e":[]},"f":-0.5,"g":1e+300})");
    // The indent -1 gives the compact form on a single line, and 0 still breaks lines.
    for (int indent : {-1, 0, 2, 4}) EXPECT_EQ(DumpJson(value, indent), value.dump(indent)) << indent;
    EXPECT_EQ(DumpJson(ParseJson(R"({"k":[1]})"), 2), "{\n  \"k\": [\n    1\n  ]\n}");
    EXPECT_EQ(DumpJson(Json(2.0)), "2.0");
    // A byte that is not valid UTF-8 becomes U+FFFD, the bytes EF BF BD. This is not compared with
    // nlohmann's dump, which throws on such a byte by default. The literal is split because \xFF
    // would otherwise take in the b as another hex digit.
    EXPECT_EQ(DumpJson(Json("a\xFF"
                            "b")),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

// The same tree as nlohmann's own reader, repeated keys included, in objects below and above the
// size where keys are found through an index.
TEST(UtilJsonTest, ParsingBuildsTheTreeNlohmannBuilds) {
    std::string large = "{";
    // Forty entries share 25 keys, so k0 to k14 come twice: k4 first gets 4 and then 29. Entry 30
    // puts an object with a repeated key of its own under k5.
    for (int i = 0; i < 40; ++i)
        large += "\"k" + std::to_string(i % 25) + "\":" + (i == 30 ? "{\"n\":[1,{\"a\":1,\"a\":2}]}" : std::to_string(i)) + ",";
    // k3 comes a third time and changes from a number to an array. With "last" the object has 25 +
    // 1 = 26 keys.
    large += "\"k3\":[],\"last\":null}";
    const std::vector<std::string> texts = {
        R"({"a":1,"b":2,"a":3})",
        R"([{"x":{"y":[1,2,{"x":"z"}]},"x":false},[],{}])",
        R"("text")",
        "-0.25",
        "[1e300, 18446744073709551615, -9]",
        large,
        "[" + large + "," + large + "]",
    };
    for (const std::string& text : texts) {
        const Json expected = Json::parse(text);
        const Json parsed = ParseJson(text);
        EXPECT_EQ(parsed, expected) << text;
        EXPECT_EQ(DumpJson(parsed), DumpJson(expected)) << "the same key order for " << text;
    }
    EXPECT_EQ(ParseJson(large).size(), 26u);
    EXPECT_EQ(ParseJson(large).at("k4"), Json(29)) << "a repeated key takes its last value";
}

TEST(UtilJsonTest, ADamagedTextReadsUpToItsFirstFaultWithoutTheValueItCuts) {
    // A value counts only once it is complete: in the second case the whole of b goes, not just
    // its open array, while in the fourth b is kept because 2 had ended before the fault. When a
    // repeated key is cut, its earlier value goes as well, so only b is left of the sixth. With
    // nothing readable the result is null.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a":1} trailing {)", R"({"a":1})"},
        {R"({"a":1,"b":{"c":[1,2)", R"({"a":1})"},
        {R"({"a":1,"b":)", R"({"a":1})"},
        {R"({"a":1,"b":2 "c":3})", R"({"a":1,"b":2})"},
        {"{\"a\":1,\"b\":\"x\x01y\",\"c\":3}", R"({"a":1})"},
        {R"({"a":{"v":1},"b":2,"a":{"v":)", R"({"b":2})"},
        {"[1,2,[3", "[1,2]"},
        {"[1,2] x", "[1,2]"},
        {"x", "null"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(DumpJson(ReadJsonUpToFault(text)), expected) << text;
}

class UtilJsonReaderTest : public ::testing::Test {
protected:
    // 3000000000 and its negative lie outside a 32-bit int, which ends at 2147483647, and 1e300
    // lies outside a float. The later tests use them to reach the range checks.
    const Json asset = ParseJson(R"({
        "name": "cat", "count": 3, "speed": 1.5, "whole": 2, "on": true,
        "big": 3000000000, "negative": -3000000000, "huge": 1e300,
        "nested": {"a": 1}, "nothing": null
    })");
};

TEST_F(UtilJsonReaderTest, RequireReadsEachType) {
    EXPECT_EQ(Require<std::string>(asset, "name"), "cat");
    EXPECT_EQ(Require<int>(asset, "count"), 3);
    EXPECT_EQ(Require<float>(asset, "speed"), 1.5f);
    // A whole number is accepted as a float, but the next test shows that 1.5 is not accepted as
    // an int.
    EXPECT_EQ(Require<float>(asset, "whole"), 2.0f);
    EXPECT_EQ(Require<double>(asset, "big"), 3e9);
    EXPECT_TRUE(Require<bool>(asset, "on"));
    EXPECT_EQ(Require<Json>(asset, "nested"), ParseJson(R"({"a":1})"));
}

TEST_F(UtilJsonReaderTest, RequireNamesTheMissingOrMistypedKey) {
    // The calls are wrapped in functions so that reads of different types fit one table and throw
    // only inside the loop. A value of the right kind but out of range gets the same "is not"
    // message as one of the wrong type, and a source that is no object is reported by its own
    // kind.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { Require<int>(asset, "absent"); }, "missing key 'absent'"},
        {[&] { Require<int>(asset, "name"); }, "key 'name' is not an int"},
        {[&] { Require<int>(asset, "speed"); }, "key 'speed' is not an int"},
        {[&] { Require<int>(asset, "big"); }, "key 'big' is not an int"},
        {[&] { Require<int>(asset, "negative"); }, "key 'negative' is not an int"},
        {[&] { Require<float>(asset, "huge"); }, "key 'huge' is not a float"},
        {[&] { Require<float>(asset, "on"); }, "key 'on' is not a float"},
        {[&] { Require<double>(asset, "name"); }, "key 'name' is not a double"},
        {[&] { Require<std::string>(asset, "count"); }, "key 'count' is not a string"},
        {[&] { Require<bool>(asset, "nothing"); }, "key 'nothing' is not a bool"},
        {[&] { Require<int>(Json::array({1}), "count"); }, "cannot read key 'count': expected an object, got array"},
    };
    for (const auto& [read, message] : cases) {
        try {
            read();
            ADD_FAILURE() << "no error, expected: " << message;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST_F(UtilJsonReaderTest, ValueOrFallsBackOnlyWhenTheKeyIsAbsent) {
    EXPECT_EQ(ValueOr(asset, "count", 9), 3);
    EXPECT_EQ(ValueOr(asset, "absent", 9), 9);
    // The type is given explicitly because the fallback "dog" alone would be taken as a character
    // pointer and not as a string.
    EXPECT_EQ(ValueOr<std::string>(asset, "absent", "dog"), "dog");
    EXPECT_EQ(ValueOr(asset, "speed", 0.5f), 1.5f);
    // The fallback never hides bad data: a value of the wrong type, a null that is present and a
    // source that is no object all throw, as they do with Require.
    EXPECT_THROW(ValueOr(asset, "name", 9), JsonError);
    EXPECT_THROW(ValueOr(asset, "nothing", 0.5f), JsonError);
    EXPECT_THROW(ValueOr(Json(5), "count", 9), JsonError);
}

}  // namespace
}  // namespace platform
