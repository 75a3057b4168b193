#pragma once

#include <QObject>

// A button's mnemonic (Alt and its underlined letter) clicks it at once. Qt shows the button
// pressed for a tenth of a second first and only then clicks it, so every command started from
// the keyboard (Replace All, Find Next, OK) waited that long before it began. A letter that
// several buttons of the window share still moves the focus from one to the next, as in Qt.
// Installed on the application for as long as it lives.
class ButtonMnemonics : public QObject {
    Q_OBJECT
public:
    explicit ButtonMnemonics(QObject* parent = nullptr);
    ~ButtonMnemonics() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};
