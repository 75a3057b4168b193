/*
 * Runs the dialog that collects a page's title, background, colours and language and inserts the
 * finished skeleton. The five colours live in the generators controller: Select and Set Defaults
 * change them there, and renew() copies them into the boxes and samples. At OK the texts of the
 * boxes are gathered into one set of values, which the current markup turns into a page. OK and
 * Cancel both end in unload(), which undoes the constructor's hiding of the toolbars.
 */
#include "Create_Dialog.h"

#include "documents/Child.h"
#include "documents/PathNames.h"
#include "generators/ColorText.h"
#include "generators/ComponentFilters.h"
#include "generators/GeneratorsController.h"
#include "generators/PageSkeleton.h"
#include "shell/Host.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

const QString kNoTitle = QStringLiteral("(Document Title)");
const QString kNoGraphic = QStringLiteral("(Path to Graphic File)");

QLineEdit* sample(const char* text) {
    auto* s = new QLineEdit(QString::fromLatin1(text));
    s->setAlignment(Qt::AlignCenter);
    s->setReadOnly(true);
    s->setFocusPolicy(Qt::NoFocus);
    return s;
}

// A negative or odd colour number is not checked here; the base is the box's fill and the text its
// letters, so one sample shows two page colours together.
void paint(QLineEdit* sample, qint32 back, qint32 fore) {
    QPalette p = sample->palette();
    p.setColor(QPalette::Base, ColorText::color(back));
    p.setColor(QPalette::Text, ColorText::color(fore));
    sample->setPalette(p);
}

} // namespace

// Members are initialised in the order the class declares them, and button() adds to the row as it
// runs, so the declaration order of OK, SetDef, Help and Cancel is also their order on screen. The
// boxes start without a parent and get one when build() puts them in the grid.
Create_Dialog::Create_Dialog(Host& host, GeneratorsController& generators)
    : GeneratorDialog(host, "Create_Dialog", QStringLiteral("Create HTML Document"), false),
      Doc_Title(named(new QLineEdit(kNoTitle), "Doc_Title")),
      Graphic_Path(named(new QLineEdit(kNoGraphic), "Graphic_Path")),
      browse_for_graphic(named(new QPushButton(QStringLiteral("Browse")), "browse_for_graphic")),
      Background_Color(named(new QLineEdit, "Background_Color")),
      Text_Color(named(new QLineEdit, "Text_Color")),
      Link_Color(named(new QLineEdit, "Link_Color")),
      Active_Link(named(new QLineEdit, "Active_Link")),
      Visited_Link(named(new QLineEdit, "Visited_Link")),
      Doc_Lang(named(new QLineEdit(PageSkeleton::system_lang()), "Doc_Lang")),
      Select_B_Color(named(new QPushButton(QStringLiteral("Select")), "Select_B_Color")),
      Select_T_Color(named(new QPushButton(QStringLiteral("Select")), "Select_T_Color")),
      Select_L_Color(named(new QPushButton(QStringLiteral("Select")), "Select_L_Color")),
      Select_AL_color(named(new QPushButton(QStringLiteral("Select")), "Select_AL_color")),
      Select_VL_color(named(new QPushButton(QStringLiteral("Select")), "Select_VL_color")),
      Sample_BC(named(sample("Sample"), "Sample_BC")),
      Sample_TC(named(sample("Text"), "Sample_TC")), Sample_LC(named(sample("Link"), "Sample_LC")),
      Sample_AL(named(sample("Active Link"), "Sample_AL")),
      Sample_VL(named(sample("Visited Link"), "Sample_VL")), OK(button("OK", "OK")),
      SetDef(button("SetDef", "Set Defaults")), Help(button("Help", "Help")),
      Cancel(button("Cancel", "Cancel")), generators_(generators) {
    build();
    connect(browse_for_graphic, &QPushButton::clicked, this, &Create_Dialog::browse);
    // Each Select button is paired with a pointer to the controller member it edits, so one
    // handler serves all five colours.
    const std::pair<QPushButton*, qint32 GeneratorsController::*> selects[] = {
        {Select_B_Color, &GeneratorsController::bgr_bc},
        {Select_T_Color, &GeneratorsController::bgr_tc},
        {Select_L_Color, &GeneratorsController::bgr_lc},
        {Select_AL_color, &GeneratorsController::bgr_al},
        {Select_VL_color, &GeneratorsController::bgr_vl}};
    for (const auto& [select, variable] : selects) {
        // The member pointer is captured by value because the loop variable is gone by the time of
        // a click. A cancelled chooser hands back the old colour, so the assignment then changes
        // nothing.
        connect(select, &QPushButton::clicked, this, [this, variable] {
            generators_.*variable = generators_.get_color(generators_.*variable);
            renew();
        });
    }
    connect(SetDef, &QPushButton::clicked, this, &Create_Dialog::set_defaults);
    connect(OK, &QPushButton::clicked, this, &Create_Dialog::ok);
    connect(Help, &QPushButton::clicked, this, [this] { host_.Help_launch(117); });
    connect(Cancel, &QPushButton::clicked, this, &Create_Dialog::reject);
    OK->setDefault(true);
    // The size is taken and the window centred only after build() has filled the grid.
    finish();
    renew();
    // Paired with float_the_toolbars() in unload(); any new way of closing the dialog has to pass
    // through there too, or the toolbars stay hidden.
    host_.hide_the_toolbars();
}

