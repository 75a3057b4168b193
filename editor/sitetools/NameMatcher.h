#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// Finds every one of a set of names inside a text in one pass over the text (the Aho-Corasick
// automaton, built as a full transition table over the byte values that occur in the names).
// A name is found wherever its bytes occur, inside longer words too: "a.gif" in "data.gif".
// ASCII capitals in the text count as their small letters, so lower-case names are found in
// text of any letter case without a lower-cased copy of it.
class NameMatcher {
public:
    explicit NameMatcher(const std::vector<QByteArray>& names);

    // Calls found(i) for each name i that occurs in text: at least once, and at most once per
    // occurrence and part of the text it is searched in.
    template <typename Found> void scan(const QByteArray& text, Found&& found) const {
        std::vector<std::uint32_t> hits;
        states_reached(text, hits);
        for (const std::uint32_t state : hits) {
            for (auto s = static_cast<std::int32_t>(state); s > 0; s = dictionary_[s]) {
                for (std::int32_t name = ends_[s]; name >= 0; name = sameName_[name]) {
                    found(static_cast<std::size_t>(name));
                }
            }
        }
    }

private:
    // The states at which names end that the text reaches, in order. Kept apart from what is
    // done with them, so that the walk over the text is a tight loop of its own.
    void states_reached(const QByteArray& text, std::vector<std::uint32_t>& hits) const;

    // Byte value to its class: 0 for the bytes no name holds.
    std::uint16_t byteClass_[256] = {};
    std::uint32_t classes_ = 1;
    // Bytes of the longest name.
    std::size_t longest_ = 0;
    // By the row of a state (its number times the classes) and a class, the row of the next
    // state. States are numbered by depth, so that the few shallow ones a text mostly stays
    // in lie together, and the states that find a name come last, from reportFrom_ on.
    std::vector<std::uint32_t> delta_;
    std::uint32_t reportFrom_ = 0;
    // By state: the first name ending there, -1 for none; further names with the same bytes.
    std::vector<std::int32_t> ends_;
    std::vector<std::int32_t> sameName_;
    // By state: the longest proper suffix state at which a name ends, 0 for none.
    std::vector<std::int32_t> dictionary_;
};
