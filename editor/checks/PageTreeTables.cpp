// How the tree reads the tags of tables and of <select>: PageTree's members for those modes.
#include "PageTree.h"
#include "checks/PageChars.h"

#include <algorithm>

namespace {

using T = HtmlTag;

bool tableTag(HtmlTag tag, std::initializer_list<HtmlTag> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Used in tables, where a hidden input is treated differently from a visible one. An <input> with
// no type counts as visible.
bool hiddenTypeInput(const HtmlTokenizer::Token& t) {
    for (const PageFactsBuilder::Attribute& a : t.attributes) {
        if (PageChars::named(a.name, "type")) {
            return a.value.compare("hidden", Qt::CaseInsensitive) == 0;
        }
    }
    return false;
}

// The tags clearTo() stops at for each level of a table. <template> and <html> are in all three,
// so that clearing a table inside a template does not close the template, and the root is not
// popped.
constexpr std::initializer_list<HtmlTag> kTableContext = {T::Table, T::Template, T::Html};
constexpr std::initializer_list<HtmlTag> kBodyContext = {T::Tbody, T::Tfoot, T::Thead, T::Template,
                                                         T::Html};
constexpr std::initializer_list<HtmlTag> kRowContext = {T::Tr, T::Template, T::Html};

} // namespace

// Also reads the tags that the modes for sections and rows do not handle themselves. Where a level
// is missing it is pushed without a tag and the answer is false. <table><td> is read three times:
// a <tbody> is pushed here, a <tr> in InTableBody, and the cell goes in at InRow.
bool PageTree::startInTable(const Token& t) {
    using S = OpenElements::Scope;
    switch (t.tag) {
    case T::Caption:
        clearTo(kTableContext);
        // Formatting opened in the caption is kept apart by this marker, which is cleared when
        // startInTableParts() or endInTableParts() closes the caption.
        open_.pushMarker();
        insert(t, T::Caption);
        mode_ = Mode::InCaption;
        return true;
    case T::Colgroup:
        clearTo(kTableContext);
        insert(t, T::Colgroup);
        mode_ = Mode::InColumnGroup;
        return true;
    case T::Col:
        clearTo(kTableContext);
        open_.push(T::Colgroup);
        mode_ = Mode::InColumnGroup;
        return false;
    case T::Tbody:
    case T::Tfoot:
    case T::Thead:
        clearTo(kTableContext);
        insert(t, t.tag);
        mode_ = Mode::InTableBody;
        return true;
    case T::Td:
    case T::Th:
    case T::Tr:
        clearTo(kTableContext);
        open_.push(T::Tbody);
        mode_ = Mode::InTableBody;
        return false;
    case T::Table:
        // A <table> directly in a table closes the first one and is read again, which makes two
        // siblings. One in a cell does not come here: InCell passes it to startInBody(), and it
        // nests.
        if (!open_.inScope(T::Table, S::Table)) {
            return true;
        }
        open_.popUntil({T::Table});
        resetMode();
        return false;
    case T::Style:
    case T::Script:
    case T::Template:
        return startInHead(t);
    case T::Input:
        // A hidden input stays where it is in the table. Others follow the rules of the body,
        // which also reopen formatting and clear framesetOk_.
        if (!hiddenTypeInput(t)) {
            return startInBody(t);
        }
        insertVoid(t, T::Input);
        return true;
    case T::Form:
        if (!open_.contains(T::Template) && !hasForm_) {
            insert(t, T::Form);
            // The form is closed at once, so the rows that follow are not inside it, but it stays
            // remembered and a second <form> is dropped until </form> is read. The id has to be
            // taken before the pop, while the form is still on top.
            hasForm_ = true;
            formId_ = open_.current().id;
            open_.pop();
        }
        return true;
    default:
        return startInBody(t);
    }
}

bool PageTree::endInTable(const Token& t) {
    using S = OpenElements::Scope;
    switch (t.tag) {
    case T::Table:
        if (open_.inScope(T::Table, S::Table)) {
            open_.popUntil({T::Table});
            // The closed table may have stood in the body, a cell or a template, so the mode is
            // worked out from the stack and not set to a fixed one.
            resetMode();
        }
        return true;
    case T::Body:
    case T::Caption:
    case T::Col:
    case T::Colgroup:
    case T::Html:
    case T::Tbody:
    case T::Td:
    case T::Tfoot:
    case T::Th:
    case T::Thead:
    case T::Tr:
        // No element that these could close is open at this level, so they are dropped.
        return true;
    case T::Template:
        return endInHead(t);
    default:
        return endInBody(t);
    }
}

// A table tag that does not fit closes one level and answers false, and so climbs until it fits. A
// <tr> inside a cell closes the cell in InCell, then the row in InRow, and is inserted in
// InTableBody. Each step must set mode_ to the level outside the one it closed, or the tag would
// be read by the wrong rules.
bool PageTree::startInTableParts(Mode mode, const Token& t) {
    using S = OpenElements::Scope;
    const HtmlTag tag = t.tag;
    const bool part = tableTag(
        tag, {T::Caption, T::Col, T::Colgroup, T::Tbody, T::Tfoot, T::Thead, T::Tr, T::Td, T::Th});
    switch (mode) {
    case Mode::InCaption:
        if (!part) {
            return startInBody(t);
        }
        if (open_.inScope(T::Caption, S::Table)) {
            open_.generateImpliedEnds();
            open_.popUntil({T::Caption});
            open_.clearToMarker();
            mode_ = Mode::InTable;
            return false;
        }
        return true;
    case Mode::InColumnGroup:
        if (tag == T::Html) {
            return startInBody(t);
        }
        if (tag == T::Col) {
            insertVoid(t, T::Col);
            return true;
        }
        if (tag == T::Template) {
            return startInHead(t);
        }
        // The top need not be a <colgroup>: in <template><col><p> it is the <template>, which must
        // stay open, so the <p> is dropped.
        if (!open_.current().is(T::Colgroup)) {
            return true;
        }
        open_.pop();
        mode_ = Mode::InTable;
        return false;
    case Mode::InTableBody:
        if (tag == T::Tr) {
            clearTo(kBodyContext);
            insert(t, T::Tr);
            mode_ = Mode::InRow;
            return true;
        }
        if (tag == T::Td || tag == T::Th) {
            clearTo(kBodyContext);
            open_.push(T::Tr);
            mode_ = Mode::InRow;
            return false;
        }
        // The row and cell tags were dealt with above, so what is left here is <caption>, <col>,
        // <colgroup> or a new section. It ends the open section; with none in scope, as in a
        // template that holds rows, it is dropped.
        if (part) {
            if (!open_.anyInScope({T::Tbody, T::Thead, T::Tfoot}, S::Table)) {
                return true;
            }
            clearTo(kBodyContext);
            open_.pop();
            mode_ = Mode::InTable;
            return false;
        }
        return startInTable(t);
    case Mode::InRow:
        if (tag == T::Td || tag == T::Th) {
            clearTo(kRowContext);
            insert(t, tag);
            mode_ = Mode::InCell;
            // Each cell gets a marker, so that a <b> left open in one cell is not reopened in the
            // next. Each place that closes a cell clears back to it.
            open_.pushMarker();
            return true;
        }
        if (part) {
            if (!open_.inScope(T::Tr, S::Table)) {
                return true;
            }
            clearTo(kRowContext);
            open_.pop();
            mode_ = Mode::InTableBody;
            return false;
        }
        return startInTable(t);
    // This is InCell, the one mode that gets here without a case of its own. What is not a part of
    // a table is ordinary body content.
    default:
        if (!part) {
            return startInBody(t);
        }
        if (!open_.anyInScope({T::Td, T::Th}, S::Table)) {
            return true;
        }
        open_.generateImpliedEnds();
        open_.popUntil({T::Td, T::Th});
        open_.clearToMarker();
        mode_ = Mode::InRow;
        return false;
    }
}

// Works like startInTableParts(), one level at a time. A </table> in a cell is read four times:
// the cell, the row and the section are closed in turn, each answering false, and endInTable()
// then closes the table.
bool PageTree::endInTableParts(Mode mode, const Token& t) {
    using S = OpenElements::Scope;
    const HtmlTag tag = t.tag;
    const bool ignored = tableTag(tag, {T::Body, T::Caption, T::Col, T::Colgroup, T::Html, T::Tbody,
                                        T::Td, T::Tfoot, T::Th, T::Thead, T::Tr});
    const bool sections = tag == T::Tbody || tag == T::Tfoot || tag == T::Thead;
    switch (mode) {
    case Mode::InCaption:
        if (tag == T::Caption || tag == T::Table) {
            if (!open_.inScope(T::Caption, S::Table)) {
                return true;
            }
            open_.generateImpliedEnds();
            open_.popUntil({T::Caption});
            open_.clearToMarker();
            mode_ = Mode::InTable;
            // </caption> has done its work here, while </table> must be read again to close the
            // table itself.
            return tag == T::Caption;
        }
        return ignored ? true : endInBody(t);
    case Mode::InColumnGroup:
        if (tag == T::Col) {
            return true;
        }
        if (tag == T::Template) {
            return endInHead(t);
        }
        if (!open_.current().is(T::Colgroup)) {
            return true;
        }
        open_.pop();
        mode_ = Mode::InTable;
        return tag == T::Colgroup;
    case Mode::InTableBody:
        if (sections || tag == T::Table) {
            // A section's end tag needs that very section open: </tfoot> inside a <tbody> is
            // dropped. </table> takes whichever section there is.
            if (sections ? !open_.inScope(tag, S::Table)
                         : !open_.anyInScope({T::Tbody, T::Thead, T::Tfoot}, S::Table)) {
                return true;
            }
            clearTo(kBodyContext);
            open_.pop();
            mode_ = Mode::InTable;
            return sections;
        }
        return tableTag(tag,
                        {T::Body, T::Caption, T::Col, T::Colgroup, T::Html, T::Td, T::Th, T::Tr})
                   ? true
                   : endInTable(t);
    case Mode::InRow:
        if (tag == T::Tr || tag == T::Table || sections) {
            // A section's end tag inside a row needs both its section and a row in scope. It
            // closes just the row here and is read again for the section.
            if ((sections && !open_.inScope(tag, S::Table)) || !open_.inScope(T::Tr, S::Table)) {
                return true;
            }
            clearTo(kRowContext);
            open_.pop();
            mode_ = Mode::InTableBody;
            return tag == T::Tr;
        }
        return tableTag(tag, {T::Body, T::Caption, T::Col, T::Colgroup, T::Html, T::Td, T::Th})
                   ? true
                   : endInTable(t);
    default:
        if (tag == T::Td || tag == T::Th) {
            if (open_.inScope(tag, S::Table)) {
                open_.generateImpliedEnds();
                open_.popUntil({tag});
                open_.clearToMarker();
                mode_ = Mode::InRow;
            }
            return true;
        }
        if (tag == T::Table || tag == T::Tr || sections) {
            // The scope is checked for the element the tag names, not for the cell, so a stray
            // </thead> in a <tbody> does not end the cell.
            if (!open_.inScope(tag, S::Table)) {
                return true;
            }
            open_.generateImpliedEnds();
            // Either kind of cell may be the open one, so popping stops at the first <td> or <th>.
            open_.popUntil({T::Td, T::Th});
            open_.clearToMarker();
            mode_ = Mode::InRow;
            return false;
        }
        return tableTag(tag, {T::Body, T::Caption, T::Col, T::Colgroup, T::Html}) ? true
                                                                                  : endInBody(t);
    }
}

// Inside a <select> few tags make elements: options, option groups, scripts and templates. The
// rest are dropped, or end the <select> first.
bool PageTree::startInSelect(Mode mode, const Token& t) {
    using S = OpenElements::Scope;
    const HtmlTag tag = t.tag;
    // In a table, a table tag ends the <select> and is read again in the mode resetMode() finds,
    // so a forgotten </select> does not swallow the rows after it.
    if (mode == Mode::InSelectInTable &&
        tableTag(tag, {T::Caption, T::Table, T::Tbody, T::Tfoot, T::Thead, T::Tr, T::Td, T::Th})) {
        open_.popUntil({T::Select});
        resetMode();
        return false;
    }
    switch (tag) {
    case T::Html:
        return startInBody(t);
    case T::Option:
    case T::Optgroup:
        if (open_.current().is(T::Option)) {
            open_.pop();
        }
        // The option is closed first, since it hides the group beneath it: in
        // <optgroup><option><optgroup> both go, and the new group becomes a sibling of the first.
        // A new <option> leaves the group open.
        if (tag == T::Optgroup && open_.current().is(T::Optgroup)) {
            open_.pop();
        }
        insert(t, tag);
        return true;
    case T::Select:
    case T::Input:
    case T::Keygen:
    case T::Textarea:
        if (!open_.inScope(T::Select, S::Select)) {
            return true;
        }
        open_.popUntil({T::Select});
        resetMode();
        // A <select> inside a <select> acts as its end tag and is used up. The other three close
        // it and are read again, so that they make elements after it.
        return tag == T::Select;
    case T::Script:
    case T::Template:
        return startInHead(t);
    default:
        return true;
    }
}

bool PageTree::endInSelect(Mode mode, const Token& t) {
    using S = OpenElements::Scope;
    const HtmlTag tag = t.tag;
    if (mode == Mode::InSelectInTable &&
        tableTag(tag, {T::Caption, T::Table, T::Tbody, T::Tfoot, T::Thead, T::Tr, T::Td, T::Th})) {
        // Unlike a start tag, an end tag closes the <select> only if the element it names is open
        // around it: </caption> in a cell's <select> is dropped when no caption is open.
        if (!open_.inScope(tag, S::Table)) {
            return true;
        }
        open_.popUntil({T::Select});
        resetMode();
        return false;
    }
    switch (tag) {
    case T::Optgroup:
        // </optgroup> may close an option left open, but only one that stands directly in a group.
        // With an option whose parent is something else nothing is popped, as the check below
        // fails too. The size check comes before the entry under the top is read.
        if (open_.current().is(T::Option) && open_.size() >= 2 &&
            open_.at(open_.size() - 2).is(T::Optgroup)) {
            open_.pop();
        }
        if (open_.current().is(T::Optgroup)) {
            open_.pop();
        }
        return true;
    case T::Option:
        if (open_.current().is(T::Option)) {
            open_.pop();
        }
        return true;
    case T::Select:
        if (open_.inScope(T::Select, S::Select)) {
            open_.popUntil({T::Select});
            resetMode();
        }
        return true;
    case T::Template:
        return endInHead(t);
    default:
        return true;
    }
}
