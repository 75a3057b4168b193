#pragma once

#include <QMenu>

class Host;
class TagsController;

// The right-click menu of a document: the most used tags and the document commands. Its
// items carry their names as object names.
class FloatMenu : public QMenu {
    Q_OBJECT
public:
    FloatMenu(Host& host, TagsController& tags);
};
