#pragma once

#include "GeneratorFixture.h"
#include "generators/Create_Dialog.h"
#include "generators/GeneratorsController.h"
#include "support/KeptPages.h"

// The generator dialogs in today's markup, with pages made by the page skeleton dialog itself.
class Html5Generators : public Generators {
protected:
    Main& startHtml5() {
        classicMarkup = false;
        stored("markup", "html5");
        return start();
    }
    // A page from the skeleton dialog with that title and English as its language, the caret
    // on the empty line inside its body.
    void skeleton(const QString& title) {
        main->tags().process_comm("!NewDoc");
        Create_Dialog* d = main->generators().create_dialog();
        typeInto(d, "Doc_Title", title);
        typeInto(d, "Doc_Lang", "en");
        click(d, "OK");
        settle();
    }
    // The text from the caret on.
    QString afterCaret() { return rtb().text().mid(rtb().selStart()); }
};
