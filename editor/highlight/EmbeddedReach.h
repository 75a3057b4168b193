#pragma once

#include <QStringView>

// How far a comment or a quoted string of a style sheet or a script reaches on one line of a
// page, where the sheet or script itself may end first (at its element's end tag, or at the
// quote that closes the attribute it stands in).
struct EmbeddedReach {
    enum class How {
        // Cut off where the sheet or script ends.
        Stopped,
        // Closed on this line.
        Closed,
        // Going on on the next line.
        GoesOn,
        // A string the line ends without closing: it ends with the line.
        EndsWithLine,
    };
    qsizetype end;
    How how;

    // A /* */ comment from `j`: just past its "*/", or where the sheet or script ends, or at the
    // line's end.
    template <typename StopsAt>
    static EmbeddedReach comment(QStringView line, qsizetype j, StopsAt stopsAt) {
        const qsizetype n = line.size();
        for (; j < n; ++j) {
            if (stopsAt(j)) {
                return {j, How::Stopped};
            }
            if (line[j] == u'*' && j + 1 < n && line[j + 1] == u'/') {
                return {j + 2, How::Closed};
            }
        }
        return {n, How::GoesOn};
    }

    // A string closed by `quote`, from `j` on: just past the closing quote, or where the sheet or
    // script ends. A backslash at the line's end escapes the break: the string goes on.
    template <typename StopsAt>
    static EmbeddedReach string(QStringView line, qsizetype j, char16_t quote, StopsAt stopsAt) {
        const qsizetype n = line.size();
        for (; j < n; ++j) {
            if (stopsAt(j)) {
                return {j, How::Stopped};
            }
            if (line[j] == u'\\') {
                if (j + 1 == n) {
                    return {n, How::GoesOn};
                }
                ++j;
            } else if (line[j] == quote) {
                return {j + 1, How::Closed};
            }
        }
        return {n, How::EndsWithLine};
    }

    // Whether what is read ends on this line, so that the code goes on after it.
    bool ended() const { return how == How::Closed || how == How::EndsWithLine; }

    // Takes what was read from `start` on: colours it through `colour(start, end)`, notes where
    // the sheet or script stopped, and goes back to code when it ended. Returns where the scan
    // goes on.
    template <typename Inside, typename Colour>
    qsizetype take(qsizetype start, qsizetype& stop, Inside& inside, Colour colour) const {
        if (how == How::Stopped) {
            stop = end;
        }
        colour(start, end);
        if (ended()) {
            inside = Inside::Code;
        }
        return end;
    }
};
