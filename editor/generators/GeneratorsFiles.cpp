// The generators' commands that choose a file: the file chooser with its auto-copy policy, and
// the links, images and sounds it feeds.

#include "GeneratorsController.h"
#include "documents/Child.h"
#include "documents/PathNames.h"
#include "generators/AutoCopy.h"
#include "generators/ComponentFilters.h"
#include "generators/ComponentMarkup.h"
#include "generators/PictureSize.h"
#include "generators/QuotedValue.h"
#include "generators/SizeAttributes.h"
#include "generators/UrlFile.h"
#include "generators/autocopy_dialog.h"
#include "markup/HtmlText.h"
#include "services/dialogs/Ui.h"
#include "shell/Host.h"
#include "tags/TagTemplate.h"
#include "textcontrol/RichTextBox.h"

#include <QFileInfo>

namespace {

// Link files come as shortcuts of either kind, or as any file at all.
const QString kLinkFilter = QStringLiteral("URL Files|*.url;*.desktop|All Files|*.*");

// Nothing is escaped: a.gif simply becomes "a.gif" with its quotes. The Classic branches build
// their tags with this; the other markup goes through ComponentMarkup.
QString quoted(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// The page's folder, when a page is open and has one.
bool has_folder(const Child* doc) {
    return doc && !doc->pathname.isEmpty();
}

// Modes 1 and 2 copy, 3 and 4 do not. test_autocopy asks again under 2 and 3, so 1 copies without
// asking and 4 leaves files where they are without asking. A page without a folder has nowhere to
// copy to, whatever its mode.
bool copies_components(const Child* doc) {
    return has_folder(doc) && (doc->autocopy == 1 || doc->autocopy == 2);
}

// The folder a page's references start from; "" for a page not yet saved.
QString page_folder(const Child* doc) {
    return has_folder(doc) ? doc->pathname : QString();
}

// Where a chosen component is: a copied one is named bare, in the page's folder.
QString component_file(const Child* doc, const QString& chosen) {
    // do_autocopy returns a name without a slash, which has to be joined to the folder before the
    // file can be opened: a.gif on a page in /site gives /site/a.gif. A full path is returned
    // unchanged.
    if (has_folder(doc) && !chosen.contains(QLatin1Char('/'))) {
        return doc->pathname + QLatin1Char('/') + chosen;
    }
    return chosen;
}

} // namespace

// The policy is settled first, then the chooser opens, then the copy is made. Both an abandoned
// choice and a cancelled chooser give "", so callers test for that before they use anything else.
QString GeneratorsController::locate_file(const QString& t, const QString& f, const QString& p,
                                          int check_file) {
    const int answer = check_file != 0 ? test_autocopy() : 0;
    if (answer == 2) {
        return {};
    }
    Ui::FileRequest request{t, f, {}, {}, 1};
    if (!p.isEmpty()) {
        request.fileName = PathNames::strip_path(p);
        request.initialDir = PathNames::get_path(p);
    }
    const auto choice = host_.ui().openFile(request);
    if (!choice || choice->path.isEmpty()) {
        return {};
    }
    // This is the folder the file was chosen from, even when a copy is then made in the page's
    // folder. Callers take it over as their next starting folder. After a cancel it still holds
    // the previous choice, so it may be read only when the result is not empty.
    located_path = PathNames::get_path(choice->path);
    // The mode and the folder are looked up now, not before the chooser, because test_autocopy may
    // have saved the page or changed its mode.
    if (check_file != 0 && copies_components(host_.current_child())) {
        return do_autocopy(choice->path);
    }
    return choice->path;
}

int GeneratorsController::test_autocopy() {
    Child* doc = host_.current_child();
    if (!doc) {
        return 0;
    }
    // A page that already has a folder keeps this 1 and goes straight to the auto-copy question.
    int r = 1;
    if (doc->pathname.isEmpty()) {
        if (!doc->notified_about_autocopy) {
            switch (host_.ui().message(QStringLiteral("It is good practice to save your file "
                                                      "before attaching other files to it.\n"
                                                      "Do you want to save your file now?"),
                                       QStringLiteral("File not saved"), Ui::Icon::Question,
                                       Ui::Buttons::YesNoCancel)) {
            case Ui::Answer::Yes:
                // Only a completed save leaves 1 and so reaches the auto-copy question, which
                // needs the page's folder. A save that did not happen gives 0: the choice goes on
                // without that question.
                r = host_.do_saveas(false) ? 1 : 0;
                break;
            case Ui::Answer::No:
                r = 7;
                break;
            // Cancel, and whatever else is neither Yes nor No, abandons the choice.
            default:
                r = 2;
                break;
            }
            // Set after every answer, Cancel included, so the notice appears once per document.
            // Later choices on a page still unsaved take the branch below and go on with 0.
            doc->notified_about_autocopy = true;
        } else {
            r = 0;
        }
    }
    // Mode 0 has not been answered yet, and 2 and 3 ask each time; 1 and 4 are settled and skip
    // the dialog.
    if (r == 1 && (doc->autocopy == 0 || doc->autocopy == 2 || doc->autocopy == 3)) {
        host_.hide_the_toolbars();
        autocopy_dialog dialog(host_, *this, doc->pathname);
        dialog.exec();
        // The dialog was handed this controller, and its answer is read from dialog_resp. Cancel
        // leaves the document's mode as it was, so a page in mode 2 stays in mode 2 and is asked
        // again next time.
        if (dialog_resp == -1) {
            r = 2;
        } else {
            doc->autocopy = dialog_resp;
        }
        host_.float_the_toolbars();
    }
    return r;
}

QString GeneratorsController::do_autocopy(const QString& src) {
    Child* doc = host_.current_child();
    if (!has_folder(doc)) {
        return src;
    }
    const QString n = AutoCopy::copied_name(src);
    const QString target = doc->pathname + QLatin1Char('/') + n;
    Ui& ui = host_.ui();
    bool copy = true;
    // exists() follows a symbolic link and is false when the link's target is gone, so the link
    // itself is tested too. Otherwise a dangling link would count as a free name.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        // Files with the same stamp need neither a question nor a copy. With differing stamps only
        // Yes overwrites; after No or Cancel the bare name is still returned, and the page then
        // refers to the file already in its folder.
        copy = !AutoCopy::same_stamp(src, target) &&
               ui.message(QStringLiteral("This is a new file with the same name\n"
                                         "as one in your working directory. OK to Auto Copy?"),
                          QStringLiteral("Source and Destination Files have the Same Name"),
                          Ui::Icon::Question, Ui::Buttons::YesNoCancel) == Ui::Answer::Yes;
    }
    if (copy) {
        if (const QString error = AutoCopy::copy(src, target); !error.isEmpty()) {
            // The page then names the file where it is: a bare name would name nothing.
            ui.message(QStringLiteral("Unable to copy ") + src + QStringLiteral(" to ") + target +
                           QStringLiteral(":\n") + error,
                       QStringLiteral("Auto Copy"), Ui::Icon::Critical, Ui::Buttons::Ok);
            return src;
        }
    }
    return n;
}

