#include "QtUi.h"

#include "MessageLines.h"
#include "NumberBox.h"

#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>

Ui::Answer QtUi::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    QMessageBox box(parent_);
    box.setText(text);
    fit_text(box);
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void QtUi::fit_text(QMessageBox& box) {
    // Qt breaks a message box's text at a fixed width, so that a line a little longer than
    // that ends in one word on a line of its own. The text is broken here instead, and the box
    // made as wide as its widest line: within the width Qt allows a message box on the screen.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || Qt::mightBeRichText(label->text())) {
        return;
    }
    const QScreen* screen = parent_ ? parent_->screen() : box.screen();
    // Qt's widest box, less room for the icon and the margins.
    const int widest = std::min(screen->availableGeometry().width() - 480, 1000) - 120;
    const QFontMetrics metrics(label->font());
    const QString lines = MessageLines::wrapped(label->text(), metrics, std::max(widest, 240));
    label->setText(lines);
    label->setMinimumWidth(MessageLines::width(lines, metrics));
}

QStringList QtUi::nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Programs are told by their permission, not their name: every name is shown and the
        // dialog leaves out the files that cannot be run.
        if (patterns == QLatin1String(kProgramPattern)) {
            patterns = QStringLiteral("*");
        }
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QStringLiteral(" (") + patterns + QLatin1Char(')');
        // A description that already names its patterns ("Text Files (*.txt)") keeps its own.
        filters << (parts[i].endsWith(shown) ? parts[i] : parts[i] + shown);
    }
    return filters;
}

QStringList QtUi::dialogFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    const QStringList shown = nameFilters(filter);
    QStringList filters;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Programs are told by their permission (see nameFilters): every name matches.
        const QString written = parts[2 * i + 1] == QLatin1String(kProgramPattern)
                                    ? QStringLiteral("*")
                                    : parts[2 * i + 1];
        QStringList patterns = written.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            QString blind;
            for (const QChar c : pattern) {
                const QChar lower = c.toLower();
                const QChar upper = c.toUpper();
                blind +=
                    lower == upper ? QString(c) : QStringLiteral("[%1%2]").arg(lower).arg(upper);
            }
            // A pattern with classes of its own is left as it was written.
            pattern = pattern.contains(QLatin1Char('[')) ? pattern : blind;
        }
        const QString matched = patterns.join(QLatin1Char(' '));
        // Patterns without letters ("*") match as they stand and are not given twice.
        filters << (shown[i].endsWith(QStringLiteral(" (") + matched + QLatin1Char(')'))
                        ? shown[i]
                        : shown[i] + QStringLiteral(" (") + matched + QLatin1Char(')'));
    }
    return filters;
}

std::optional<Ui::FileChoice> QtUi::runFileDialog(const FileRequest& request, bool save) {
    QFileDialog dialog(parent_, request.title, request.initialDir);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The patterns that match are the last parenthesised part of each filter; the dialog shows
    // what stands before it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = dialogFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    const QStringList parts = request.filter.split(QLatin1Char('|'));
    const QStringList shown = nameFilters(request.filter);
    // The dialog names the chosen filter whole, as shown with its patterns, or (without its
    // details) by its description alone, depending on the dialog and the moment.
    const auto indexOf = [&](const QString& chosen) -> qsizetype {
        const QString name = chosen.trimmed();
        for (qsizetype i = 0; i < filters.size(); ++i) {
            const QString shownAlone = shown[i].left(shown[i].lastIndexOf(QLatin1String(" (")));
            if (name == filters[i] || name == shown[i] || name == shownAlone) {
                return i;
            }
        }
        return -1;
    };
    const QDir::Filters everything = dialog.filter() | QDir::AllDirs;
    auto showFilesOf = [&](const QString& chosen) {
        const qsizetype i = indexOf(chosen);
        const bool programs = i >= 0 && 2 * i + 1 < parts.size() &&
                              parts[2 * i + 1] == QLatin1String(kProgramPattern);
        dialog.setFilter(programs ? everything | QDir::Executable : everything);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, showFilesOf);
    showFilesOf(dialog.selectedNameFilter());
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedNameFilter();
    return FileChoice{dialog.selectedFiles().constFirst(), static_cast<int>(indexOf(chosen)) + 1};
}

std::optional<Ui::FileChoice> QtUi::openFile(const FileRequest& request) {
    return runFileDialog(request, false);
}

std::optional<Ui::FileChoice> QtUi::saveFile(const FileRequest& request) {
    return runFileDialog(request, true);
}

std::optional<QFont> QtUi::chooseFont(const QFont& preset) {
    // The dialog lists installed families only. A preset whose first family is not installed
    // (a stored name with stand-ins behind it) would open it on some unrelated font, and OK
    // would then change the font: it opens on the family the preset is really shown in.
    QFont shown = preset;
    shown.setFamily(QFontInfo(preset).family());
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, shown, parent_);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QColor> QtUi::chooseColor() {
    const QColor color = QColorDialog::getColor(Qt::white, parent_);
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

bool QtUi::choosePrinter(QPrinter& printer, bool selection) {
    QPrintDialog dialog(&printer, parent_);
    // No page ranges; the selection only when there is one. Printing into a PDF file is
    // offered only where the system has no printer, so that the dialog never lists nothing.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile,
                     QPrinterInfo::availablePrinterNames().isEmpty());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    if (selection) {
        printer.setPrintRange(QPrinter::Selection);
    }
    return dialog.exec() == QDialog::Accepted;
}

QAction* QtUi::popupMenu(QMenu& menu) {
    return menu.exec(QCursor::pos());
}

std::optional<int> QtUi::askNumber(const QString& text, const QString& title, int value, int lowest,
                                   int highest) {
    NumberBox box(parent_, text, title, value, lowest, highest);
    return box.exec() == QDialog::Accepted ? box.number() : std::nullopt;
}

std::optional<QString> QtUi::askText(const QString& text, const QString& title,
                                     const QString& value) {
    bool ok = false;
    const QString typed =
        QInputDialog::getText(parent_, title, text, QLineEdit::Normal, value, &ok);
    return ok ? std::optional<QString>(typed) : std::nullopt;
}
