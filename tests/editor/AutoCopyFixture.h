#pragma once

#include "MainFixture.h"
#include "generators/autocopy_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// The program with pages in a folder of their own and the Auto Copy Mode dialog answered
// through its real buttons, the way the user clicks them.
class AutoCopyFixture : public MainFixture {
protected:
    // A page whose components the user has chosen before: no save-first notice, no copies, so
    // that each command's own questions are the only ones.
    Main& startWithPlainChoices() {
        Main& m = start();
        doc().notified_about_autocopy = true;
        return m;
    }
    // Puts text into the document with the caret at its "|".
    void textWithCaret(const QString& marked) {
        QString text = marked;
        const int caret = static_cast<int>(text.indexOf('|'));
        text.remove(caret, 1);
        rtb().setText(text);
        rtb().setSelStart(caret);
    }
    // Queues the object name of the button to click next time the dialog comes up ("choice(0)"
    // to "choice(3)", "Cancel"), or "close" for the title bar's close box.
    void answerAutoCopy(const QString& button) {
        if (!poll_) {
            poll_ = new QTimer(main.get());
            QObject::connect(poll_, &QTimer::timeout, poll_, [this] { answerShownDialog(); });
            poll_->start(5);
        }
        autoCopyAnswers_.push_back(button);
    }

    // A saved page in its own folder, opened as the current document.
    QString openPage(const QString& folder = "site") {
        const QString site = dir.path() + "/" + folder;
        QDir().mkpath(site);
        const QString page = site + "/page.htm";
        QFile f(page);
        f.open(QIODevice::WriteOnly);
        f.close();
        main->do_open(page);
        return site;
    }

    // A component in a folder away from the page.
    QString component(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(dir.path() + "/pics");
        return file("pics/" + name, bytes);
    }

    // Texts of the Auto Copy Mode dialogs shown so far.
    QStringList autoCopyShown;

private:
    void answerShownDialog() {
        auto* d = qobject_cast<autocopy_dialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || autoCopyAnswers_.empty()) {
            return;
        }
        autoCopyShown << d->message->text();
        const QString button = autoCopyAnswers_.front();
        autoCopyAnswers_.pop_front();
        if (button == "close") {
            d->close();
        } else {
            d->findChild<QPushButton*>(button)->click();
        }
    }

    QTimer* poll_ = nullptr;
    std::deque<QString> autoCopyAnswers_;
};

// While it lives, this thread is held to the file permissions even when it runs as the
// superuser, the way any other user is: a folder without write permission takes no new file,
// one without read permission lists nothing. Capabilities belong to a thread, and the program's
// file work happens on the thread that makes this.
class FilePermissionsApply {
public:
    FilePermissionsApply() {
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header_, lowered);
    }
    ~FilePermissionsApply() { ::syscall(SYS_capset, &header_, saved_); }
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};
