/*
 * Hands engine::Printable raw byte strings and compares the text it returns: control bytes, broken
 * UTF-8 and bidirectional controls come back as visible escapes, while ordinary text, accents
 * included, stays as it is. A table covers the escaping, then three calls check the length limit.
 */
#include "platform/core/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableTest, ControlCharactersNulAndBrokenUtf8AreEscapedAndLongQuotesCut) {
    using namespace std::string_literals;
    // The fields are std::string so that the "s" literal keeps its NUL; a plain char pointer would
    // end that input at "frames 1".
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"https://a.example.com/x?y=1", "https://a.example.com/x?y=1"},
        {"frames 1\0garbage"s, "frames 1\\x00garbage"},
        {"\x1b[2Jred\r\n\t\x7f", "\\x1b[2Jred\\x0d\\x0a\\x09\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\xc3\xa9t\xc3\xa9 \xe2\x9c\xa8", "\xc3\xa9t\xc3\xa9 \xe2\x9c\xa8"},  // UTF-8 stays
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                               // a C1 control
        {"\xff\xc3(\xe2\x82", "\\xff\\xc3(\\xe2\\x82"},  // not UTF-8, or cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                      // overlong
        // The bidirectional controls, and their neighbours that stay.
        {"photo\xe2\x80\xaegnp.exe", "photo\\u202egnp.exe"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "\\u202a\\u202b\\u202c\\u202d"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u2066\\u2067\\u2068\\u2069"},
        {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Printable(c.in), c.out) << c.in;
    }
    // Without a limit argument 200 bytes are kept, so 250 - 200 = 50 are reported.
    EXPECT_EQ(engine::Printable(std::string(250, 'a')),
              std::string(200, 'a') + "... (50 more bytes)");
    // A cut never splits a character.
    EXPECT_EQ(engine::Printable("ab\xc3\xa9", 3), "ab... (2 more bytes)");
    // Text exactly as long as the limit gets no cut mark.
    EXPECT_EQ(engine::Printable("abc", 3), "abc");
}

}  // namespace
