#pragma once

#include <QObject>
#include <QString>

class Child;
class Host;
class SettingsStore;

// The documents' own operations: new, open, close, save, save as, save all, the caption that
// shows a change, the clipboard, printing and the default font. The windows themselves live
// in the host's workspace, which keeps their list and which of them is current.
class DocumentsController : public QObject {
    Q_OBJECT
public:
    DocumentsController(Host& host, QObject* parent);

    // Document windows created since start: a blank document is named after it.
    qint16 documentnum = 0;
    // The file-type filter preselected in the Open and Save dialogs, and the folder the Open
    // dialog starts in: both follow every file opened or saved through a dialog.
    qint32 filteridx = 1;
    QString initdir = QStringLiteral("\\");

    // filteridx and initdir as the last run left them.
    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;

    void do_new(int show);
    void do_open(const QString& filename);
    void do_close();
    void do_status(int always);
    int do_save();
    bool do_saveas(bool ok_to_overwrite);
    void save_all_changed();

    void do_cut();
    void do_copy();
    void do_paste();
    void do_paste_selection(int pos);
    void do_select_all();
    void do_print();
    void choose_default_font();

private:
    bool write_document(Child& doc, const QString& path);
    void tell_about_unkept_characters(const QString& filename);

    Host& host_;
};
