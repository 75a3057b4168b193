#include "LineItems.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QtGui/private/qtextdocument_p.h>
#include <algorithm>

namespace {

// How long the text layout lets an item grow before it starts another.
constexpr int kItemLength = 4096;

// Calls `each` with every character of the text and whether it has a script of its own.
template <typename F> void forEachCharacter(QStringView text, F each) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!each(c)) {
            return;
        }
    }
}

bool hasScript(char32_t c) {
    return QChar::script(c) > QChar::Script_Common;
}

// Whether a character keeps a left-to-right line without a right-to-left character at level 0:
// neither right to left, nor an Arabic number, nor an embedding, override or isolate.
bool leftToRight(char32_t c) {
    switch (QChar::direction(c)) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
    case QChar::DirNSM:
        return true;
    default:
        return false;
    }
}

// Whether the text from..to of the block has one character format: an item never spans two.
bool oneFormat(const QTextBlock& block, int from, int to) {
    const QTextDocumentPrivate* doc = QTextDocumentPrivate::get(block);
    if (!doc) {
        return false;
    }
    const int start = block.position() + std::max(0, from - 1);
    const int end = block.position() + std::min(to + 1, block.length() - 1);
    auto it = doc->find(start);
    if (it.atEnd()) {
        return false;
    }
    const int format = it.value()->format;
    for (; !it.atEnd() && it.position() < end; ++it) {
        if (it.value()->format != format) {
            return false;
        }
    }
    return true;
}

} // namespace

void LineItems::keep(const QTextLayout& layout) {
    const QTextEngine::LayoutData* data = layout.engine()->layoutData;
    layout_ = nullptr;
    if (!data || data->items.isEmpty()) {
        return;
    }
    layout_ = &layout;
    text_ = data->string;
    bidi_ = data->hasBidi;
    scriptless_ = true;
    items_.clear();
    items_.reserve(static_cast<std::size_t>(data->items.size()));
    for (const QScriptItem& item : std::as_const(data->items)) {
        items_.push_back({item.position, item.analysis});
        scriptless_ = scriptless_ && item.analysis.script <= QChar::Script_Common;
    }
}

bool LineItems::typedFits(QStringView typed, const QScriptAnalysis& item, bool spacesShown,
                          int& script) const {
    bool fits = true;
    forEachCharacter(typed, [&](char32_t c) {
        const int own = QChar::script(c);
        fits = leftToRight(c) && c != u'\t' && c != QChar::ObjectReplacementCharacter &&
               c != QChar::LineSeparator && c != QChar::ParagraphSeparator &&
               !(spacesShown && (c == u' ' || c == QChar::Nbsp));
        if (fits && own > QChar::Script_Common && own != item.script) {
            // In a line of no script at all, the first character with one gives it to the
            // whole line.
            fits = scriptless_ && (script < 0 || script == own);
            script = own;
        }
        return fits;
    });
    return fits;
}

bool LineItems::carry(const QTextLayout& layout, int at, int removed, int added) const {
    const QTextEngine* engine = layout.engine();
    QTextEngine::LayoutData* data = engine->layoutData;
    if (&layout != layout_ || !data || !data->items.isEmpty() || bidi_ || engine->isRightToLeft() ||
        engine->preeditAreaPosition() >= 0 || !layout.formats().isEmpty()) {
        return false;
    }
    const QString& text = data->string;
    const auto oldLength = static_cast<int>(text_.size());
    if (oldLength != text.size() - added + removed || at < 0 || at + removed > oldLength ||
        text.isEmpty() || !oneFormat(engine->block, at, at + added)) {
        return false;
    }
    const auto end = [&](std::size_t i) {
        return i + 1 < items_.size() ? items_[i + 1].position : oldLength;
    };
    // The item the edit lies in: the one holding the first character removed, or the one the
    // characters typed follow.
    const int holder = removed > 0 ? at : std::max(0, at - 1);
    const auto k = static_cast<std::size_t>(
        std::upper_bound(items_.cbegin(), items_.cend(), holder,
                         [](int pos, const Item& item) { return pos < item.position; }) -
        items_.cbegin() - 1);
    const QScriptAnalysis item = items_[k].analysis;
    if (at + removed > end(k) || item.flags != QScriptAnalysis::None || item.bidiLevel != 0 ||
        (removed > 0 && added > 0 && at == items_[k].position && k > 0)) {
        return false;
    }
    int script = -1;
    const QStringView typed = QStringView(text).sliced(at, added);
    if (!typedFits(typed, item, engine->option.flags() & QTextOption::ShowTabsAndSpaces, script)) {
        return false;
    }
    // Characters of no script after a removed one of the item's script took theirs from it:
    // they keep it from one typed, or from the character before the edit, when that has the
    // item's script and is not among the first characters of no script, which take theirs from
    // the first with one (which may be the one removed).
    bool removesScript = false;
    forEachCharacter(QStringView(text_).sliced(at, removed), [&](char32_t c) {
        removesScript = hasScript(c);
        return !removesScript;
    });
    if (removesScript) {
        bool kept = false;
        forEachCharacter(typed, [&](char32_t c) {
            kept = QChar::script(c) == item.script;
            return !kept;
        });
        const std::size_t before = at > items_[k].position ? k : k - 1;
        if (!kept && at > 0 && items_[before].analysis.script == item.script) {
            const int from = std::max(0, at - kItemLength);
            forEachCharacter(QStringView(text).sliced(from, at - from), [&](char32_t c) {
                kept = hasScript(c);
                return !kept;
            });
        }
        if (!kept) {
            return false;
        }
    }
    const int delta = added - removed;
    QScriptItemArray& items = data->items;
    items.reserve(static_cast<qsizetype>(items_.size()) + 2);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QScriptAnalysis analysis = items_[i].analysis;
        if (script >= 0) {
            analysis.script = static_cast<unsigned short>(script);
        }
        if (i != k) {
            items.append(QScriptItem(items_[i].position + (i > k ? delta : 0), analysis));
            continue;
        }
        // The edited item, split again where it grew too long (never inside a character).
        int start = items_[k].position;
        const int stop = end(k) + delta;
        while (start < stop) {
            items.append(QScriptItem(start, analysis));
            int next = stop - start > 2 * kItemLength ? start + kItemLength : stop;
            if (next < stop && text[next].isLowSurrogate()) {
                ++next;
            }
            start = next;
        }
    }
    return true;
}
