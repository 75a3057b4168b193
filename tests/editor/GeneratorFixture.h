#pragma once

#include "MainFixture.h"
#include "tags/Palette.h"
#include "tags/TagsController.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <string>

// Drives a generator dialog through its controls, found by their object names.
class Generators : public MainFixture {
protected:
    template <typename T> T& control(QWidget* dialog, const char* name) {
        T* w = dialog ? dialog->findChild<T*>(name) : nullptr;
        if (!w) {
            throw std::runtime_error(std::string("no control ") + name);
        }
        return *w;
    }
    QString box(QWidget* dialog, const char* name) {
        return control<QLineEdit>(dialog, name).text();
    }
    void typeInto(QWidget* dialog, const char* name, const QString& text) {
        QLineEdit& b = control<QLineEdit>(dialog, name);
        b.clear();
        QTest::keyClicks(&b, text);
    }
    void typeInto(QComboBox& combo, const QString& text) {
        combo.lineEdit()->clear();
        QTest::keyClicks(combo.lineEdit(), text);
    }
    void click(QWidget* dialog, const char* name) { control<QPushButton>(dialog, name).click(); }
    // Lets the dialogs that OK or Cancel destroyed go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Palette 0 up, as a user would have it while writing.
    Palette& palette() {
        main->tags().show_palette(0);
        return *main->tags().palette(0);
    }
    static QStringList items(const QComboBox& combo) {
        QStringList list;
        for (int i = 0; i < combo.count(); ++i) {
            list << combo.itemText(i);
        }
        return list;
    }
    static QString line(const QString& text, int n) { return text.section('\n', n - 1, n - 1); }
};

// The ways a user leaves a dialog without OK.
struct CancelCase {
    const char* name;
    void (*cancel)(QDialog& d);
};

inline const auto kCancelWays = testing::Values(
    CancelCase{"CancelButton", [](QDialog& d) { d.findChild<QPushButton*>("Cancel")->click(); }},
    CancelCase{"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    CancelCase{"WindowManagerClose", [](QDialog& d) { d.close(); }});
