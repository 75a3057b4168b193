/*
 * Checks that FileCodec tells the encoding of raw bytes, turns them into text and turns that text
 * back into the same bytes. One round-trip test runs over a table of byte strings, and two further
 * tests pin the Windows-1252 table: what some high bytes mean and which characters it refuses.
 */
#include "services/files/FileCodec.h"

#include <gtest/gtest.h>

namespace {

struct CodecCase {
    const char* name;
    QByteArray bytes;
    Encoding encoding;
};

class FileCodecRoundTrip : public testing::TestWithParam<CodecCase> {};

TEST_P(FileCodecRoundTrip, DecodesAndEncodesToTheSameBytes) {
    const CodecCase& c = GetParam();
    const DecodedText decoded = FileCodec::decode(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    // Told without decoding, the same.
    EXPECT_EQ(FileCodec::encodingOf(c.bytes), c.encoding);
    const auto encoded = FileCodec::encode(decoded.text, decoded.encoding);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, c.bytes);
}

// Bytes that are not valid UTF-8 count as Windows-1252, even behind a byte order mark. ED A0 80
// would be the surrogate U+D800 and C0 AF an overlong slash, both forbidden in UTF-8. "Nul" passes
// its length because the constructor would otherwise stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, FileCodecRoundTrip,
    testing::Values(
        CodecCase{"Ascii", QByteArray("<p>plain</p>\r\n"), Encoding::Utf8},
        CodecCase{"Utf8", QByteArray("caf\xC3\xA9 \xE2\x80\xA8 \xC2\xA0"), Encoding::Utf8},
        CodecCase{"Utf8Bom", QByteArray("\xEF\xBB\xBF<b>\xC3\xA9</b>"), Encoding::Utf8WithBom},
        CodecCase{"Nul", QByteArray("a\0b", 3), Encoding::Utf8},
        CodecCase{"Windows1252", QByteArray("caf\xE9 \x80 \x93quoted\x94"), Encoding::Windows1252},
        CodecCase{"UnassignedBytes", QByteArray("\x81\x8D\x8F\x90\x9D"), Encoding::Windows1252},
        CodecCase{"BomThenInvalid", QByteArray("\xEF\xBB\xBF\xFF"), Encoding::Windows1252},
        CodecCase{"EncodedSurrogate", QByteArray("\xED\xA0\x80"), Encoding::Windows1252},
        CodecCase{"Overlong", QByteArray("\xC0\xAF"), Encoding::Windows1252}),
    [](const testing::TestParamInfo<CodecCase>& row) { return std::string(row.param.name); });

TEST(FileCodec, Windows1252MapsItsPrintableHighCharacters) {
    EXPECT_EQ(FileCodec::decode(QByteArray("\x80\x99\xE9")).text, QString::fromUtf8("€™é"));
}

// Encoding gives no value rather than a text with substitutes.
TEST(FileCodec, Windows1252CannotHoldCharactersOutsideItsTable) {
    EXPECT_FALSE(FileCodec::encode(QString::fromUtf8("日本"), Encoding::Windows1252));
    EXPECT_TRUE(FileCodec::encode(QString::fromUtf8("€é"), Encoding::Windows1252));
}

} // namespace
