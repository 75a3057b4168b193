#pragma once

#include "services/dialogs/Ui.h"

#include <QList>
#include <QStringList>
#include <deque>

// Answers questions from queues filled by a test and records every question asked. A question
// with no queued answer is answered Cancel (or a cancelled dialog) and counted as unexpected.
class ScriptedUi : public Ui {
public:
    struct Question {
        enum class Kind {
            Message,
            OpenFile,
            SaveFile,
            Font,
            Color,
            Print,
            Menu,
            Number,
            Text
        } kind = Kind::Message;
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        FileRequest request;
        // Print: whether "Selection" was preselected. Menu: the object names of its items.
        // Number: the value offered, the lowest and the highest. Text: the text offered.
        bool selection = false;
        QStringList items;
    };

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    std::optional<FileChoice> openFile(const FileRequest& request) override;
    std::optional<FileChoice> saveFile(const FileRequest& request) override;
    std::optional<QFont> chooseFont(const QFont& preset) override;
    std::optional<QColor> chooseColor() override;
    bool choosePrinter(QPrinter& printer, bool selection) override;
    QAction* popupMenu(QMenu& menu) override;
    std::optional<int> askNumber(const QString& text, const QString& title, int value, int lowest,
                                 int highest) override;
    std::optional<QString> askText(const QString& text, const QString& title,
                                   const QString& value) override;

    void answer(Answer a) { answers.push_back(a); }
    // An empty path stands for Cancel.
    void chooseFile(const QString& path, int filterIndex = 1);
    // Empty stands for Cancel.
    void pickFont(const std::optional<QFont>& font) { fonts.push_back(font); }
    // Empty stands for Cancel.
    void pickColor(const std::optional<QColor>& color) { colors.push_back(color); }
    // Prints into a PDF file at that path; an empty path stands for Cancel.
    void printTo(const QString& pdfPath) { printers.push_back(pdfPath); }
    // Chooses the menu item with that object name; an empty name dismisses the menu.
    void pickMenuItem(const QString& name) { menuItems.push_back(name); }
    // Types a number into the number box; the box refuses one outside its range, as the real
    // box does, and takes the next. Empty stands for Cancel.
    void typeNumber(const std::optional<int>& n) { numbers.push_back(n); }
    // Types a line into the text box in place of what it offers; empty stands for Cancel.
    void typeText(const std::optional<QString>& line) { lines.push_back({false, line}); }
    // Takes what the text box offers, as Enter would.
    void acceptText() { lines.push_back({true, {}}); }

    QFont presetFont;

    QList<Question> asked;
    int unexpected = 0;

private:
    std::optional<FileChoice> nextFile(const FileRequest& request, Question::Kind kind);
    std::deque<Answer> answers;
    std::deque<FileChoice> files;
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QColor>> colors;
    std::deque<QString> printers;
    std::deque<QString> menuItems;
    std::deque<std::optional<int>> numbers;
    struct TextAnswer {
        bool offered = false;
        std::optional<QString> line;
    };
    std::deque<TextAnswer> lines;
};
