#pragma once

#include <QString>
#include <ostream>

// The pages the tests make in today's markup, kept in the repository (tests/editor/fixtures/html5)
// so that a reader can open them and the checker of current HTML runs over them (ctest's
// html5_pages_valid). A test compares what the program wrote with the kept copy; run with
// TAGSMITH_WRITE_PAGES=1 to keep what it writes now instead, and look at the difference before
// committing it.
class KeptPages {
public:
    // "" when page is the kept page of that name, else what differs.
    static QString compare(const QString& name, const QString& page);
    // A small valid page around markup that belongs in a body, for what a palette or converter
    // writes into a page rather than as one.
    static QString wrap(const QString& title, const QString& body);
};

// A failed comparison shows the difference as text rather than as the string's characters.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
