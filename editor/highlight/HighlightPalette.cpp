/*
 * Maps a kind of span to a hue and gives it a lightness that depends on the page's brightness,
 * while comments bypass the hue and blend the palette's own text and page colours.
 */
#include "HighlightPalette.h"

#include <QPalette>

namespace {

// A hue in degrees, or -1 for the comments' grey.
int hue(HighlightKind kind) {
    // Kinds that share a hue look alike on the page. With no default here, a kind left out of the
    // switch ends at -1 and is drawn in the comments' grey.
    switch (kind) {
    case HighlightKind::Tag:
    case HighlightKind::ScriptKeyword:
        return 215;
    case HighlightKind::AttributeName:
    case HighlightKind::CssProperty:
        return 28;
    case HighlightKind::AttributeValue:
    case HighlightKind::CssString:
    case HighlightKind::ScriptString:
        return 130;
    case HighlightKind::ScriptTemplate:
        return 165;
    case HighlightKind::Doctype:
    case HighlightKind::Instruction:
    case HighlightKind::CssAtRule:
        return 275;
    case HighlightKind::Entity:
    case HighlightKind::CssColour:
    case HighlightKind::ScriptRegex:
        return 320;
    case HighlightKind::CData:
        return 185;
    case HighlightKind::CssNumber:
    case HighlightKind::ScriptNumber:
        return 0;
    case HighlightKind::Comment:
    case HighlightKind::CssComment:
    case HighlightKind::ScriptComment:
        break;
    }
    return -1;
}

} // namespace

QColor HighlightPalette::colour(HighlightKind kind, const QPalette& palette) {
    const QColor text = palette.color(QPalette::Text);
    const QColor page = palette.color(QPalette::Base);
    const int h = hue(kind);
    if (h < 0) {
        // Goes 45% of the way from a to b in one channel: black text on a white page gives 0.45.
        const auto mix = [](float a, float b) { return a + (b - a) * 0.45f; };
        return QColor::fromRgbF(mix(text.redF(), page.redF()), mix(text.greenF(), page.greenF()),
                                mix(text.blueF(), page.blueF()));
    }
    const bool darkPage = page.lightnessF() < 0.5f;
    return QColor::fromHslF(static_cast<float>(h) / 360.0f, 0.8f, darkPage ? 0.72f : 0.33f);
}