void Create_Dialog::build() {
    Doc_Title->setAlignment(Qt::AlignCenter);
    field(0, "Title", Doc_Title, 3);
    field(1, "Background Graphic", Graphic_Path, 2);
    values->addWidget(browse_for_graphic, 1, 3);
    const struct {
        const char* label;
        QLineEdit* box;
        QPushButton* select;
        QLineEdit* sample;
    } rows[] = {{"Background Color", Background_Color, Select_B_Color, Sample_BC},
                {"Text Color", Text_Color, Select_T_Color, Sample_TC},
                {"Link Color", Link_Color, Select_L_Color, Sample_LC},
                {"Active Link Color", Active_Link, Select_AL_color, Sample_AL},
                {"Visited Link Color", Visited_Link, Select_VL_color, Sample_VL}};
    // Title and graphic take rows 0 and 1, so the five colours fill rows 2 to 6 and the language
    // lands on row 7.
    int row = 2;
    for (const auto& r : rows) {
        field(row, r.label, r.box);
        // Select and Browse are not made by button(), so they give up auto-default themselves to
        // leave Enter to OK.
        r.select->setAutoDefault(false);
        values->addWidget(r.select, row, 2);
        values->addWidget(r.sample, row, 3);
        ++row;
    }
    langLabel_ = field(row, "Language", Doc_Lang);
    browse_for_graphic->setAutoDefault(false);
    Graphic_Path->setMinimumWidth(Graphic_Path->fontMetrics().averageCharWidth() * 32);
}

void Create_Dialog::showEvent(QShowEvent* e) {
    // Decided at each showing, as the markup can differ from the last time; the fixed-size layout
    // then fits the window to the rows left visible.
    const bool html5 = host_.markup() == Markup::Html5;
    langLabel_->setVisible(html5);
    Doc_Lang->setVisible(html5);
    GeneratorDialog::showEvent(e);
}

// Overwrites whatever was typed in the colour boxes, since typing does not reach the remembered
// colours. Browse, Select and Set Defaults all come through here.
void Create_Dialog::renew() {
    const GeneratorsController& m = generators_;
    Background_Color->setText(ColorText::bgr_rgbstring(m.bgr_bc));
    Text_Color->setText(ColorText::bgr_rgbstring(m.bgr_tc));
    Link_Color->setText(ColorText::bgr_rgbstring(m.bgr_lc));
    Active_Link->setText(ColorText::bgr_rgbstring(m.bgr_al));
    Visited_Link->setText(ColorText::bgr_rgbstring(m.bgr_vl));
    // Each sample shows its colour as text on the page's background.
    paint(Sample_BC, m.bgr_bc, m.bgr_tc);
    paint(Sample_TC, m.bgr_bc, m.bgr_tc);
    paint(Sample_LC, m.bgr_bc, m.bgr_lc);
    paint(Sample_AL, m.bgr_bc, m.bgr_al);
    paint(Sample_VL, m.bgr_bc, m.bgr_vl);
}

void Create_Dialog::browse() {
    // Hidden directly rather than through reject(), which would destroy the dialog while the
    // chooser is still in use.
    hide();
    const QString chosen = generators_.locate_file(QStringLiteral("Select Background Graphic"),
                                                   ComponentFilters::pictures(),
                                                   generators_.defgrfdir + QLatin1Char('/'), 1);
    // An empty result means nothing was chosen: the remembered folder and the path in the box both
    // stay.
    if (!chosen.isEmpty()) {
        generators_.defgrfdir = generators_.located_path;
        Graphic_Path->setText(chosen);
    }
    renew();
    show();
    activateWindow();
}

void Create_Dialog::set_defaults() {
    // The same five values that read_settings() falls back on, written there in decimal: 0xFF0000
    // is 16711680 and 0xFF00FF is 16711935. Change both places together.
    generators_.bgr_bc = 0xFFFFFF;
    generators_.bgr_tc = 0;
    generators_.bgr_lc = 0xFF0000;
    generators_.bgr_al = 0x0000FF;
    generators_.bgr_vl = 0xFF00FF;
    Doc_Title->setText(kNoTitle);
    Graphic_Path->setText(kNoGraphic);
    renew();
}

void Create_Dialog::ok() {
    host_.undo_push();
    Doc_Title->setText(PageSkeleton::without_placeholder(Doc_Title->text()));
    Graphic_Path->setText(
        PathNames::Revise_filename(PageSkeleton::without_placeholder(Graphic_Path->text())));
    // The colours are read from the boxes, not from the controller, so typed text counts. This has
    // to come before the renew() below, which puts the remembered colours back.
    PageSkeleton::Values v{.title = Doc_Title->text(),
                           .graphic = Graphic_Path->text(),
                           .bgcolor = Background_Color->text(),
                           .text = Text_Color->text(),
                           .link = Link_Color->text(),
                           .alink = Active_Link->text(),
                           .vlink = Visited_Link->text()};
    if (host_.markup() == Markup::Html5) {
        v.lang = Doc_Lang->text();
        // The charset names the encoding the page will be saved in: the document's own.
        if (const Child* doc = host_.current_child()) {
            v.encoding = doc->encoding;
        }
        host_.insert_parts(PageSkeleton::html5(v));
    } else {
        host_.insert_parts(PageSkeleton::text(v));
    }
    renew();
    unload();
}

void Create_Dialog::reject() {
    unload();
}

void Create_Dialog::unload() {
    host_.float_the_toolbars();
    // The base version is named because a plain reject() would call this class's override and come
    // straight back here. OK takes this path as well, so the dialog's result code does not tell
    // the two apart.
    QDialog::reject();
    // Deletion waits for the event loop, as this runs inside a click handler of one of the
    // dialog's own buttons.
    deleteLater();
}
