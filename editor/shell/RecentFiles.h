#pragma once

#include <QList>
#include <QString>
#include <array>

class QAction;

// The recent-file list at the end of the File menu: nine names, most recent first, of which
// the menu shows at most eight. The menu actions belong to the main window.
class RecentFiles {
public:
    static constexpr int kStored = 9;
    static constexpr int kShown = 8;

    std::array<QString, kStored> recent_files;
    int recent_count = 0;

    void attach(QAction* divider, const QList<QAction*>& entries);
    void show_recent();
    void process_recent(const QString& n);
    // A listed file now has another name: its entry follows it, in its place.
    void rename(const QString& from, const QString& to);

private:
    void show_entry(int i);
    QAction* filediv = nullptr;
    QList<QAction*> filelist;
};
