#include "StyleWriter.h"

#include "generators/ColorText.h"
#include "markup/HtmlText.h"

#include <QStringList>

namespace {

// The element names by Element.
const QLatin1String kElementNames[] = {QLatin1String("span"), QLatin1String("strong"),
                                       QLatin1String("em"), QLatin1String("u"), QLatin1String("s")};

QLatin1String elementName(int element) {
    return kElementNames[element];
}

// A family name as a CSS string: a name read from a file may hold quotes, backslashes or line
// breaks, which must not end the string or the declaration.
QString cssFamilyString(const QString& name) {
    QString s = QStringLiteral("'");
    for (const QChar c : name) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\')) {
            s += QLatin1Char('\\');
            s += c;
        } else if (c.unicode() < ' ') {
            s += QLatin1Char(' ');
        } else {
            s += c;
        }
    }
    return s + QLatin1Char('\'');
}

// The value most characters have, counted by weight; a tie goes to preferred, then to the
// first met.
template <typename T>
std::optional<T> mostCommon(const std::vector<std::pair<T, qsizetype>>& counts,
                            const T& preferred) {
    std::optional<T> best;
    qsizetype most = 0;
    for (const auto& [value, n] : counts) {
        if (n > most || (n == most && n > 0 && value == preferred)) {
            best = value;
            most = n;
        }
    }
    return best;
}

template <typename T>
void tally(std::vector<std::pair<T, qsizetype>>& counts, const std::optional<T>& value,
           qsizetype n) {
    if (!value || n == 0) {
        return;
    }
    for (auto& [v, c] : counts) {
        if (v == *value) {
            c += n;
            return;
        }
    }
    counts.emplace_back(*value, n);
}

} // namespace

StyleWriter::StyleWriter(const QFont& base, const SelFormat& around)
    : base_(base), around_(around) {}

SelFormat StyleWriter::predominant(const FormattedRange& range, qsizetype from, qsizetype to,
                                   const QFont& base) {
    // Formats are few: a short list of values with their counts is all it takes.
    std::vector<std::pair<QString, qsizetype>> names;
    std::vector<std::pair<float, qsizetype>> sizes;
    std::vector<std::pair<qint32, qsizetype>> colors;
    for (qsizetype p = from; p < to;) {
        const std::size_t run = range.runAt(p);
        const qsizetype e = std::max(std::min(range.runEnd(run), to), p + 1);
        const qsizetype n = (e - p) - range.text(p, e).count(QLatin1Char('\n'));
        const SelFormat& f = range.format(run);
        tally(names, f.name, n);
        tally(sizes, f.size, n);
        tally(colors, f.color, n);
        p = e;
    }
    SelFormat around;
    around.name = mostCommon(names, base.family());
    around.size = mostCommon(sizes, static_cast<float>(base.pointSizeF()));
    around.color = mostCommon(colors, qint32{0});
    return around;
}

QStringList StyleWriter::textAlign(int alignment) {
    switch (alignment) {
    case SelFormat::kCenter:
        return {QStringLiteral("text-align: center")};
    case SelFormat::kRight:
        return {QStringLiteral("text-align: right")};
    default:
        return {};
    }
}

void StyleWriter::format(const SelFormat& sel) {
    const auto take = [this](auto& kept, const auto& value) {
        if (value && kept != value) {
            kept = value;
            changed_ = true;
        }
    };
    const bool before = changed_;
    changed_ = false;
    take(want_.name, sel.name);
    take(want_.size, sel.size);
    take(want_.color, sel.color);
    const bool fontChanged = changed_;
    take(want_.bold, sel.bold);
    take(want_.italic, sel.italic);
    take(want_.underline, sel.underline);
    take(want_.strike, sel.strike);
    if (fontChanged) {
        wantStyle_ = spanStyle();
    }
    changed_ = changed_ || before;
}

QString StyleWriter::spanStyle() const {
    // A property is written where it differs from the text around it and from the control's
    // own font alike.
    QStringList decls;
    if (want_.name && *want_.name != around_.name && *want_.name != base_.family()) {
        decls << QStringLiteral("font-family: ") + cssFamilyString(*want_.name);
    }
    const auto base = static_cast<float>(base_.pointSizeF());
    if (want_.size && *want_.size != around_.size && *want_.size != base) {
        decls << QStringLiteral("font-size: ") + QString::number(*want_.size) +
                     QStringLiteral("pt");
    }
    if (want_.color && *want_.color != around_.color && *want_.color != 0) {
        decls << QStringLiteral("color: ") + ColorText::bgr_rgbstring(*want_.color);
    }
    return decls.isEmpty() ? QString() : HtmlText::style(decls);
}

bool StyleWriter::wanted(const Open& open) const {
    switch (open.element) {
    case Element::Span:
        return open.style == wantStyle_;
    case Element::Strong:
        return want_.bold.value_or(false) && !base_.bold();
    case Element::Em:
        return want_.italic.value_or(false) && !base_.italic();
    case Element::U:
        return want_.underline.value_or(false) && !base_.underline();
    case Element::S:
        return want_.strike.value_or(false) && !base_.strikeOut();
    }
    return false;
}

void StyleWriter::closeDownTo(QString& out, std::size_t keep) {
    while (open_.size() > keep) {
        out += QLatin1String("</") + elementName(static_cast<int>(open_.back().element)) +
               QLatin1Char('>');
        open_.pop_back();
    }
}

void StyleWriter::reconcile(QString& out) {
    changed_ = false;
    // What stays open is the outermost elements still wanted; everything inside the first one
    // that ends is closed with it, and opened again below if still wanted.
    std::size_t keep = 0;
    while (keep < open_.size() && wanted(open_[keep])) {
        ++keep;
    }
    closeDownTo(out, keep);
    const auto isOpen = [this](Element e) {
        for (const Open& o : open_) {
            if (o.element == e) {
                return true;
            }
        }
        return false;
    };
    for (const Element e : {Element::Span, Element::Strong, Element::Em, Element::U, Element::S}) {
        Open o{e, e == Element::Span ? wantStyle_ : QString()};
        if (isOpen(e) || (e == Element::Span ? wantStyle_.isEmpty() : !wanted(o))) {
            continue;
        }
        out += QLatin1Char('<') + elementName(static_cast<int>(e)) + o.style + QLatin1Char('>');
        open_.push_back(std::move(o));
    }
}

void StyleWriter::put(QString& out, QChar c) {
    if (changed_) {
        reconcile(out);
    }
    HtmlText::append(out, c);
}

void StyleWriter::close(QString& out) {
    closeDownTo(out, 0);
    // The next character opens again what it needs.
    changed_ = true;
}
