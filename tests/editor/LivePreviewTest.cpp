/*
 * Tests the live preview through the main window: a menu command makes the current document live,
 * and the tests then play its browser with raw HTTP requests and event streams over loopback. The
 * browser program is replaced by a shell script that appends its arguments to a file, so what was
 * started can be read back. Edits are typed and left unsaved, and the server's answers are
 * compared with them. The command acts on the current document and ends the preview of one that is
 * already live, so the order of opening, switching and triggering matters.
 */
#include "LiveClient.h"
#include "MainFixture.h"
#include "livepreview/LivePreviewController.h"
#include "preview/PreviewController.h"
#include "shell/MenuNames.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QToolBar>
#include <QUrl>

namespace {

class LivePreview : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        site = dir.path() + "/site";
        QDir().mkpath(site);
        file("site/page.html", "<html><body><p>saved</p></body></html>");
        file("site/style.css", "p { color: red }");
        start();
        // A browser that writes down the address it was given.
        opened = dir.path() + "/opened";
        // printf repeats its format for each argument, so each argument gets a line of its own.
        // The file is appended to, so a second start would add to the first one's lines instead of
        // hiding them.
        const QString browser =
            file("browser", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened.toUtf8() + "'\n");
        // The script has to be executable, or it could not be started as a program.
        QFile::setPermissions(browser, QFile::permissions(browser) | QFileDevice::ExeOwner);
        // The slot belongs to main, so it is filled after start(); a test that starts a second
        // time fills it again.
        main->preview().browser.browsers[0] = browser;
    }
    LivePreviewController& live() { return main->live_preview(); }
    // Opens the page and types an edit that is not saved.
    void openEditedPage() {
        main->do_open(site + "/page.html");
        // The caret goes right before </body>, offset 24 in the page SetUp wrote. The typed
        // paragraph thus ends the body, and the server's script is expected directly behind it.
        rtb().setSelStart(static_cast<int>(rtb().fileText().indexOf("</body>")));
        type("<p>typed</p>");
    }
    // Asks for address over a fresh connection and returns head and body in one piece, so
    // startsWith checks the status line and endsWith the body. The Host header carries the port,
    // as the server turns away a Host without it.
    QByteArray get(const QString& address) {
        const QUrl url(address);
        return LiveClient::exchange(
            static_cast<quint16>(url.port()),
            "GET " + url.path(QUrl::FullyEncoded).toLatin1() +
                " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(url.port()) + "\r\n\r\n");
    }
    // An event stream on the live page at address, open.
    void listen(LiveClient& client, const QString& address) {
        const QUrl url(address);
        ASSERT_TRUE(client.connectTo(static_cast<quint16>(url.port())));
        // The path is /token/name: section 0 is the empty text before the first slash, section 1
        // the token.
        const QString token = url.path().section('/', 1, 1);
        client.socket.write("GET /" + token.toLatin1() + "/__live/events HTTP/1.1\r\nHost: " +
                            "localhost:" + QByteArray::number(url.port()) + "\r\n\r\n");
        // The retry line is the first thing on the stream. Waiting for it makes sure the server
        // has taken the stream before a test causes an event, which would otherwise go to nobody.
        ASSERT_TRUE(client.waitFor("retry: 500\n\n"));
    }
    QString panel() { return main->findChild<QLabel*>("StatusBar1_live")->text(); }

    QString site;
    QString opened;
};

