#include "Html5Tags.h"

#include "tags/PaletteTable.h"

#include <QHash>
#include <QLocale>

namespace {

struct Html5Tag {
    QString html5;
    QString tooltip;
    // The template holds %1 for the user's language, as the page skeleton declares it.
    bool language = false;
};

const QHash<QString, Html5Tag>& html5Table() {
    static const QHash<QString, Html5Tag> tags = {
        {"<HTML>|</HTML>", {"<html lang=\"%1\">`|`</html>", "Whole page: <html lang>", true}},
        {"<Head>|</Head>", {"<head>`|`</head>", "Page head: <head>"}},
        {"<Title>|</Title>", {"<title>|</title>", "Page title: <title>"}},
        {"<Body>|</Body>", {"<body>`|`</body>", "Page body: <body>"}},
        {"<Ul>`<Li>|`<Li>`<Li>`<Li>`</Ul>`",
         {"<ul>`<li>|</li>`<li></li>`<li></li>`<li></li>`</ul>`", "Unordered list: <ul>"}},
        {"<Ol>`<Li>|`<Li>`<Li>`<Li>`</Ol>`",
         {"<ol>`<li>|</li>`<li></li>`<li></li>`<li></li>`</ol>`", "Ordered list: <ol>"}},
        {"<Li>", {"<li>|</li>", "List item: <li>"}},
        {"<Option>", {"<option>|</option>", "Option of a list box: <option>"}},
        {"<Br>", {"<br>", "Line break: <br>"}},
        {"<P>", {"<p>|</p>", "Paragraph: <p>"}},
        {"<Center>|</Center>",
         {"<div style=\"text-align: center\">|</div>",
          "Center on page: <div style=\"text-align: center\">"}},
        {"<B>|</B>", {"<b>|</b>", "Bold text: <b>"}},
        {"<I>|</I>", {"<i>|</i>", "Italic text: <i>"}},
        {"<U>|</U>", {"<u>|</u>", "Underlined text: <u>"}},
        {"<S>|</S>", {"<s>|</s>", "Struck-through text: <s>"}},
        {"<tt>|</tt>", {"<code>|</code>", "Computer code, in a fixed-width font: <code>"}},
        // A rule is centred by default: only its width is said.
        {"<Hr Width=80|% Align=Center>",
         {"<hr style=\"width: 80|%\">", "Horizontal rule: <hr style=\"width: 80%\">"}},
        {"<!--Comment|-->", {"<!--Comment|-->", "Comment: <!-- -->"}},
        {"<A href=\"\" Alt=\"\">|</A>", {"<a href=\"#\">|</a>", "Link to fill in: <a href=\"#\">"}},
        // An empty src is no address: the caret goes into it, or the selected file name.
        {"<IMG src=\"\" alt=\"\">", {"<img src=\"|\" alt=\"\">", "Empty image: <img src alt>"}},
        {"<A href=\"#linkname\" alt=\"\">|</A>",
         {"<a href=\"#linkname\">|</a>", "Link to a bookmark: <a href=\"#linkname\">"}},
        // A name on an anchor is gone from HTML; any element's id is a place to link to.
        {"<A name=\"linkname\">|</A>",
         {"<span id=\"linkname\">|</span>", "Bookmark: <span id=\"linkname\">"}},
        {"<Tr>|</Tr>", {"<tr>|</tr>", "Table row: <tr>"}},
        {"<Td>|</Td>", {"<td>|</td>", "Table cell: <td>"}},
        // The classic sizes 1 to 7 are the CSS keywords x-small to xxx-large, and a size of +n
        // counts from the base size 3 however the fonts nest: an absolute keyword, not a size
        // relative to the text around it, writes what the classic tags showed.
        {"<Font Size=3 Color=#000000 Face=\"Times New Roman\">|</Font>",
         {"<span style=\"font-family: 'Times New Roman'; font-size: medium; color: #000000\">|"
          "</span>",
          "Font: <span style=\"font-family; font-size; color\">"}},
        {"<H1>|</H1>", {"<h1>|</h1>", "Largest heading: <h1>"}},
        {"<H2>|</H2>", {"<h2>|</h2>", "Second heading: <h2>"}},
        {"<H3>|</H3>", {"<h3>|</h3>", "Third heading: <h3>"}},
        {"<H4>|</H4>", {"<h4>|</h4>", "Fourth heading: <h4>"}},
        {"<H5>|</H5>", {"<h5>|</h5>", "Fifth heading: <h5>"}},
        {"<H6>|</H6>", {"<h6>|</h6>", "Smallest heading: <h6>"}},
        {"<Font Size=+1>|</Font>",
         {"<span style=\"font-size: large\">|</span>",
          "One size larger: <span style=\"font-size: large\">"}},
        {"<Font Size=+2>|</Font>",
         {"<span style=\"font-size: x-large\">|</span>",
          "Two sizes larger: <span style=\"font-size: x-large\">"}},
        {"<Font Size=-1>|</Font>",
         {"<span style=\"font-size: small\">|</span>",
          "One size smaller: <span style=\"font-size: small\">"}},
        {"<Font Size=-2>|</Font>",
         {"<span style=\"font-size: x-small\">|</span>",
          "Two sizes smaller: <span style=\"font-size: x-small\">"}},
        {"<Textarea Name=\"\" Value=\"\" Rows=\"3\" Cols=\"40\">|</Textarea>",
         {"<textarea name=\"text\" rows=\"3\" cols=\"40\">|</textarea>",
          "Text entry area: <textarea>"}},
        {PaletteTable::kNewForm,
         {"<form action=\"" + PaletteTable::kFormHandler + "\" method=\"post\">``|``</form>",
          "New form: <form method=\"post\">"}},
        {"<Marquee Width=80% scrolldelay=0 behavior=alternate>|</Marquee>",
         {Html5Tags::kMovingText,
          "Moving text: <div class=\"marquee\">, its animation in the page's <style>"}},
    };
    return tags;
}

} // namespace

const QString Html5Tags::kMovingText = QStringLiteral("!MovingText");

QString Html5Tags::tag(Markup m, const QString& classic) {
    const auto found = html5Table().constFind(classic);
    if (m == Markup::Classic || found == html5Table().constEnd()) {
        return classic;
    }
    return found->language ? found->html5.arg(QLocale().bcp47Name()) : found->html5;
}

QString Html5Tags::tooltip(Markup m, const QString& classic, const QString& classicTip) {
    const auto found = html5Table().constFind(classic);
    return m == Markup::Classic || found == html5Table().constEnd() ? classicTip : found->tooltip;
}
