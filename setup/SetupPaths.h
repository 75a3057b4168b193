#pragma once

#include <QString>
#include <optional>

// Path helpers of the installer. Either slash counts as a separator, so a destination typed the
// old way ("C:\QUARN\") is understood; paths are written with "/".

// Rewrites path in place: every separator becomes "/", runs of separators become one, and one
// trailing separator is dropped (so "/" becomes empty). An empty path stays empty.
void NormalizePath(QString& path);

// The outcome of CreatePath. unexpectedError is the system's error code when creation failed
// for a reason other than a missing parent, an existing folder or a denied access; 0 otherwise.
struct CreatePathResult {
    bool ok = false;
    int unexpectedError = 0;
};

// Creates the folder path and its missing parents. An existing folder, or one the system
// denies access to, counts as there: the copy that follows reports what is really wrong.
CreatePathResult CreatePath(const QString& path);

// The process's current directory, or empty when the system cannot give it (for example
// because the folder was removed).
std::optional<QString> CurrentDirectory();
bool SetCurrentDirectory(const QString& path);
