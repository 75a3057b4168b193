#pragma once

#include <QByteArray>

// A page's or style sheet's bytes as UTF-8 text, as the editor would open the file: UTF-8
// when the bytes are valid UTF-8, else Windows-1252; without a byte-order mark, which the
// editor keeps apart from the text, so that columns count from after it.
namespace PageText {
QByteArray utf8(const QByteArray& bytes);
} // namespace PageText
