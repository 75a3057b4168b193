/*
 * Compares the page before and after each keystroke to decide which tag edit should follow it, and
 * separately marks the tag pair at the caret. typing_starts stores the length, caret and
 * selection, and typing_ended works out from them what was typed, so the two must run in that
 * order for the same document. Tags are found by scanning a TagWindow of nearby lines, whose
 * positions become document positions once its offset is added. Between keystrokes, watch_
 * remembers a pair being renamed and completed_ an end tag just filled in. Marking runs from a
 * timer that caret moves and switch changes start.
 */
#include "TagAidsController.h"

#include "aids/TagWindow.h"
#include "documents/Child.h"
#include "services/files/SettingsStore.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kCloseTags = QStringLiteral("AutoCloseTags");
const QString kMatchTags = QStringLiteral("MatchTags");
// How far up a tag typed may have begun.
constexpr int kTagLines = 20;

// Refusing the null and the paragraph separator lets the loops that walk a name go without bounds
// checks: charAt gives a null before position 0, and a paragraph separator stands at the end of
// the document.
bool tagNameChar(QChar c) {
    return !c.isSpace() && c != u'/' && c != u'>' && c != u'<' && c != QChar::ParagraphSeparator &&
           c != QChar::Null;
}

// characterCount includes the final paragraph separator, which is not typed text, so an empty page
// gives 1 - 1 = 0.
int documentLength(const RichTextBox& edit) {
    return edit.document()->characterCount() - 1;
}

QChar charAt(const RichTextBox& edit, int pos) {
    return pos < 0 ? QChar::Null : edit.document()->characterAt(pos);
}

} // namespace

TagAidsController::TagAidsController(Host& host, QObject* parent) : QObject(parent), host_(host) {
    // With a single shot and no delay, several caret moves handled in one event lead to one
    // highlight, run when control is back in the event loop.
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &TagAidsController::highlight);
    // triggered comes from the user's choice and not from setChecked, so setSwitch can set the
    // check mark without being called again.
    connect(host_.menu_item(MenuItem::AutoCloseTags), &QAction::triggered, this,
            [this](bool on) { setSwitch(closeTags, MenuItem::AutoCloseTags, on); });
    connect(host_.menu_item(MenuItem::MatchTags), &QAction::triggered, this,
            [this](bool on) { setSwitch(matchTags, MenuItem::MatchTags, on); });
    connect(host_.menu_item(MenuItem::GoToMatchingTag), &QAction::triggered, this,
            &TagAidsController::go_to_matching_tag);
    connect(host_.menu_item(MenuItem::SelectElement), &QAction::triggered, this,
            &TagAidsController::select_element);
}

void TagAidsController::read_settings(const SettingsStore& s) {
    setSwitch(closeTags, MenuItem::AutoCloseTags, s.readBool(kCloseTags, true));
    setSwitch(matchTags, MenuItem::MatchTags, s.readBool(kMatchTags, true));
}

void TagAidsController::write_settings(SettingsStore& s) const {
    s.writeBool(kCloseTags, closeTags);
    s.writeBool(kMatchTags, matchTags);
}

void TagAidsController::setSwitch(bool& flag, const QString& item, bool on) {
    flag = on;
    host_.menu_item(item)->setChecked(on);
    // A rename under way is dropped, so the next keystroke looks its pair up again under the new
    // setting. The timer then adds or removes the marks to match.
    watch_.edit = nullptr;
    refresh_.start();
}

void TagAidsController::current_document_changed() {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    // The same document can become current many times. UniqueConnection keeps a single connection
    // for it.
    connect(doc->RTB1, &QPlainTextEdit::cursorPositionChanged, &refresh_,
            qOverload<>(&QTimer::start), Qt::UniqueConnection);
    refresh_.start();
}

