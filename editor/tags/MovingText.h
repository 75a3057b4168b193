#pragma once

#include <QString>

// Moving text in today's HTML: no element moves by itself any more, so the text goes into an
// element of class "marquee" and a CSS animation in the page's <style> moves it to and fro
// between the element's edges, as the classic marquee did. Readers who asked their system for
// less motion get the text standing still.
class MovingText {
public:
    // The element, with the selection or caret at the text that moves.
    static const QString kTemplate;

    // Where the animation's rules go into a page, and the text that puts them there.
    struct Edit {
        // -1 when nothing is to be inserted: the page has the rules already, or has no head
        // to hold them.
        int position = -1;
        QString text;
    };
    // Into the last <style> of the page's head, or a new <style> at the end of the head.
    static Edit styleEdit(const QString& page);
};
