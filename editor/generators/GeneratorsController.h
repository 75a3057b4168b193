#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class Create_Dialog;
class Form_dialog;
class Host;
class SettingsStore;
class Table_Dialog;

// The generators: the page skeleton, table and input field dialogs, the colour commands, the
// link, image and sound commands with the file chooser and its auto-copy policy, and the edit
// of the value under the caret. It owns their dialogs and what they remember between uses,
// and gives the palettes' command words and the File menu's New HTML Document what they run.
class GeneratorsController : public QObject {
    Q_OBJECT
public:
    GeneratorsController(Host& host, QObject* parent);

    // The page colours the page skeleton dialog offers, as blue-green-red numbers.
    qint32 bgr_bc = 0xFFFFFF, bgr_tc = 0, bgr_lc = 0xFF0000, bgr_al = 0x0000FF, bgr_vl = 0xFF00FF;
    // The size of the last table made, offered by the next one and used by new rows.
    qint16 TableRows = 4, TableCols = 4;
    // In today's markup, the CSS declarations of the last table's cells, which new rows take;
    // before any table, those of the dialog's first table (a border of 1).
    QStringList TableCellStyle{QStringLiteral("border: 1px solid")};
    // The folders last chosen from, one for each kind of component.
    QString defgrfdir, deflnkdir, defsnddir, deffildir, defhtmdir;
    // The folder of the file last chosen through the file chooser.
    QString located_path;
    // The answer of the auto-copy dialog: its mode 1 to 4, or -1 for Cancel.
    qint16 dialog_resp = 0;

    // The remembered colours, table size and folders, with their keys and defaults.
    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;

    // The colour picker: the chosen colour's value, or oc when the user cancels.
    qint32 get_color(qint32 oc);
    // Selects the colour text ("#RRGGBB", or any seven colour characters) around the caret.
    bool select_color();
    // The colour commands: a new colour tag around the selection, or a new value for the
    // colour text at the caret.
    void do_color(bool is_new);

    // The page skeleton dialog, loaded when it is not, and shown.
    void show_create_dialog();
    Create_Dialog* create_dialog() const;
    // The Create Table dialog, loaded when it is not, and shown.
    void show_table_dialog();
    Table_Dialog* table_dialog() const;
    // The Create Table dialog, loaded hidden when it is not, offers that many columns next.
    void offer_table_columns(int columns);
    // One empty row as wide as the last table made, at the caret.
    void do_newrow();
    // The Input Field Setup dialog, loaded when it is not, and shown as it was left.
    void show_form_dialog();
    Form_dialog* form_dialog() const;

    // The file chooser: the chosen file's path, or "" when nothing was chosen. With check_file
    // non-zero the file is a component of the current page: the save-first notice and the
    // auto-copy policy apply, and a copied file comes back as its bare name.
    QString locate_file(const QString& t, const QString& f, const QString& p, int check_file);
    // The save-first notice and the auto-copy question before a component is chosen: 1 go on
    // (copying allowed), 2 abandon the choice, anything else go on without asking about copies.
    int test_autocopy();
    // Copies src into the current page's folder; the name the page refers to it by.
    QString do_autocopy(const QString& src);

    // Links, images and sounds.
    void do_newlink();
    void do_editlink();
    void do_newimage();
    void do_editimage();
    void do_newsound();
    // Selects the double-quoted value around the caret and returns it: " " for empty quotes,
    // "" (nothing selected) when the caret is in no value.
    QString select_quoted();
    // The value around the caret, or the caret itself, becomes v, selected.
    void replace_quoted(const QString& v);
    // Edits the value under the caret when it names a colour, a link or a file; false when it
    // names nothing the program knows.
    bool edit_value_at_caret();

private:
    Table_Dialog* load_table_dialog();
    // The link commands' choice: a shortcut's address (address true), or a plain file under
    // the auto-copy policy; "" when the command is to stop.
    QString choose_link(const QString& title, bool& address);
    // A chosen file or address as the current markup writes it between an attribute's quotes.
    QString written_value(const QString& chosen, bool address) const;
    // The picture whose src value is selected gets the width and height of size.
    void resize_picture(QSize size);
    void do_editsound();
    void do_edithtml();

    Host& host_;
    QPointer<Create_Dialog> create_dialog_;
    QPointer<Table_Dialog> table_dialog_;
    QPointer<Form_dialog> form_dialog_;
};
