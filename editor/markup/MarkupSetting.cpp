/*
 * Maps the stored word to a Markup and back, the default hanging on whether the store is already
 * in use.
 */
#include "MarkupSetting.h"

#include "services/files/SettingsStore.h"

namespace {
const QString kKey = QStringLiteral("markup");
const QString kHtml5 = QStringLiteral("html5");
const QString kClassic = QStringLiteral("classic");
} // namespace

Markup MarkupSetting::read(const SettingsStore& s) {
    // Read this before a first run saves its other settings: once the store holds anything, a
    // missing key means classic.
    const QString fallback = s.holdsAnything() ? kClassic : kHtml5;
    const QString value = s.readText(kKey, fallback).trimmed().toLower();
    if (value == kHtml5) {
        return Markup::Html5;
    }
    if (value == kClassic) {
        return Markup::Classic;
    }
    // A value no version wrote: today's markup, as for a new user.
    return Markup::Html5;
}

void MarkupSetting::write(SettingsStore& s, Markup m) {
    s.writeText(kKey, m == Markup::Html5 ? kHtml5 : kClassic);
}