QString GeneratorsController::choose_link(const QString& title, bool& address) {
    // The policy is switched off here with 0, because only reading the file shows whether it is a
    // shortcut. An address therefore never brings up the save notice or the copy question.
    const QString file = locate_file(title, kLinkFilter, deflnkdir + QLatin1Char('/'), 0);
    if (file.isEmpty()) {
        return {};
    }
    deflnkdir = located_path;
    QString target = UrlFile::read_url(file);
    // read_url giving back the path it was passed means the file holds no address. On the earlier
    // return address is not set, so callers test the result for "" first.
    address = target != file;
    // A shortcut's address is written as it is; any other file is a component of the page.
    if (!address) {
        if (test_autocopy() == 2) {
            return {};
        }
        if (copies_components(host_.current_child())) {
            target = do_autocopy(target);
        }
    }
    return target;
}

void GeneratorsController::do_newlink() {
    bool address = false;
    const QString target = choose_link(QStringLiteral("Select New URL File"), address);
    if (target.isEmpty()) {
        return;
    }
    // The two parts go before and after the selection, so selected text becomes the text of the
    // link.
    if (host_.markup() == Markup::Classic) {
        host_.insert_parts(
            {QStringLiteral("<A href =") + quoted(target) + QStringLiteral(" alt=\"\">"),
             QStringLiteral("</A>")});
        return;
    }
    host_.insert_parts({ComponentMarkup::link(ComponentMarkup::reference(
                            target, address, page_folder(host_.current_child()))),
                        ComponentMarkup::kLinkEnd});
}

void GeneratorsController::do_editlink() {
    bool address = false;
    const QString target = choose_link(QStringLiteral("Change URL File"), address);
    if (!target.isEmpty()) {
        replace_quoted(written_value(target, address));
    }
}

