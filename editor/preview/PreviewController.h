#pragma once

#include "preview/BrowserSlots.h"

#include <QObject>

class Host;
class SettingsStore;

// Browser preview: the six browser slots, the menu items that choose and set them, and the
// preview of the current document through a temporary page beside it.
class PreviewController : public QObject {
    Q_OBJECT
public:
    // Wires the Setup and Preview menu items the shell made.
    PreviewController(Host& host, QObject* parent);

    BrowserSlots browser;

    // The slots as the last run left them; on a first run, the desktop's browser in the first.
    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;
    // The preview page of this run goes with the program.
    void remove_preview_file();

    // The program the desktop opens web pages with, or "" when it names none.
    static QString get_default_browser();
    // Preview: the current text in the browser of the current slot.
    void do_preview();
    // The page at url in the browser of the current slot, or, when the slot names no program
    // that can run, in the desktop's browser; the user is told when neither starts.
    void open_url(const QString& url);
    // Setup > Identify Browser > Browser index+1: choose that slot's program.
    void setup_browser(int index);
    // Preview > Select & Launch > Browser index+1: make that slot current, then preview.
    void sel_browser(int index);

private:
    QString pick_executable(const QString& title, const QString& current);
    // A browser that did not start, or gave up at once: the palettes come back and the user
    // is told why.
    void browser_failed(const QString& program, const QString& reason);
    void check_slot(int index, bool checked);

    Host& host_;
};