void TagAidsController::typing_starts(Child& doc) {
    RichTextBox& edit = *doc.RTB1;
    lengthBefore_ = documentLength(edit);
    caretBefore_ = edit.selStart();
    selectionBefore_ = edit.selLength() > 0;
    if (!matchTags || selectionBefore_) {
        watch_.edit = nullptr;
        return;
    }
    // The pair found earlier is kept while the caret stays in the name and the length shows no
    // edit made in between. This is more than a saving: once a name has been wiped out, the two
    // tags no longer pair in a scan, and only the stored positions still link them.
    if (watch_.edit == &edit && watch_.length == lengthBefore_ &&
        caretBefore_ >= watch_.nameStart && caretBefore_ <= watch_.nameEnd) {
        return;
    }
    watch_.edit = nullptr;
    // Only a caret in a tag's name, just after "<" or "</" and a run of name characters, costs
    // a read of the lines around it.
    int start = caretBefore_;
    while (tagNameChar(charAt(edit, start - 1))) {
        --start;
    }
    // For "<div" at position 0 with the caret at 3, start is 1 and lt is 0. For "</div" at 10,
    // start is 12, the character before it is "/", and lt is 10.
    const int lt = charAt(edit, start - 1) == u'/' ? start - 2 : start - 1;
    if (charAt(edit, lt) != u'<') {
        return;
    }
    const bool endTag = lt == start - 2;
    // The partner of an end tag lies above and that of a start tag below, so the lines are read in
    // that one direction.
    const std::optional<TagWindow> window = TagWindow::around(
        edit, caretBefore_, endTag ? TagWindow::kLines : 0, endTag ? 0 : TagWindow::kLines);
    if (!window) {
        return;
    }
    const int k = window->scan.tagAt(window->toWindow(caretBefore_));
    if (k < 0) {
        return;
    }
    const auto& tags = window->scan.tags();
    const TagScan::Tag& tag = tags[static_cast<std::size_t>(k)];
    // The walk over characters and the scan must agree on where the name begins. Otherwise the "<"
    // found is not the one that opens this tag, and a rename would write to the wrong place.
    if (tag.partner < 0 || tag.nameStart != window->toWindow(start)) {
        return;
    }
    const TagScan::Tag& partner = tags[static_cast<std::size_t>(tag.partner)];
    watch_ = {&edit,
              window->offset + tag.nameStart,
              window->offset + tag.nameEnd,
              window->offset + partner.nameStart,
              window->offset + partner.nameEnd,
              lengthBefore_};
}

void TagAidsController::typing_ended(Child& doc, bool changed) {
    RichTextBox& edit = *doc.RTB1;
    if (!changed) {
        return;
    }
    // The rename must come first, while the length and caret still differ from the stored ones by
    // the keystroke alone. When it changes the partner, the length moves by more than the key did,
    // and the one-character tests below then fail.
    if (watch_.edit == &edit && watch_.length == lengthBefore_) {
        renamePartner(edit);
    } else {
        watch_.edit = nullptr;
    }
    if (typedOver(edit)) {
        return;
    }
    const int caret = edit.selStart();
    // These tests let through a single character typed at the caret with nothing selected. A paste
    // of several characters, a deletion or a replaced selection gets no end tag.
    if (!closeTags || selectionBefore_ || documentLength(edit) != lengthBefore_ + 1 ||
        caret != caretBefore_ + 1 || edit.selLength() > 0) {
        return;
    }
    const QChar typed = charAt(edit, caretBefore_);
    if (typed == u'>') {
        closeTag(edit, caretBefore_);
    } else if (typed == u'/' && charAt(edit, caretBefore_ - 1) == u'<') {
        completeEndTag(edit, caretBefore_);
    }
}

