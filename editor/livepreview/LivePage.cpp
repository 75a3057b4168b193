/*
 * Answers two questions for the live preview's server: what content type a name has, and what
 * bytes a live page is sent as. The type comes from a fixed table searched by extension. The
 * script is one constant text in which just the event stream's address is filled in, and its
 * listeners act on the events LiveServer writes to that stream. Nothing is kept between calls.
 */
#include "livepreview/LivePage.h"

#include <QFileInfo>

namespace {

struct TypeRow {
    const char* extension;
    const char* type;
    bool text;
};

// Extensions must be lower case here, because the lookup lowers the name's own before comparing.
const TypeRow kContentTypes[] = {
    {"html", "text/html", true},
    {"htm", "text/html", true},
    {"xhtml", "application/xhtml+xml", true},
    {"css", "text/css", true},
    {"js", "text/javascript", true},
    {"mjs", "text/javascript", true},
    {"json", "application/json", true},
    {"txt", "text/plain", true},
    {"xml", "application/xml", true},
    {"svg", "image/svg+xml", true},
    {"png", "image/png", false},
    {"jpg", "image/jpeg", false},
    {"jpeg", "image/jpeg", false},
    {"gif", "image/gif", false},
    {"webp", "image/webp", false},
    {"avif", "image/avif", false},
    {"ico", "image/vnd.microsoft.icon", false},
    {"bmp", "image/bmp", false},
    {"woff", "font/woff", false},
    {"woff2", "font/woff2", false},
    {"ttf", "font/ttf", false},
    {"otf", "font/otf", false},
    {"mp4", "video/mp4", false},
    {"webm", "video/webm", false},
    {"mp3", "audio/mpeg", false},
    {"ogg", "audio/ogg", false},
    {"wav", "audio/wav", false},
    {"pdf", "application/pdf", false},
    {"wasm", "application/wasm", false},
};

// Kept short and self-contained: it runs in the user's page, beside the page's own scripts,
// so it defines no global name. The scroll position survives the reload in the tab's session
// storage, under a key of this page's path.
const char kScript[] =
    "<script>(function(){"
    "var k='tagsmith-live-scroll:'+location.pathname.split('/')[1];"
    "var y=sessionStorage.getItem(k);"
    "if(y!==null){sessionStorage.removeItem(k);"
    "var go=function(){scrollTo(0,+y);};"
    "if(document.readyState==='complete'){go();}else{addEventListener('load',go);}}"
    "var s=new EventSource('@EVENTS@');"
    "s.addEventListener('reload',function(){"
    "sessionStorage.setItem(k,String(scrollY));location.reload();});"
    "s.addEventListener('move',function(e){"
    "sessionStorage.setItem(k,String(scrollY));location.replace(e.data);});"
    "s.addEventListener('sheet',function(e){"
    "var u=new URL(e.data,location.href);"
    "document.querySelectorAll('link[rel~=\"stylesheet\"]').forEach(function(l){"
    "var h=new URL(l.href,location.href);"
    "if(h.origin===u.origin&&h.pathname===u.pathname){"
    "h.searchParams.set('tagsmith-live',String(Date.now()));l.href=h.href;}});});"
    "})();</script>";

} // namespace

// Only what follows the last dot counts, in any case: "app.min.JS" is looked up as "js".
QByteArray LivePage::contentType(const QString& name, bool utf8) {
    const QString extension = QFileInfo(name).suffix().toLower();
    for (const TypeRow& row : kContentTypes) {
        if (extension == QLatin1String(row.extension)) {
            QByteArray type(row.type);
            // A file sent from disk comes with utf8 false, as its encoding is not known: a sheet
            // is "text/css; charset=utf-8" when its text comes from the editor, plain "text/css"
            // when its bytes come from disk.
            if (row.text && utf8) {
                type += "; charset=utf-8";
            }
            return type;
        }
    }
    // What nothing names is bytes: with nosniff, the browser offers to save it, and runs nothing.
    return "application/octet-stream";
}

// eventsPath lands unescaped inside a single-quoted script string, so it must hold no quote or
// backslash; the server builds it from a hex token and kEvents.
QByteArray LivePage::withScript(const QString& text, const QString& eventsPath) {
    QString script = QString::fromLatin1(kScript);
    script.replace(QLatin1String("@EVENTS@"), eventsPath);
    QString page = text;
    // Without the closing ">" the search also finds "</body >". In "<p>a</BODY></html>" it gives
    // 4, and the script goes between "a" and the end tag.
    const qsizetype at = page.lastIndexOf(QLatin1String("</body"), -1, Qt::CaseInsensitive);
    if (at >= 0) {
        page.insert(at, script);
    } else {
        page += script;
    }
    // The encoding must match the charset contentType announces for a page given as text.
    return page.toUtf8();
}
