#pragma once

#include <QDialog>
#include <array>

class GeneratorsController;
class Host;
class QLabel;
class QPushButton;

// The Auto Copy Mode question: how the components chosen for the current page are to be
// copied into its folder. The answer goes into the generators' dialog_resp: the mode 1 to 4
// of the button chosen, or -1 for Cancel. The close box and Escape are Cancel too: a closed
// dialog must not quietly repeat an earlier answer, which may have been "Always".
class autocopy_dialog : public QDialog {
    Q_OBJECT
public:
    // pathname is the page's folder, named in the question.
    autocopy_dialog(Host& host, GeneratorsController& generators, const QString& pathname);

    QLabel* message;
    // choice(0) "Always", choice(1) "Yes for This File", choice(2) "No for This File",
    // choice(3) "Never".
    std::array<QPushButton*, 4> choice{};
    QPushButton* Help;
    QPushButton* Cancel;

    void reject() override;

private:
    Host& host_;
    GeneratorsController& generators_;
};
