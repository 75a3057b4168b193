/*
 * Plays the user's part in a test: a question is recorded in asked, then answered from the front
 * of the queue for its kind. An empty queue raises unexpected and gives the cancelled result,
 * while a queued cancel leaves the count alone. Because the queues are separate, a test only has
 * to keep the order within one kind. Opening and saving files are the exception: they share one
 * queue.
 */
#include "ScriptedUi.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>

Ui::Answer ScriptedUi::message(const QString& text, const QString& title, Icon icon,
                               Buttons buttons) {
    // Recorded before the queue is looked at, so a question nobody expected can be found in asked
    // as well.
    asked.append({Question::Kind::Message, text, title, icon, buttons, {}, false, {}});
    if (answers.empty()) {
        ++unexpected;
        return Answer::Cancel;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedUi::chooseFile(const QString& path, int filterIndex) {
    files.push_back(FileChoice{path, filterIndex});
}

std::optional<Ui::FileChoice> ScriptedUi::nextFile(const FileRequest& request,
                                                   Question::Kind kind) {
    asked.append({kind, {}, request.title, Icon::None, Buttons::Ok, request, false, {}});
    if (files.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    const FileChoice choice = files.front();
    files.pop_front();
    // The cancel has been taken from the queue by now, so the next request gets the entry after
    // it.
    if (choice.path.isEmpty()) {
        return std::nullopt;
    }
    return choice;
}

std::optional<Ui::FileChoice> ScriptedUi::openFile(const FileRequest& request) {
    return nextFile(request, Question::Kind::OpenFile);
}

std::optional<Ui::FileChoice> ScriptedUi::saveFile(const FileRequest& request) {
    return nextFile(request, Question::Kind::SaveFile);
}

std::optional<QFont> ScriptedUi::chooseFont(const QFont& preset) {
    asked.append({Question::Kind::Font, {}, {}, Icon::None, Buttons::Ok, {}, false, {}});
    // Keeps the preset of the latest call, even when no font is queued.
    presetFont = preset;
    if (fonts.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    const std::optional<QFont> font = fonts.front();
    fonts.pop_front();
    return font;
}

std::optional<QColor> ScriptedUi::chooseColor() {
    asked.append({Question::Kind::Color, {}, {}, Icon::None, Buttons::Ok, {}, false, {}});
    if (colors.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    const std::optional<QColor> color = colors.front();
    colors.pop_front();
    return color;
}

bool ScriptedUi::choosePrinter(QPrinter& printer, bool selection) {
    asked.append({Question::Kind::Print, {}, {}, Icon::None, Buttons::Ok, {}, selection, {}});
    if (printers.empty()) {
        ++unexpected;
        return false;
    }
    const QString path = printers.front();
    printers.pop_front();
    // Tested before the printer is touched: on a cancel the caller's printer keeps its settings.
    if (path.isEmpty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (selection) {
        printer.setPrintRange(QPrinter::Selection);
    }
    return true;
}

QAction* ScriptedUi::popupMenu(QMenu& menu) {
    // The names are in menu order; an item without a name, such as a separator, adds an empty
    // string. Items of submenus are not listed or found.
    QStringList names;
    for (const QAction* item : menu.actions()) {
        names << item->objectName();
    }
    asked.append(
        {Question::Kind::Menu, {}, menu.title(), Icon::None, Buttons::Ok, {}, false, names});
    if (menuItems.empty()) {
        ++unexpected;
        return nullptr;
    }
    const QString name = menuItems.front();
    menuItems.pop_front();
    for (QAction* item : menu.actions()) {
        // Without the test for an empty name, a dismissal would trigger the first unnamed item.
        if (!name.isEmpty() && item->objectName() == name) {
            // The action's slots run here, before the caller gets the item back. A name that no
            // item has ends like a dismissal and does not raise unexpected.
            item->trigger();
            return item;
        }
    }
    return nullptr;
}

std::optional<int> ScriptedUi::askNumber(const QString& text, const QString& title, int value,
                                         int lowest, int highest) {
    asked.append({Question::Kind::Number,
                  text,
                  title,
                  Icon::None,
                  Buttons::OkCancel,
                  {},
                  false,
                  {QString::number(value), QString::number(lowest), QString::number(highest)}});
    // With a range of 1 to 10 and 50, 7 queued, 50 is dropped and 7 returned. If 50 were the only
    // entry, the queue would run empty and the question would count as unexpected.
    while (!numbers.empty()) {
        const std::optional<int> n = numbers.front();
        numbers.pop_front();
        // Empty is tested first: it ends the question as a cancel and has no number to compare.
        if (!n || (*n >= lowest && *n <= highest)) {
            return n;
        }
    }
    ++unexpected;
    return std::nullopt;
}

std::optional<QString> ScriptedUi::askText(const QString& text, const QString& title,
                                           const QString& value) {
    asked.append(
        {Question::Kind::Text, text, title, Icon::None, Buttons::OkCancel, {}, false, {value}});
    if (lines.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    const TextAnswer a = lines.front();
    lines.pop_front();
    // An accepted offer returns the value passed in by the caller; otherwise the typed line is
    // returned, which is empty for a cancel.
    return a.offered ? std::optional<QString>(value) : a.line;
}
