#include "checks/TidyRun.h"

#include <tidy.h>
#include <tidybuffio.h>

namespace {

Bool TIDY_CALL tidyRunCollect(TidyMessage m) {
    const TidyReportLevel level = tidyGetMessageLevel(m);
    if (level == TidyWarning || level == TidyAccess || level == TidyError ||
        level == TidyBadDocument || level == TidyFatal) {
        auto* found = static_cast<QList<TidyFinding>*>(tidyGetAppData(tidyGetMessageDoc(m)));
        TidyFinding f;
        f.line = tidyGetMessageLine(m);
        f.column = tidyGetMessageColumn(m);
        f.error = level != TidyWarning && level != TidyAccess;
        f.key = QString::fromUtf8(tidyGetMessageKey(m));
        f.message = QString::fromUtf8(tidyGetMessage(m));
        for (TidyIterator it = tidyGetMessageArguments(m); it;) {
            TidyMessageArgument arg = tidyGetNextMessageArgument(m, &it);
            if (tidyGetArgType(m, &arg) == tidyFormatType_STRING) {
                f.args << QString::fromUtf8(tidyGetArgValueString(m, &arg));
            }
        }
        found->append(f);
    }
    // Nothing is written anywhere else: the callback has taken every message.
    return no;
}

} // namespace

QList<TidyFinding> TidyRun::run(const QByteArray& utf8, const QStringList& blockTags,
                                const QStringList& inlineTags, bool fragment) {
    QList<TidyFinding> found;
    TidyDoc doc = tidyCreate();
    tidySetAppData(doc, &found);
    tidySetMessageCallback(doc, tidyRunCollect);
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetInt(doc, TidyShowErrors, 1000000);
    // A tab is one character, as the editor counts columns.
    tidyOptSetInt(doc, TidyTabSize, 1);
    // Empty elements are valid HTML (an icon's <i></i>): that the library would drop them from
    // its own output is no fault of the page.
    tidyOptSetBool(doc, TidyDropEmptyElems, no);
    tidyOptSetBool(doc, TidyDropEmptyParas, no);
    tidyOptSetInt(doc, TidyUseCustomTags, TidyCustomInline);
    if (fragment) {
        tidyOptSetBool(doc, TidyStyleTags, no);
    }
    if (!blockTags.isEmpty()) {
        tidyOptSetValue(doc, TidyBlockTags, blockTags.join(QLatin1Char(' ')).toUtf8().constData());
    }
    if (!inlineTags.isEmpty()) {
        tidyOptSetValue(doc, TidyInlineTags,
                        inlineTags.join(QLatin1Char(' ')).toUtf8().constData());
    }
    tidySetInCharEncoding(doc, "utf8");
    // What the library would write of the page goes nowhere.
    TidyBuffer errors;
    tidyBufInit(&errors);
    tidySetErrorBuffer(doc, &errors);
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAppend(&input, const_cast<char*>(utf8.constData()), static_cast<uint>(utf8.size()));
    if (tidyParseBuffer(doc, &input) >= 0) {
        // Attributes are checked while the tree is cleaned, and the page-wide findings after.
        tidyCleanAndRepair(doc);
        tidyRunDiagnostics(doc);
    }
    tidyBufFree(&input);
    tidyBufFree(&errors);
    tidyRelease(doc);
    return found;
}
