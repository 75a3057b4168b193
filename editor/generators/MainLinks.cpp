/*
 * Runs the link, image and sound commands: a file is chosen, its folder is remembered for next
 * time, and the result is either inserted as a new tag or put in place of the quoted value at the
 * caret. An empty choice ends a command before the page is touched. New tags go through
 * insert_parts, changes through replace_quoted, which finds the value with select_quoted.
 */
#include "documents/Child.h"
#include "documents/PathNames.h"
#include "generators/ComponentFilters.h"
#include "generators/QuotedValue.h"
#include "generators/UrlFile.h"
#include "platform/RichTextBox.h"
#include "shell/Main.h"
#include "tags/CommandWords.h"
#include "tags/TagTemplate.h"

namespace {

// Link files come as shortcuts of either kind, or as any file at all.
const QString kLinkFilter = QStringLiteral("URL Files|*.url;*.desktop|All Files|*.*");

QString quoted(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

void Main::attach_file_commands() {
    command_words().attach(QStringLiteral("!NewLink"), [this] { do_newlink(); });
    command_words().attach(QStringLiteral("!EditLink"), [this] { do_editlink(); });
    command_words().attach(QStringLiteral("!NewImage"), [this] { do_newimage(); });
    command_words().attach(QStringLiteral("!EditImage"), [this] { do_editimage(); });
    command_words().attach(QStringLiteral("!NewSound"), [this] { do_newsound(); });
}

QString Main::choose_link(const QString& title) {
    // The final 0 keeps the auto-copy policy out of the chooser, since the file must be read
    // before it is known to be a shortcut or a component.
    const QString file = locate_file(title, kLinkFilter, deflnkdir + QLatin1Char('/'), 0);
    if (file.isEmpty()) {
        return {};
    }
    deflnkdir = located_path;
    QString target = UrlFile::read_url(file);
    // A shortcut's address is written as it is; any other file is a component of the page.
    if (target == file) {
        if (test_autocopy() == 2) {
            return {};
        }
        const Child* doc = current_child();
        // Modes 1 and 2 are the ones that copy, and they need a page with a folder. The test comes
        // after test_autocopy, which can change the mode.
        if (doc && !doc->pathname.isEmpty() && (doc->autocopy == 1 || doc->autocopy == 2)) {
            target = do_autocopy(target);
        }
    }
    return target;
}

void Main::do_newlink() {
    const QString target = choose_link(QStringLiteral("Select New URL File"));
    if (!target.isEmpty()) {
        insert_parts({QStringLiteral("<A href =") + quoted(target) + QStringLiteral(" alt=\"\">"),
                      QStringLiteral("</A>")});
    }
}

void Main::do_editlink() {
    const QString target = choose_link(QStringLiteral("Change URL File"));
    if (!target.isEmpty()) {
        replace_quoted(target);
    }
}

void Main::do_newimage() {
    const QString file = locate_file(QStringLiteral("Select New Graphic Image"),
                                     ComponentFilters::pictures(), defgrfdir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defgrfdir = located_path;
    // The second part is empty because an image has no end tag.
    insert_parts({QStringLiteral("<IMG src=") + quoted(PathNames::Revise_filename(file)) +
                      QStringLiteral(" alt=\"\">"),
                  {}});
}

void Main::do_editimage() {
    const QString file = locate_file(QStringLiteral("Change Graphic Image"),
                                     ComponentFilters::pictures(), defgrfdir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defgrfdir = located_path;
    replace_quoted(PathNames::Revise_filename(file));
}

void Main::do_newsound() {
    const QString file = locate_file(QStringLiteral("Select New Sound File"),
                                     ComponentFilters::sounds(), defsnddir + QLatin1Char('/'), 1);
    if (file.isEmpty()) {
        return;
    }
    defsnddir = located_path;
    insert_parts({QStringLiteral("<bgsound src=") + quoted(PathNames::Revise_filename(file)) +
                      QStringLiteral(" alt=\"\" loop=infinite>"),
                  {}});
}

QString Main::select_quoted() {
    Child* doc = current_child();
    if (!doc) {
        return {};
    }
    RichTextBox* rtb = doc->RTB1;
    // With the caret in no value, the length is 0 and nothing is selected.
    const QuotedValue::Found found = QuotedValue::around(rtb->text(), rtb->selStart());
    rtb->setSelStart(found.start);
    rtb->setSelLength(found.length);
    return found.value;
}

void Main::replace_quoted(const QString& v) {
    Child* doc = current_child();
    if (!doc) {
        return;
    }
    // Taken before the change, so that undo brings the old value back.
    undo_push();
    select_quoted();
    RichTextBox* rtb = doc->RTB1;
    // Read after select_quoted and before the replacement, which moves the caret. A nine-character
    // value put in at 20 ends up selected from 20 to 29.
    const int s = rtb->selStart();
    rtb->setSelText(v);
    rtb->setSelStart(s);
    rtb->setSelLength(static_cast<int>(v.size()));
    test_refocus();
}
