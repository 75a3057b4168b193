#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QMenu;
class QAction;
class QPrinter;

// The one seam between the program and its standard dialogs and message boxes. The window
// layer asks through it; QtUi shows real dialogs, ScriptedUi answers from a queue in tests.
class Ui {
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    // A file dialog request in the program's own terms: the filter is the "Name|*.a;*.b|..."
    // list and filter indices count from 1.
    // In a filter, the pattern that stands for the files the user may run, which here have no
    // name ending of their own: "Executable Files|+x|All Files|*".
    static constexpr const char* kProgramPattern = "+x";
    struct FileRequest {
        QString title;
        QString filter;
        QString initialDir;
        QString fileName;
        int filterIndex = 1;
    };
    struct FileChoice {
        QString path;
        int filterIndex = 1;
    };

    virtual ~Ui() = default;
    virtual Answer message(const QString& text, const QString& title, Icon icon,
                           Buttons buttons) = 0;
    // Empty when the user cancels.
    virtual std::optional<FileChoice> openFile(const FileRequest& request) = 0;
    virtual std::optional<FileChoice> saveFile(const FileRequest& request) = 0;
    // The font dialog, preset with the given font; empty when cancelled.
    virtual std::optional<QFont> chooseFont(const QFont& preset) = 0;
    // The colour dialog, not preset; empty when cancelled.
    virtual std::optional<QColor> chooseColor() = 0;
    // The print dialog for the given printer, with "Selection" preselected when asked; false
    // when cancelled.
    virtual bool choosePrinter(QPrinter& printer, bool selection) = 0;
    // Pops up a menu at the mouse pointer and waits; the chosen item, or nullptr.
    virtual QAction* popupMenu(QMenu& menu) = 0;
    // Asks for a whole number from lowest to highest, offering `value`; the box takes no other.
    // Empty when cancelled.
    virtual std::optional<int> askNumber(const QString& text, const QString& title, int value,
                                         int lowest, int highest) = 0;
    // Asks for a line of text, offering `value`; an empty line is an answer like any other.
    // Empty when cancelled.
    virtual std::optional<QString> askText(const QString& text, const QString& title,
                                           const QString& value) = 0;
};
