#pragma once

#include "livepreview/LiveServer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class Child;
class Host;
class QLabel;
class SettingsStore;

// Live Preview: a document's page served to the user's browsers from this machine, its unsaved
// text standing in for its file, and reloaded in each of them after every pause in typing.
// Each document is live or not on its own; the server runs while any of them is.
class LivePreviewController : public QObject {
    Q_OBJECT
public:
    // Wires Preview > Live Preview and Copy Live Address, and the status bar's live panel.
    LivePreviewController(Host& host, QObject* parent);

    // LivePreviewPause: the pause in typing, in milliseconds, after which browsers reload.
    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;

    // Live Preview for the current document: on serves it and opens the browser on it once.
    void set_live(bool on);
    bool is_live(const Child* doc) const { return live_.contains(const_cast<Child*>(doc)); }
    // The document's live address, or "" when it is not live.
    QString address(const Child* doc) const;
    // Copy Live Address: the current document's, for a phone or a second browser.
    void copy_address();
    // The menu item and the status bar follow the current document.
    void current_document_changed();
    const LiveServer& server() const { return server_; }

private:
    struct Live {
        QString token;
        // Where the page was served from, to notice a Save As.
        QString folder;
        QString fileName;
    };
    void watch(Child* doc);
    void text_changed(Child* doc);
    // After the pause in doc's typing: the browsers of every live page it is part of follow.
    void paused(Child* doc);
    void stop_live(Child* doc);
    // Where doc's page is served from: its folder ("" for one never saved) and its name.
    static std::pair<QString, QString> place(const Child* doc);
    // doc may have been saved under another name: its page follows.
    void maybe_moved(Child* doc);
    void show_state();
    // The open document whose file is at path (a canonical path) and holds changes.
    std::optional<QString> open_text(const QString& path) const;
    // The path below the live page's folder of doc's file, or "" when it lies outside.
    QString below(const Child* page, const Child* doc) const;

    Host& host_;
    LiveServer server_;
    QHash<Child*, Live> live_;
    QSet<Child*> watched_;
    QHash<Child*, QTimer*> pauses_;
    QLabel* panel_ = nullptr;
    int pause_ms_ = 150;
};
