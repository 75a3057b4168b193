#pragma once

#include "preview/BrowserSlots.h"

#include <QObject>
#include <memory>

class Host;
class QTemporaryDir;
class SettingsStore;

// Browser preview: the six browser slots, the menu items that choose and set them, and the
// preview of the current document through a temporary page: in a folder of our own, or
// beside the document when the page refers to files by relative addresses.
class PreviewController : public QObject {
    Q_OBJECT
public:
    // Wires the Setup and Preview menu items the shell made.
    PreviewController(Host& host, QObject* parent);
    ~PreviewController() override;

    BrowserSlots browser;

    // The slots as the last run left them; on a first run, the desktop's browser in the first.
    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;
    // The preview page of this run goes with the program, and the folder of our own with it.
    void remove_preview_file();

    // The program the desktop opens web pages with, or "" when it names none.
    static QString get_default_browser();
    // Preview: the current text in the browser of the current slot.
    void do_preview();
    // The page at url in the browser of the current slot, or, when the slot names no program
    // that can run, in the desktop's browser; the user is told when neither starts.
    void open_url(const QString& url);
    // Setup > Identify Browser > Browser index+1: choose that slot's browser from the installed
    // ones, or any program with the chooser (at once when none is installed).
    void setup_browser(int index);
    // Preview > Select & Launch > Browser index+1: make that slot current, then preview.
    void sel_browser(int index);

private:
    QString pick_executable(const QString& title, const QString& current);
    // A browser that did not start, or gave up at once: the palettes come back and the user
    // is told why.
    void browser_failed(const QString& program, const QString& reason);
    void check_slot(int index, bool checked);
    // The slots' items in both menus say which browser each holds.
    void show_slot_names();
    // A folder only this user can read, made at the first preview that needs it and removed
    // with everything in it at the end; "" when none can be made.
    QString private_folder();

    std::unique_ptr<QTemporaryDir> private_;

    Host& host_;
};
