#pragma once

#include <QStringView>

// A part of a text, start..end, and what takes its place.
struct TextPiece {
    qsizetype start;
    qsizetype end;
    QStringView text;
};
