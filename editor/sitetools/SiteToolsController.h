#pragma once

#include <QObject>

class Child;
class Host;
class ReferenceRewriter;

// The site tools: the cross-reference of a folder's files and the pages that mention them,
// and the lower-casing of a folder's file names with the references that follow them. Both
// work on the folder of the current document, and are wired to their own menu items.
class SiteToolsController : public QObject {
    Q_OBJECT
public:
    SiteToolsController(Host& host, QObject* parent);

    // The folder's files and the pages that mention them, in a new document; only the files no
    // page mentions when unused_only.
    void cross_reference(bool unused_only);
    // File > Filenames to LowerCase.
    void lower_case_names();

private:
    // The page's references to renamed files of its folder, rewritten as one edit that can be
    // undone; whether there were any. The page is the current document while it runs.
    bool rewrite_open_page(Child& page, const ReferenceRewriter& rewriter);

    Host& host_;
};
