// The browser build's floating-point to_chars and from_chars (a header of
// its own on top of printf and strtod), checked here against the desktop's
// standard library, which has the real ones.
#include "platform/core/compat/charconv"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace {

// Turns numbers into text with the compat writer and with the standard one and expects equal
// strings, then runs the compat reader over a table of hand-written results. Both helpers are
// templates so that a float stays a float: 0.1f widened to double would print as
// 0.10000000149011612. The limits 9 and 17 are the significant digits that always suffice to read
// a float or a double back exactly.
template <class F>
std::string Compat(F value) {
    char text[64];
    const auto [end, ec] = std::salon_compat::ShortestChars(text, text + sizeof text, value,
                                                            std::is_same_v<F, float> ? 9 : 17);
    // The characters have no terminating zero, so the end pointer bounds the string.
    return ec == std::errc() ? std::string(text, end) : "error";
}

template <class F>
std::string Library(F value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "error";
}

TEST(CompatCharconvTest, WritesTheShortestTextThatReadsBackAsTheLibraryDoes) {
    // The values cover both notations: the library takes the shorter one and prefers fixed on a
    // tie, so 0.000123 stays as it is while 1e16 becomes 1e+16.
    for (const double v :
         {0.0, -0.0, 0.1, 2.0, 2.5, 100.0, 1234567.0, 1e16, 1e-7, 0.000123, 1.0 / 3.0,
          123456789012345678.0, 1e300, -4.94e-324, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(Compat(v), Library(v)) << v;
    }
    for (const float v : {0.1f, 1.5f, 100.0f, 16777216.0f, 3.4e38f, 1e-6f, 0.3f}) {
        EXPECT_EQ(Compat(v), Library(v)) << v;
    }
}

TEST(CompatCharconvTest, ReadsAsFromCharsDoesAndStopsWhereItDoes) {
    struct Case {
        std::string_view text;
        std::errc error;
        // Characters consumed, counted from the start. An exponent without digits is not part of
        // the number, so "1e" uses 1, and "0x10" stops after the zero. Out of range still consumes
        // the whole number, 5 for "1e400".
        std::size_t used;
        double value;
    };
    const Case cases[] = {
        {"12.5 0", std::errc(), 4, 12.5},
        {"-3", std::errc(), 2, -3.0},
        {".5", std::errc(), 2, 0.5},
        {"1e", std::errc(), 1, 1.0},
        {"0x10", std::errc(), 1, 0.0},
        {"1e400", std::errc::result_out_of_range, 5, 7.0},
        {" 1", std::errc::invalid_argument, 0, 7.0},
        {"+1", std::errc::invalid_argument, 0, 7.0},
        {"-", std::errc::invalid_argument, 0, 7.0},
        {"", std::errc::invalid_argument, 0, 7.0},
        {"abc", std::errc::invalid_argument, 0, 7.0},
    };
    for (const Case& c : cases) {
        double value = 7.0;  // left alone on an error
        const char* first = c.text.data();
        const auto [ptr, ec] = std::salon_compat::ParseChars(first, first + c.text.size(), value);
        EXPECT_EQ(ec, c.error) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(ptr - first), c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float small = 7.0f;
    // Fits a double but not a float, whose largest value is about 3.4e38, so the range must be
    // judged by the target type.
    const std::string_view huge = "1e39";
    EXPECT_EQ(std::salon_compat::ParseChars(huge.data(), huge.data() + huge.size(), small).ec,
              std::errc::result_out_of_range);
    EXPECT_EQ(small, 7.0f);
}

}  // namespace
