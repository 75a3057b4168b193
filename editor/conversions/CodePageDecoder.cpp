/*
 * Decodes bytes of a given code page into a QString. ofCharset finds the code page number for a
 * font's character set by table lookup and needs no object. decode copies pure ASCII straight
 * across and sends other bytes through an ICU converter, which converter() finds in m_converters
 * or opens. A converter carries state between calls, so decode resets it first.
 */
#include "CodePageDecoder.h"

#include <string>
#include <unicode/ucnv.h>

namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

// Font character sets and the code pages their text is written in.
constexpr CharsetCodePage kCharsets[] = {
    {2, CodePageDecoder::kWestern}, // symbol fonts: their bytes are kept as Western text
    {77, 10000},
    {78, 10001},
    {79, 10003},
    {80, 10008},
    {81, 10002},
    {83, 10005},
    {84, 10004},
    {85, 10006},
    {86, 10081},
    {87, 10021},
    {88, 10029},
    {89, 10007},
    {128, 932},
    {129, 949},
    {130, 1361},
    {134, 936},
    {136, 950},
    {161, 1253},
    {162, 1254},
    {163, 1258},
    {177, 1255},
    {178, 1256},
    {179, 1256},
    {180, 1256},
    {181, 1255},
    {186, 1257},
    {204, 1251},
    {222, 874},
    {238, 1250},
    {254, 437},
    {255, 850},
};

bool isAscii(std::string_view bytes) {
    const char* const end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); p < end; ++p) {
        // Plain char may be signed, in which case 0xE9 would be negative and pass for ASCII
        // without the cast.
        if (static_cast<unsigned char>(*p) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

// Charset 204 gives 1251, for example, while 0 has no entry and gives back ansiCodePage.
int CodePageDecoder::ofCharset(int charset, int ansiCodePage) {
    for (const CharsetCodePage& entry : kCharsets) {
        if (entry.charset == charset) {
            return entry.codePage;
        }
    }
    return ansiCodePage;
}

void CodePageDecoder::Close::operator()(UConverter* converter) const {
    ucnv_close(converter);
}

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

UConverter* CodePageDecoder::converter(int codePage) {
    const auto found = m_converters.find(codePage);
    if (found != m_converters.end()) {
        return found->second.get();
    }
    UErrorCode error = U_ZERO_ERROR;
    Converter opened(ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &error));
    if (U_FAILURE(error)) {
        opened.reset();
    }
    // A failed open is stored as null too, so that ICU is asked once per code page and later calls
    // get the null at once.
    return m_converters.emplace(codePage, std::move(opened)).first->second.get();
}

QString CodePageDecoder::decode(int codePage, std::string_view bytes) {
    // Every code page rich text uses agrees with ASCII, which most text is.
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    UConverter* c = converter(codePage);
    if (c == nullptr) {
        c = converter(kWestern);
    }
    if (c == nullptr) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    ucnv_resetToUnicode(c);
    QString text(static_cast<qsizetype>(bytes.size()) + 8, Qt::Uninitialized);
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    qsizetype written = 0;
    // Only a full buffer leads to another round: source and the converter keep their place, and
    // output goes on behind what is written. Ten bytes start with room for 18 units, then 36.
    // Resizing may move the buffer, so the pointers are taken afresh.
    for (;;) {
        UChar* const start = reinterpret_cast<UChar*>(text.data());
        UChar* target = start + written;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(c, &target, start + text.size(), &source, sourceEnd, nullptr, true, &error);
        written = target - start;
        if (error != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        text.resize(text.size() * 2);
    }
    text.resize(written);
    return text;
}
