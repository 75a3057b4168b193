/*
 * Lets the user pick a colour and puts its text into the current document, either in a new Font
 * tag or over the colour text at the caret, which select_color() finds and selects.
 */
#include "documents/Child.h"
#include "generators/ColorText.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"

qint32 Main::get_color(qint32 oc) {
    const std::optional<QColor> chosen = ui_.chooseColor();
    return chosen ? ColorText::bgr(*chosen) : oc;
}

bool Main::select_color() {
    Child* doc = current_child();
    if (files_open <= 0 || !doc) {
        return false;
    }
    RichTextBox* rtb = doc->RTB1;
    const int s = rtb->selStart();
    // The run is measured forwards, then backwards. With "#FF00AA" starting at 10 and the caret at
    // 13, e is 17 and a is 10, which makes 7.
    rtb->span(ColorText::kColorChars, true);
    const int e = rtb->selStart() + rtb->selLength();
    rtb->span(ColorText::kColorChars, false);
    const int a = rtb->selStart();
    rtb->setSelStart(a);
    rtb->setSelLength(e - a);
    // Only the run's length tells a colour text: "#" and six digits.
    if (e - a != 7) {
        rtb->setSelStart(s);
    }
    return e - a == 7;
}

void Main::do_color(bool is_new) {
    // The picker comes before the search, so cancelling it leaves the selection alone.
    const std::optional<QColor> chosen = ui_.chooseColor();
    if (!chosen) {
        return;
    }
    const bool found = !is_new && select_color();
    QString c = ColorText::bgr_rgbstring(ColorText::bgr(*chosen));
    if (is_new) {
        process_tag(QStringLiteral("<Font Color=") + c + QStringLiteral(">|</Font>"));
        return;
    }
    Child* doc = current_child();
    if (files_open <= 0 || !doc) {
        return;
    }
    // Where no colour text was found the value goes in as a new attribute.
    if (!found) {
        c.prepend(QStringLiteral("Color ="));
    }
    doc->RTB1->setSelText(c);
    test_refocus();
}