// Swallows a key that repeats the next character of the end tag just completed. With "</div>"
// filled in and the caret after it, typing "d", "i", "v", ">" leaves the page as it is. Any other
// change to the text ends this.
bool TagAidsController::typedOver(RichTextBox& edit) {
    Completed& done = completed_;
    const bool same = done.edit == &edit && !selectionBefore_ && caretBefore_ == done.caret &&
                      documentLength(edit) == lengthBefore_ + 1 &&
                      edit.selStart() == done.caret + 1 &&
                      charAt(edit, done.caret) == done.text[done.next];
    if (!same) {
        done.edit = nullptr;
        return false;
    }
    QTextCursor c = edit.textCursor();
    // Taking the typed character out puts the caret back at done.caret, which is why that position
    // stays fixed while next moves on.
    c.deletePreviousChar();
    // Forgetting the control after the last character also keeps next within the text when the
    // next key is compared.
    if (++done.next == done.text.size()) {
        done.edit = nullptr;
    }
    return true;
}

// Works on stored positions without a new scan. In "<b></b>" the name is 1 to 2 and the partner 5
// to 6. Typing "i" after the "b" gives delta 1 and end 3, moves the partner to 6 to 7, and writes
// "bi" there, so it ends at 8 and the length is 9.
void TagAidsController::renamePartner(RichTextBox& edit) {
    const int delta = documentLength(edit) - lengthBefore_;
    const int caret = edit.selStart();
    int end = watch_.nameStart;
    while (tagNameChar(charAt(edit, end))) {
        ++end;
    }
    // Only an edit that stayed inside the name renames: one that ended it (a space, a ">")
    // leaves the partner as it was.
    if (caretBefore_ < watch_.nameStart || caretBefore_ > watch_.nameEnd ||
        caret < watch_.nameStart || caret > end || end != watch_.nameEnd + delta) {
        watch_.edit = nullptr;
        return;
    }
    watch_.nameEnd = end;
    // A partner further down has been shifted by the keystroke itself. One further up has not.
    if (watch_.partnerStart > watch_.nameStart) {
        watch_.partnerStart += delta;
        watch_.partnerEnd += delta;
    }
    // A name wiped out is written again before the partner takes it.
    if (end > watch_.nameStart) {
        // A separate cursor on the document leaves the control's own caret and selection with the
        // user.
        QTextCursor c(edit.document());
        c.setPosition(watch_.nameStart);
        c.setPosition(end, QTextCursor::KeepAnchor);
        const QString name = c.selectedText();
        c.setPosition(watch_.partnerStart);
        c.setPosition(watch_.partnerEnd, QTextCursor::KeepAnchor);
        c.insertText(name);
        const int grew = static_cast<int>(name.size()) - (watch_.partnerEnd - watch_.partnerStart);
        watch_.partnerEnd = watch_.partnerStart + static_cast<int>(name.size());
        // When the end tag is the one being typed in, its partner above has just changed length,
        // so the watched name moves by the same amount.
        if (watch_.partnerStart < watch_.nameStart) {
            watch_.nameStart += grew;
            watch_.nameEnd += grew;
        }
    }
    // Storing the length after both edits lets the next typing_starts see that nothing else has
    // touched the page.
    watch_.length = documentLength(edit);
}

void TagAidsController::closeTag(RichTextBox& edit, int gt) {
    // The tag that ">" ends, which may have begun a few lines up.
    const std::optional<TagWindow> window = TagWindow::around(edit, gt, kTagLines, 0);
    if (!window) {
        return;
    }
    const int after = window->toWindow(gt + 1);
    const int k = window->scan.tagAt(after);
    if (k < 0) {
        return;
    }
    const TagScan::Tag& tag = window->scan.tags()[static_cast<std::size_t>(k)];
    const QStringView name = window->scan.name(tag);
    // The ">" must be what ended this tag: one typed inside an attribute value leaves tag.end
    // different from after. End tags, "/>" and void elements have nothing to close.
    if (tag.end != after || tag.endTag || tag.selfClosing || name.isEmpty() ||
        TagScan::isVoid(name)) {
        return;
    }
    // The end tag is written as the start tag's name was typed.
    const QString endTag = QStringLiteral("</") + name.toString() + u'>';
    if (QStringView(window->text).sliced(after).startsWith(endTag, Qt::CaseInsensitive)) {
        return;
    }
    QTextCursor c = edit.textCursor();
    c.insertText(endTag);
    // Inserting moves the cursor past the end tag, so it is set back between the two: "<p" and ">"
    // give "<p></p>" with the caret at 3.
    c.setPosition(gt + 1);
    edit.setTextCursor(c);
}

