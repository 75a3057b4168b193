#pragma once

#include "SetupUi.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

// SetupUi for tests: answers from queues and records every question. A dialog is shown without
// a modal loop and handed to the next dialog script, which works its real controls; its result
// is what those controls made of it.
class ScriptedSetupUi : public SetupUi {
public:
    using DialogScript = std::function<void(QDialog&)>;

    struct Question {
        QString kind; // "dialog", "message" or "directory"
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    };

    // Clicks the control whose object name is id.
    static DialogScript Press(int id);
    // Types text into the edit 1001 and presses id.
    static DialogScript Type(const QString& text, int id = 1);

    void QueueDialog(DialogScript script) { m_dialogs.push_back(std::move(script)); }
    void QueueDirectory(const QString& folder) { m_directories.push_back(folder); }

    int RunDialog(QDialog& dlg) override;
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons) override;
    QString ChooseDirectory(QWidget* parent, const QString& title, const QString& start) override;

    // The titles of the dialogs and the texts of the messages, in the order asked.
    QStringList Transcript() const;
    // The texts of the messages only.
    QStringList Messages() const;

    std::vector<Question> questions;
    QStringList chooserStarts; // the initial folder of every folder chooser

private:
    std::deque<DialogScript> m_dialogs;
    std::deque<QString> m_directories;
};