TEST_F(LivePreview, ServesTheUnsavedTextAndOpensTheBrowserOnceWithoutWritingIntoTheFolder) {
    openEditedPage();
    // Taken after the edit and with hidden names, so that a temporary copy laid beside the page
    // for serving would show up in the second listing.
    const QStringList before = QDir(site).entryList(QDir::AllEntries | QDir::Hidden);
    trigger(MenuItem::LivePreview);
    ASSERT_TRUE(live().is_live(&doc()));
    EXPECT_TRUE(main->menu_item(MenuItem::LivePreview)->isChecked());
    const QString address = live().address(&doc());
    EXPECT_TRUE(address.startsWith("http://127.0.0.1:")) << address.toStdString();
    EXPECT_TRUE(address.endsWith("/page.html"));
    // The script is a process of its own, so its output has to be waited for. The whole file must
    // equal one line, so a further argument would fail here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents(opened) == address.toUtf8() + "\n"; }, 5000))
        << contents(opened).data();

    const QByteArray page = get(address);
    EXPECT_TRUE(page.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(page.contains("<p>typed</p><script>"));
    EXPECT_TRUE(page.contains("EventSource"));
    EXPECT_TRUE(get(address.section('/', 0, -2) + "/style.css").endsWith("p { color: red }"));
    EXPECT_EQ(QDir(site).entryList(QDir::AllEntries | QDir::Hidden), before);
    EXPECT_TRUE(panel().contains(address)) << panel().toStdString();
    EXPECT_TRUE(panel().contains("0 browsers"));
    // The toolbar's button is the menu item itself.
    EXPECT_TRUE(main->findChild<QToolBar*>("Toolbar1")
                    ->actions()
                    .contains(main->menu_item(MenuItem::LivePreview)));
    trigger(MenuItem::CopyLiveAddress);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
    // The document stays as it was typed, without the script.
    EXPECT_FALSE(rtb().fileText().contains("script"));
}

TEST_F(LivePreview, ReloadsConnectedBrowsersAfterAPauseInTyping) {
    openEditedPage();
    trigger(MenuItem::LivePreview);
    const QString address = live().address(&doc());
    LiveClient browser;
    listen(browser, address);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().contains("1 browser)"); }, 5000))
        << panel().toStdString();
    type("x");
    // The reload waits for typing to rest, so right after the key no event may have come yet.
    EXPECT_FALSE(browser.received.contains("event: reload"));
    EXPECT_TRUE(browser.waitFor("event: reload\n", 3000));
    // The caret still stands behind the typed paragraph, so the x lands between it and the script.
    EXPECT_TRUE(get(address).contains("<p>typed</p>x<script>"));

    // An edit of the page's style sheet, open beside it, puts the sheet in again.
    Child* page = &doc();
    // This makes the sheet the current document while the page stays the live one: type() now
    // edits the sheet, and the address stored above is still the page's.
    main->do_open(site + "/style.css");
    type("/* blue */");
    // Of the path /token/page.html, section('/', 0, 1) keeps /token. The event thus names the
    // sheet by the path the page itself would ask for.
    EXPECT_TRUE(browser.waitFor(
        "event: sheet\ndata: " + QUrl(address).path().section('/', 0, 1).toLatin1() +
            "/style.css\n\n",
        3000))
        << browser.received.data();
    EXPECT_TRUE(get(address.section('/', 0, -2) + "/style.css").startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(get(address.section('/', 0, -2) + "/style.css").contains("/* blue */"));
    // The menu item follows the current document.
    EXPECT_FALSE(main->menu_item(MenuItem::LivePreview)->isChecked());
    main->setCurrentDocument(page);
    EXPECT_TRUE(main->menu_item(MenuItem::LivePreview)->isChecked());
}

TEST_F(LivePreview, WaitsForThePauseTheSettingNames) {
    // A second start, after the setting is stored, as a later run.
    MainFixture::TearDown();
    stored("LivePreviewPause", "800");
    start();
    // The page and the script that SetUp wrote are used again; only the slot has to be filled
    // anew, for the main just started.
    main->preview().browser.browsers[0] = dir.path() + "/browser";
    openEditedPage();
    trigger(MenuItem::LivePreview);
    LiveClient browser;
    listen(browser, live().address(&doc()));
    type("x");
    // Well past the usual 150 ms, well short of the 800 ms set.
    EXPECT_FALSE(browser.waitFor("event: reload\n", 450));
    // The wait above used up about 450 of the 800 ms, so the event is still to come; both waits
    // search the same received bytes.
    EXPECT_TRUE(browser.waitFor("event: reload\n", 5000));
}

TEST_F(LivePreview, OpensTheDesktopsBrowserWhereTheSlotNamesNone) {
    main->preview().browser.browsers[0].clear();
    const QString web =
        file("web", "#!/bin/sh\nprintf 'web %s\\n' \"$@\" >> '" + opened.toUtf8() + "'\n");
    QFile::setPermissions(web, QFile::permissions(web) | QFileDevice::ExeOwner);
    QDir().mkpath(dir.path() + "/xdg-config");
    QDir().mkpath(dir.path() + "/xdg-data/applications");
    // With the slot empty, the desktop's default for text/html decides: this list names
    // web.desktop, and that entry's Exec line names the script, with %u standing for the address.
    file("xdg-config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop;\n");
    file("xdg-data/applications/web.desktop",
         "[Desktop Entry]\nType=Application\nName=Web\nExec=" + web.toUtf8() + " %u\n");
    openEditedPage();
    trigger(MenuItem::LivePreview);
    // The leading 'web ' tells this script's line from one of SetUp's browser script, which writes
    // to the same file.
    const QByteArray expected = "web " + live().address(&doc()).toUtf8() + "\n";
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents(opened) == expected; }, 5000))
        << contents(opened).data();
}