void TagAidsController::completeEndTag(RichTextBox& edit, int slash) {
    // A name already follows the slash, so the "/" turned an existing tag into an end tag and
    // nothing is to be filled in.
    if (tagNameChar(charAt(edit, slash + 1))) {
        return;
    }
    const std::optional<TagWindow> window = TagWindow::around(edit, slash, TagWindow::kLines, 0);
    if (!window) {
        return;
    }
    const int lt = window->toWindow(slash - 1);
    // The state is taken before the "<", since the typed "</" would itself change it. Inside a
    // script or style sheet the open element is known from the state alone. In plain text it is
    // the innermost open one, and in any other state nothing is written.
    const ScanState state = window->scan.stateAt(lt);
    QString name;
    if (state.markup == ScanState::Markup::Script) {
        name = QStringLiteral("script");
    } else if (state.markup == ScanState::Markup::Style) {
        name = QStringLiteral("style");
    } else if (state.markup == ScanState::Markup::Text) {
        const std::vector<int> open = window->scan.openAt(lt);
        if (open.empty()) {
            return;
        }
        name = window->scan.name(window->scan.tags()[static_cast<std::size_t>(open.back())])
                   .toString();
    } else {
        return;
    }
    QTextCursor c = edit.textCursor();
    const QString endTag = QStringLiteral("</") + name + u'>';
    if (QStringView(window->text).sliced(lt + 2).startsWith(endTag, Qt::CaseInsensitive)) {
        // The element's end tag follows already (one the aid wrote when its start tag was
        // typed): the "</" typed goes over it rather than writing it twice.
        c.setPosition(slash - 1);
        // In "<b></</b>" the slash is at 4: positions 3 to 5 are removed and the caret goes to 3 +
        // 4 = 7, past the end tag that was there.
        c.setPosition(slash + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(slash - 1 + static_cast<int>(endTag.size()));
    } else {
        c.insertText(name + u'>');
    }
    edit.setTextCursor(c);
    // Set for both branches, as the caret stands just after the end tag either way and the user
    // may go on typing its name.
    completed_ = {&edit, name + u'>', 0, c.position()};
}

void TagAidsController::highlight() {
    Child* doc = host_.current_child();
    RichTextBox* edit = doc ? doc->RTB1 : nullptr;
    // followed_ turns null by itself when its control is destroyed, so marks are cleared only in a
    // control that still exists.
    if (followed_ && followed_ != edit && !followed_->extraSelections().isEmpty()) {
        followed_->setExtraSelections({});
    }
    followed_ = edit;
    if (!edit) {
        return;
    }
    QList<QTextEdit::ExtraSelection> marks;
    const int caret = edit->textCursor().position();
    const std::optional<TagWindow> window = matchTags ? tagWindow(*edit, caret) : std::nullopt;
    const int k = window ? window->scan.tagAt(window->toWindow(caret)) : -1;
    if (k >= 0) {
        const auto& tags = window->scan.tags();
        const TagScan::Tag& tag = tags[static_cast<std::size_t>(k)];
        if (tag.partner >= 0) {
            QColor colour = edit->palette().color(QPalette::Highlight);
            colour.setAlpha(70);
            for (const TagScan::Tag* t : {&tag, &tags[static_cast<std::size_t>(tag.partner)]}) {
                QTextEdit::ExtraSelection mark;
                mark.format.setBackground(colour);
                mark.cursor = QTextCursor(edit->document());
                mark.cursor.setPosition(window->offset + t->start);
                mark.cursor.setPosition(window->offset + t->end, QTextCursor::KeepAnchor);
                marks << mark;
            }
        }
    }
    // Most caret moves have no marks before or after, and the control is then left alone.
    if (!marks.isEmpty() || !edit->extraSelections().isEmpty()) {
        edit->setExtraSelections(marks);
    }
}

std::optional<TagWindow> TagAidsController::tagWindow(RichTextBox& edit, int caret) {
    // The caret's line alone first: most carets are in no tag, and that costs a scan of the line.
    std::optional<TagWindow> line = TagWindow::around(edit, caret, 0, 0);
    if (!line) {
        return std::nullopt;
    }
    const int k = line->scan.tagAt(line->toWindow(caret));
    if (k < 0) {
        // A tag that began on a line above is read with the lines before.
        if (line->scan.stateAt(line->toWindow(caret)).markup != ScanState::Markup::Tag) {
            return std::nullopt;
        }
        return TagWindow::around(edit, caret);
    }
    // A tag that starts on the caret's line may end on a later one. It is found here all the same,
    // and the wider window then reads the rest of it.
    const bool endTag = line->scan.tags()[static_cast<std::size_t>(k)].endTag;
    return TagWindow::around(edit, caret, endTag ? TagWindow::kLines : 0,
                             endTag ? 0 : TagWindow::kLines);
}

// Works whatever the state of the matchTags switch, and gives the focus back even when there is no
// partner to go to.
void TagAidsController::go_to_matching_tag() {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    RichTextBox& edit = *doc->RTB1;
    const int caret = edit.selStart();
    const std::optional<TagWindow> window = tagWindow(edit, caret);
    const int k = window ? window->scan.tagAt(window->toWindow(caret)) : -1;
    if (k >= 0) {
        const auto& tags = window->scan.tags();
        const int partner = tags[static_cast<std::size_t>(k)].partner;
        if (partner >= 0) {
            // Inside the partner's "<", so that the command takes the caret back again.
            edit.setSelStart(window->offset + tags[static_cast<std::size_t>(partner)].start + 1);
            edit.ensureCursorVisible();
        }
    }
    host_.test_refocus();
}

void TagAidsController::select_element() {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    RichTextBox& edit = *doc->RTB1;
    const int caret = edit.selStart();
    const std::optional<TagWindow> window = TagWindow::around(edit, caret);
    if (window) {
        const TagScan& scan = window->scan;
        const auto& tags = scan.tags();
        const int w = window->toWindow(caret);
        int k = scan.tagAt(w);
        // A tag cut off by the end of the window has no known extent, so the elements around it
        // are tried instead.
        if (k < 0 || tags[static_cast<std::size_t>(k)].end < 0) {
            // Outside a tag: the innermost element around the caret that ends in the window.
            const std::vector<int> open = scan.openAt(w);
            const auto it = std::find_if(open.rbegin(), open.rend(), [&](int o) {
                return tags[static_cast<std::size_t>(o)].partner >= 0;
            });
            // Elements left unclosed in the window are passed over, so the selection can reach an
            // outer one.
            k = it == open.rend() ? -1 : *it;
        }
        if (k >= 0) {
            const TagScan::Tag& tag = tags[static_cast<std::size_t>(k)];
            // A tag without a partner, such as a void element, is selected by itself.
            const TagScan::Tag& other =
                tag.partner >= 0 ? tags[static_cast<std::size_t>(tag.partner)] : tag;
            // The caret may be in either tag of the pair, so the smaller start and the larger end
            // are taken. In "<b>x</b>" both tags give 0 to 8.
            const int start = window->offset + std::min(tag.start, other.start);
            const int end = window->offset + std::max(tag.end, other.end);
            QTextCursor c = edit.textCursor();
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            edit.setTextCursor(c);
        }
    }
    host_.test_refocus();
}
