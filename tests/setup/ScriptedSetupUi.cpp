/*
 * Stands in for the user: each dialog, message or folder request is logged first and then answered
 * from what the test queued. Dialog scripts drive the real widgets synchronously, and the dialog's
 * own result is returned. A dialog or chooser with nothing queued fails the test but still
 * returns, so the flow under test cannot hang.
 */
#include "ScriptedSetupUi.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

ScriptedSetupUi::DialogScript ScriptedSetupUi::Press(int id) {
    return [id](QDialog& dlg) {
        // Controls are looked up by object name, which is the id in decimal.
        auto* button = dlg.findChild<QAbstractButton*>(QString::number(id));
        // A failed ASSERT leaves only this lambda; RunDialog then finds the dialog still open and
        // reports that too.
        ASSERT_NE(button, nullptr)
            << "no button " << id << " in " << dlg.windowTitle().toStdString();
        button->click();
    };
}

ScriptedSetupUi::DialogScript ScriptedSetupUi::Type(const QString& text, int id) {
    return [text, id](QDialog& dlg) {
        auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("1001"));
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        Press(id)(dlg);
    };
}

int ScriptedSetupUi::RunDialog(QDialog& dlg) {
    questions.push_back({QStringLiteral("dialog"), dlg.windowTitle(), {}, {}, {}});
    if (m_dialogs.empty()) {
        ADD_FAILURE() << "unexpected dialog " << dlg.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    // The script is taken off the queue before it runs, so a dialog opened from inside it would
    // get the next one.
    const DialogScript script = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    // Rejected is the result unless the controls set another.
    dlg.setResult(QDialog::Rejected);
    dlg.show();
    script(dlg);
    if (dlg.isVisible()) {
        ADD_FAILURE() << "the script left " << dlg.windowTitle().toStdString() << " open";
        dlg.hide();
        return QDialog::Rejected;
    }
    return dlg.result();
}

QMessageBox::StandardButton ScriptedSetupUi::Ask(QWidget*, const QString& title,
                                                 const QString& text, QMessageBox::Icon icon,
                                                 QMessageBox::StandardButtons buttons) {
    questions.push_back({QStringLiteral("message"), title, text, icon, buttons});
    // The answer is Ok whichever buttons were offered; those are kept in the recorded question.
    return QMessageBox::Ok;
}

QString ScriptedSetupUi::ChooseDirectory(QWidget*, const QString& title, const QString& start) {
    questions.push_back({QStringLiteral("directory"), title, {}, {}, {}});
    chooserStarts.append(start);
    if (m_directories.empty()) {
        ADD_FAILURE() << "unexpected folder chooser";
        return {};
    }
    const QString folder = m_directories.front();
    m_directories.pop_front();
    return folder;
}

QStringList ScriptedSetupUi::Transcript() const {
    QStringList lines;
    for (const Question& q : questions) {
        // Messages appear as their bare text, the others with their kind in front, as in "dialog
        // Welcome".
        lines.append(q.kind == QStringLiteral("message") ? q.text
                                                         : q.kind + QLatin1Char(' ') + q.title);
    }
    return lines;
}

QStringList ScriptedSetupUi::Messages() const {
    QStringList texts;
    for (const Question& q : questions) {
        if (q.kind == QStringLiteral("message")) {
            texts.append(q.text);
        }
    }
    return texts;
}