void GeneratorsController::do_newimage() {
    const QString file = locate_file(QStringLiteral("Select New Graphic Image"),
                                     ComponentFilters::pictures(), defgrfdir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defgrfdir = located_path;
    const QString src = PathNames::Revise_filename(file);
    if (host_.markup() == Markup::Classic) {
        host_.insert_parts(
            {QStringLiteral("<IMG src=") + quoted(src) + QStringLiteral(" alt=\"\">"), {}});
        return;
    }
    // What stands in for the picture where it is not seen; the file's name says most often.
    const std::optional<QString> alt = host_.ui().askText(
        QStringLiteral("Alternative text, shown or read out in place of the picture:"),
        QStringLiteral("Alternative Text"), QFileInfo(file).completeBaseName());
    // Cancel leaves the page as it was, though the folder is already remembered and an auto-copied
    // file stays in the page's folder. An empty answer is not a cancel: it goes on as an empty
    // alternative text.
    if (!alt) {
        return;
    }
    // The reference is built from the revised name, but the size is read from the file on disk,
    // which for a copied picture means putting the page's folder back in front of its bare name.
    host_.insert_parts(
        {ComponentMarkup::image(
             ComponentMarkup::reference(src, false, page_folder(host_.current_child())), *alt,
             PictureSize::of(component_file(host_.current_child(), file))),
         {}});
}

void GeneratorsController::do_editimage() {
    const QString file = locate_file(QStringLiteral("Change Graphic Image"),
                                     ComponentFilters::pictures(), defgrfdir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defgrfdir = located_path;
    replace_quoted(written_value(PathNames::Revise_filename(file), false));
    // This must follow replace_quoted, which leaves the new value selected: resize_picture finds
    // the tag from that selection.
    if (host_.markup() == Markup::Html5) {
        resize_picture(PictureSize::of(component_file(host_.current_child(), file)));
    }
}

void GeneratorsController::resize_picture(QSize size) {
    RichTextBox* rtb = host_.current_child() ? host_.current_child()->RTB1 : nullptr;
    // A picture whose size could not be read gives an invalid size, and the tag then keeps the
    // width and height it has.
    if (!rtb || !size.isValid()) {
        return;
    }
    const QString text = rtb->text();
    const int at = rtb->selStart();
    const int length = rtb->selLength();
    const QuotedValue::Owner owner = QuotedValue::owner(text, at);
    // A picture's name can also stand elsewhere, for instance in a link's href, where a width and
    // height would not belong.
    if (owner.tag != QLatin1String("img") || owner.attribute != QLatin1String("src")) {
        return;
    }
    if (const auto r = SizeAttributes::resized(text, at, size)) {
        // Part of the edit that chose the picture: taken back with it.
        rtb->setSelStart(r->start);
        rtb->setSelLength(r->length);
        rtb->setSelText(r->tag);
        // Rewriting the tag can move the src value, so the selection is put back with the shift
        // added: a value at 40 with a shift of 11 is selected again at 51. Its length is
        // unchanged.
        rtb->setSelStart(at + r->shift);
        rtb->setSelLength(length);
    }
}

void GeneratorsController::do_newsound() {
    const QString file = locate_file(QStringLiteral("Select New Sound File"),
                                     ComponentFilters::sounds(), defsnddir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defsnddir = located_path;
    const QString src = PathNames::Revise_filename(file);
    if (host_.markup() == Markup::Classic) {
        host_.insert_parts({QStringLiteral("<bgsound src=") + quoted(src) +
                                QStringLiteral(" alt=\"\" loop=infinite>"),
                            {}});
        return;
    }
    host_.insert_parts({ComponentMarkup::sound(ComponentMarkup::reference(
                            src, false, page_folder(host_.current_child()))),
                        {}});
}

// Reached from the value under the caret. The new name replaces only the quoted value, so the rest
// of the tag stays as typed.
void GeneratorsController::do_editsound() {
    const QString file = locate_file(QStringLiteral("Change Sound File"),
                                     ComponentFilters::sounds(), defsnddir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defsnddir = located_path;
    replace_quoted(written_value(file, false));
}

void GeneratorsController::do_edithtml() {
    const QString file = locate_file(QStringLiteral("Change HTML File link"),
                                     QStringLiteral("HTML Files|*.html;*.htm|All Files|*.*"),
                                     defhtmdir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defhtmdir = located_path;
    replace_quoted(written_value(file, false));
}

// Classic markup takes the chosen name as it is. Otherwise the reference is worked out from the
// page's folder first and HtmlText::value is applied last, so that it works on the finished
// reference and not on a file path.
QString GeneratorsController::written_value(const QString& chosen, bool address) const {
    if (host_.markup() == Markup::Classic) {
        return chosen;
    }
    return HtmlText::value(
        ComponentMarkup::reference(chosen, address, page_folder(host_.current_child())));
}

QString GeneratorsController::select_quoted() {
    Child* doc = host_.current_child();
    if (!doc) {
        return {};
    }
    RichTextBox* rtb = doc->RTB1;
    // When the caret is in no value the length found is 0, which leaves just a caret for
    // replace_quoted to insert at.
    const QuotedValue::Found found = QuotedValue::around(rtb->text(), rtb->selStart());
    rtb->setSelStart(found.start);
    rtb->setSelLength(found.length);
    return found.value;
}

void GeneratorsController::replace_quoted(const QString& v) {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    // The undo state is taken before the text changes, so one undo also takes back the resizing
    // that do_editimage may add.
    host_.undo_push();
    select_quoted();
    RichTextBox* rtb = doc->RTB1;
    // The start is kept because replacing the text moves the caret. If a.gif at 20 becomes
    // photo.png, the selection is set to 20 with length 9, covering exactly the new value.
    const int s = rtb->selStart();
    rtb->setSelText(v);
    rtb->setSelStart(s);
    rtb->setSelLength(static_cast<int>(v.size()));
    host_.test_refocus();
}