TEST_F(LivePreview, StartsASlotsDesktopEntryTheWayTheEntrySays) {
    const QString web =
        file("entry-web", "#!/bin/sh\nprintf 'entry %s\\n' \"$@\" >> '" + opened.toUtf8() + "'\n");
    QFile::setPermissions(web, QFile::permissions(web) | QFileDevice::ExeOwner);
    // The slot holds a desktop entry where other tests have a program, so it is the Exec line that
    // has to be carried out, not the file itself.
    main->preview().browser.browsers[0] =
        file("slot.desktop", "[Desktop Entry]\nType=Application\nName=Slot\nExec=" + web.toUtf8() +
                                 " --new-tab %u\n");
    openEditedPage();
    trigger(MenuItem::LivePreview);
    // Two lines mean two arguments: --new-tab and the address were passed apart. Passed as one
    // text they would give a single line.
    const QByteArray expected = "entry --new-tab\nentry " + live().address(&doc()).toUtf8() + "\n";
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents(opened) == expected; }, 5000))
        << contents(opened).data();
}

TEST_F(LivePreview, SaysSoWhereThereIsNoBrowserAndStaysLive) {
    main->preview().browser.browsers[0].clear();
    // The answer is laid ready first, because the message comes up while the command below is
    // still running.
    ui.answer(Ui::Answer::Ok);
    openEditedPage();
    trigger(MenuItem::LivePreview);
    ASSERT_FALSE(ui.asked.isEmpty());
    EXPECT_TRUE(ui.asked.last().text.startsWith("Tagsmith has been unable to locate a browser."));
    EXPECT_EQ(ui.unexpected, 0);
    // The address can still be given to a browser by hand.
    EXPECT_TRUE(live().is_live(&doc()));
    EXPECT_TRUE(get(live().address(&doc())).startsWith("HTTP/1.1 200"));
}

TEST_F(LivePreview, SendsTheBrowsersToThePagesNewAddressAfterSaveAs) {
    // A new document has no folder yet. Its own text can be served, but style.css has nowhere to
    // come from, so the same link gives 404 now and the file's text after Save As.
    main->do_new(1);
    type("<link rel=stylesheet href=style.css><p>new</p>");
    trigger(MenuItem::LivePreview);
    const QString before = live().address(&doc());
    LiveClient browser;
    listen(browser, before);
    // Saved into the site, the page's links reach its files.
    EXPECT_TRUE(get(before.section('/', 0, -2) + "/style.css").startsWith("HTTP/1.1 404"));
    ui.chooseFile(site + "/new.html");
    trigger(MenuItem::SaveAs);
    const QString after = live().address(&doc());
    EXPECT_TRUE(after.endsWith("/new.html")) << after.toStdString();
    // The token survives the new name, so the stream opened under the old address still belongs to
    // this page and can be told where to go.
    EXPECT_EQ(after.section('/', 0, -2), before.section('/', 0, -2));
    // The event carries the path alone, /token/new.html, since scheme, host and port stay the
    // same.
    EXPECT_TRUE(browser.waitFor("event: move\ndata: " + QUrl(after).path().toLatin1() + "\n\n"))
        << browser.received.data();
    EXPECT_TRUE(get(after).contains("<p>new</p><script>"));
    EXPECT_TRUE(get(after.section('/', 0, -2) + "/style.css").endsWith("p { color: red }"));
    EXPECT_TRUE(panel().contains(after));
}

TEST_F(LivePreview, StopsTheServerWhenNoDocumentIsLive) {
    openEditedPage();
    trigger(MenuItem::LivePreview);
    Child* first = &doc();
    // The new document becomes the current one, so the next trigger makes it live beside the first
    // and does not end the first.
    main->do_new(1);
    trigger(MenuItem::LivePreview);
    Child* second = &doc();
    const QString untitled = live().address(second);
    EXPECT_TRUE(get(untitled).startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(live().is_live(first));
    EXPECT_TRUE(live().is_live(second));

    // second is still current, so only its preview ends. The first page keeps the server
    // listening, which is why the old address is answered with 404 and not refused.
    trigger(MenuItem::LivePreview);
    EXPECT_FALSE(live().is_live(second));
    EXPECT_TRUE(live().server().listening());
    EXPECT_TRUE(get(untitled).startsWith("HTTP/1.1 404"));
    // Read while the server still listens, for the attempt to connect after it has stopped.
    const quint16 port = live().server().port();
    main->setCurrentDocument(first);
    trigger(MenuItem::LivePreview);
    EXPECT_FALSE(live().server().listening());
    LiveClient refused;
    // connectTo() waits for success, so the socket is used directly. connectToHost leaves
    // UnconnectedState at once, and finding the socket in it again means that the attempt has
    // ended.
    refused.socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return refused.socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(refused.socket.error(), QAbstractSocket::ConnectionRefusedError);
}

} // namespace
