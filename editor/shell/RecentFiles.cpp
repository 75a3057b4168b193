/*
 * Keeps the recent names and their menu entries in step. attach has to come first, as the other
 * methods use its actions; show_recent then counts the loaded names.
 */
#include "RecentFiles.h"

#include "shell/MenuText.h"

#include <QAction>

void RecentFiles::attach(QAction* divider, const QList<QAction*>& entries) {
    filediv = divider;
    filelist = entries;
}

void RecentFiles::show_entry(int i) {
    filelist[i]->setText(MenuText::of(recent_files[i]));
    filelist[i]->setVisible(true);
}

void RecentFiles::show_recent() {
    if (!recent_files[0].isEmpty()) {
        filediv->setVisible(true);
    }
    int i = 0;
    // Stops at the first empty name, so names after a gap are not shown.
    while (i < kShown && !recent_files[i].isEmpty()) {
        show_entry(i);
        ++i;
    }
    recent_count = i;
}

void RecentFiles::process_recent(const QString& n) {
    if (recent_count == 0) {
        filediv->setVisible(true);
    }
    // File names on this system differ when their letter case does.
    for (int i = 0; i < recent_count; ++i) {
        // The entries show recent_files(0) to recent_files(recent_count - 1) as their captions.
        if (recent_files[i] == n) {
            // A name already shown keeps its position.
            return;
        }
    }
    if (recent_count < kShown) {
        ++recent_count;
    }
    // Runs from the end so that no name is overwritten before it is copied: A, B becomes N, A, B.
    for (int i = kStored - 1; i >= 1; --i) {
        recent_files[i] = recent_files[i - 1];
    }
    recent_files[0] = n;
    for (int i = 0; i < recent_count; ++i) {
        show_entry(i);
    }
}

void RecentFiles::rename(const QString& from, const QString& to) {
    for (int i = 0; i < kStored; ++i) {
        if (recent_files[i] == from) {
            recent_files[i] = to;
            // The ninth name has no entry to update.
            if (i < recent_count) {
                show_entry(i);
            }
        }
    }
}
