#pragma once

#include <QMenu>

class Main;

// The right-click menu of a document: the most used tags and the document commands. Its
// items carry their names as object names.
class FloatMenu : public QMenu {
    Q_OBJECT
public:
    explicit FloatMenu(Main& main);
};
