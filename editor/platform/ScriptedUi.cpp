/*
 * Plays back prepared answers in the order they were queued, with one queue for messages and
 * another shared by the open and save dialogs.
 */
#include "ScriptedUi.h"

Ui::Answer ScriptedUi::message(const QString& text, const QString& title, Icon icon,
                               Buttons buttons) {
    // Recorded before the queue is checked, so an unexpected question is in the list too.
    asked.append({Question::Kind::Message, text, title, icon, buttons, {}});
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
    asked.append({kind, {}, request.title, Icon::None, Buttons::Ok, request});
    if (files.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    const FileChoice choice = files.front();
    files.pop_front();
    // A queued cancel uses up its entry but, unlike an empty queue, does not count as unexpected.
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
