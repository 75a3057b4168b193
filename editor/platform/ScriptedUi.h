#pragma once

#include "Ui.h"

#include <QList>
#include <deque>

// Answers questions from queues filled by a test and records every question asked. A question
// with no queued answer is answered Cancel (or a cancelled dialog) and counted as unexpected.
class ScriptedUi : public Ui {
public:
    struct Question {
        enum class Kind { Message, OpenFile, SaveFile } kind = Kind::Message;
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        FileRequest request;
    };

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    std::optional<FileChoice> openFile(const FileRequest& request) override;
    std::optional<FileChoice> saveFile(const FileRequest& request) override;

    void answer(Answer a) { answers.push_back(a); }
    // An empty path stands for Cancel.
    void chooseFile(const QString& path, int filterIndex = 1);

    QList<Question> asked;
    int unexpected = 0;

private:
    std::optional<FileChoice> nextFile(const FileRequest& request, Question::Kind kind);
    std::deque<Answer> answers;
    std::deque<FileChoice> files;
};
