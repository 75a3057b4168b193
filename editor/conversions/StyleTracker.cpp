/*
 * Writes inline HTML tags by comparing each character's formatting with a record of what was last
 * written. A caller resets first, then steps through the characters and at last closes, all
 * through style_tags with one string that the tags are appended to. Bold, italic, underline and
 * strike are switched one by one, while size, face and colour share a single Font tag that is
 * replaced when one of them changes. A property without a value is mixed and leaves the record as
 * it is.
 */
#include "StyleTracker.h"

#include "generators/ColorText.h"

#include <cmath>

namespace {

// Alignments other than right and center are named "Left". Opening and closing tags both take
// their name from here, so they match.
QLatin1String word(qint16 alignment) {
    switch (alignment) {
    case SelFormat::kRight:
        return QLatin1String("Right");
    case SelFormat::kCenter:
        return QLatin1String("Center");
    default:
        return QLatin1String("Left");
    }
}

// Updates the record along with the tag, so an unchanged value writes nothing the next time.
void toggle(QString& s, const std::optional<bool>& sel, bool& state, QLatin1String on,
            QLatin1String off) {
    if (sel && *sel != state) {
        state = *sel;
        s += state ? on : off;
    }
}

} // namespace

void StyleTracker::style_tags(QString& s, const SelFormat& sel, qint16 mode) {
    switch (mode) {
    // The base font's properties count as already in force, so a character in the base font needs
    // no tag for them. Alignment and colour start at -1, so the first known value of either is
    // written.
    case kReset:
        state_.alignment = -1;
        state_.size = static_cast<float>(base_.pointSizeF());
        state_.bold = base_.bold();
        state_.italic = base_.italic();
        state_.underline = base_.underline();
        state_.strike = base_.strikeOut();
        state_.color = -1;
        state_.font_open = false;
        state_.name = base_.family();
        s.clear();
        break;
    case kStep:
        step(s, sel);
        break;
    case kClose:
        close(s);
        break;
    default:
        break;
    }
}

void StyleTracker::step(QString& s, const SelFormat& sel) {
    toggle(s, sel.bold, state_.bold, QLatin1String("<B>"), QLatin1String("</B>"));
    toggle(s, sel.italic, state_.italic, QLatin1String("<I>"), QLatin1String("</I>"));
    toggle(s, sel.underline, state_.underline, QLatin1String("<U>"), QLatin1String("</U>"));
    toggle(s, sel.strike, state_.strike, QLatin1String("<S>"), QLatin1String("</S>"));
    // The old alignment is closed before the new one opens: going from left to center writes
    // "</Left><Center>".
    if (sel.alignment && *sel.alignment != state_.alignment) {
        if (state_.alignment != -1) {
            s += QLatin1String("</") + word(state_.alignment) + QLatin1Char('>');
        }
        state_.alignment = static_cast<qint16>(*sel.alignment);
        s += QLatin1Char('<') + word(state_.alignment) + QLatin1Char('>');
    }
    // A mixed property neither changes the font nor gives an attribute.
    state_.font_changed = false;
    const auto note = [this](const auto& value, auto& kept) {
        if (value && *value != kept) {
            kept = *value;
            state_.font_changed = true;
        }
    };
    note(sel.size, state_.size);
    note(sel.name, state_.name);
    note(sel.color, state_.color);
    if (!state_.font_changed) {
        return;
    }
    // The attributes describe the character, and so the font run it opens.
    QString t;
    // Every known attribute is written, not only the changed one, because the new Font tag
    // replaces the old one and must carry the whole description.
    if (sel.size) {
        // The difference in points as a relative HTML size, a half going to the even neighbour.
        const auto diff =
            static_cast<long>(std::nearbyint(*sel.size - static_cast<float>(base_.pointSizeF())));
        if (diff != 0) {
            t += QLatin1String(" Size=") + QLatin1Char(diff < 0 ? '-' : '+') +
                 QString::number(std::labs(diff));
        }
    }
    if (sel.name) {
        t += QLatin1String(" face=\"") + *sel.name + QLatin1Char('"');
    }
    if (sel.color) {
        t += QLatin1String(" Color=") + ColorText::bgr_rgbstring(*sel.color);
    }
    // Closing the earlier tag here keeps at most one Font tag open, which is why close writes a
    // single end tag for it.
    if (state_.font_open) {
        s += QLatin1String("</Font>");
    }
    s += QLatin1String("<Font") + t + QLatin1Char('>');
    state_.font_open = true;
}

// The record is left unchanged, so a step after this would still take the closed tags as open; a
// reset must come first.
void StyleTracker::close(QString& s) const {
    if (state_.bold) {
        s += QLatin1String("</B>");
    }
    if (state_.italic) {
        s += QLatin1String("</I>");
    }
    if (state_.underline) {
        s += QLatin1String("</U>");
    }
    if (state_.strike) {
        s += QLatin1String("</S>");
    }
    if (state_.font_open) {
        s += QLatin1String("</Font>");
    }
    if (state_.alignment != -1) {
        s += QLatin1String("</") + word(state_.alignment) + QLatin1Char('>');
    }
}
