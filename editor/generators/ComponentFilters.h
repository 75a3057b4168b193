#pragma once

#include <QString>

// The file-type filters of the choosers of a page's pictures and sounds. They keep their old
// names but list the formats pages use today, so that a PNG or an MP3 is not hidden from the
// author behind "All Files".
class ComponentFilters {
public:
    static QString pictures();
    static QString sounds();
};
