#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

// Why a print job did not start, in the user's terms.
QString print_failure(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        return QStringLiteral("The printer ") + printer.printerName() +
               QStringLiteral(" could not be started.");
    }
    if (printer.outputFileName().isEmpty()) {
        return QStringLiteral("There is no printer, and no PDF file was named to print into.");
    }
    return QStringLiteral("The file ") + printer.outputFileName() +
           QStringLiteral(" cannot be written.");
}

} // namespace

void Main::do_print() {
    Child* doc = current_child();
    if (!doc) {
        return;
    }
    RichTextBox* rtb = doc->RTB1;
    const int start = rtb->selStart();
    const int length = rtb->selLength();
    QPrinter printer;
    // Names the print job, and the PDF file offered where there is no printer.
    printer.setDocName(QFileInfo(doc->filename).completeBaseName());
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
        // The control prints without a word when the job cannot start (no printer, a PDF file
        // that cannot be written); the printer is left active or in error instead of idle.
        if (printer.printerState() != QPrinter::Idle) {
            ui_.message(QStringLiteral("Unable to print ") + doc->filename + QStringLiteral(":\n") +
                            print_failure(printer),
                        QStringLiteral("Print Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
        }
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
