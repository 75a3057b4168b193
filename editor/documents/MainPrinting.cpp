#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"

#include <QPrinter>

void Main::do_print() {
    Child* doc = current_child();
    if (!doc) {
        return;
    }
    RichTextBox* rtb = doc->RTB1;
    const int start = rtb->selStart();
    const int length = rtb->selLength();
    QPrinter printer;
    if (ui_.choosePrinter(printer, length != 0)) {
        // With a selection the selection is printed, without one the whole text, whatever
        // was chosen in the dialog.
        if (length == 0) {
            rtb->setSelStart(0);
            rtb->setSelLength(rtb->length());
        }
        // The printed copy is laid out afresh on the page, so its lines wrap at the page's
        // width while the window keeps its own wrap width.
        printer.setPrintRange(QPrinter::Selection);
        rtb->print(&printer);
    }
    rtb->setSelStart(start);
    rtb->setSelLength(length);
}

void Main::choose_default_font() {
    const std::optional<QFont> font = ui_.chooseFont(def_font);
    if (!font) {
        return;
    }
    def_font.setFamilies({font->family()});
    def_font.setPointSizeF(font->pointSizeF());
    def_font.setBold(font->bold());
    def_font.setItalic(font->italic());
    def_font.setUnderline(font->underline());
    def_font.setStrikeOut(font->strikeOut());
    if (Child* doc = current_child()) {
        doc->RTB1->setFont(def_font);
    }
}
