#pragma once

#include "engine/LineAttributes.h"

#include <vector>

// The attributes of every character of the text, worked out afresh over the whole text: what
// the attributes carried over an edit must equal.
inline std::vector<QCharAttributes> wholeAttributes(QStringView text) {
    QUnicodeTools::ScriptItemArray scripts;
    QUnicodeTools::initScripts(text, &scripts);
    std::vector<QCharAttributes> out(static_cast<std::size_t>(text.size() + 1));
    QUnicodeTools::initCharAttributes(text, scripts.data(), scripts.size(), out.data(),
                                      LineAttributes::kOptions);
    return out;
}
