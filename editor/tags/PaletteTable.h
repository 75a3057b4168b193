#pragma once

#include <QList>
#include <QString>

// The seven tag palettes: their windows, captions, category tabs and fixed tabs. A palette's
// number is its index everywhere: category tab, menu item tags(n), strip TabStrip(n) and
// stacking place.
class PaletteTable {
public:
    static constexpr int kCount = 7;
    // The Custom palette, whose tabs are the user's own commands.
    static constexpr int kCustom = 6;

    struct Tab {
        QString caption;
        QString tag;
        QString tooltip;
    };
    struct Category {
        QString form;
        QString caption;
        QString tooltip;
        int helpTopic;
    };

    static const Category& category(int n);
    // The fixed tabs of palettes 0 to 5; the Custom palette has none of its own.
    static const QList<Tab>& tabs(int n);

    // A form's action is the address of the author's own form handler; this one is a
    // placeholder for the author to replace, the same in both markups.
    static const QString kFormHandler;
    static const QString kNewForm;
};
