#pragma once

#include <QList>
#include <QString>
#include <functional>

class RandomSource;

// The kinds of step the walk takes, each with its weight: how often it is tried against the
// others. A step that cannot be taken now (no document open, no dialog shown) says so and
// another is drawn.
class StepTable {
public:
    // Takes the step and returns true, or returns false when it cannot be taken now.
    using Take = std::function<bool()>;

    void add(const QString& name, int weight, Take take);
    // Draws steps by weight until one is taken; the name of the step taken, "" when none
    // could be after many draws.
    QString take_one(RandomSource& random) const;

private:
    struct Entry {
        QString name;
        int weight;
        Take take;
    };
    QList<Entry> entries_;
    int total_ = 0;
};
