/*
 * Exercises the welcome window of the practice program: its controls and their layout, the intro
 * sound, the Return key, the Information link and how closing the catalogue ends the run. Each
 * test builds an App inside a TestProgram whose RecordingServices notes sound loads and plays,
 * shown messages and opened links instead of producing them, so the checks read those lists. Start
 * brings the program to the point where the welcome window is on screen and the intro sound has
 * been tried once; tests then click controls and look at the top-level windows. Windows are closed
 * after every test so none carries into the next.
 */
#include "App.h"
#include "Links.h"
#include "RecordingServices.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "catalogue/PracticeWindow.h"
#include "welcome/LogWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

// The database file name handed to each TestProgram here, both through Start and directly in
// soundWaitsForTheFirstFrame.
const QString practiceDB = QStringLiteral("PracticeDB.sqlite");

// The program as it starts: its application object and the welcome window.
struct Start
{
    // Waits until the window is exposed and exactly one sound load is recorded, so every test
    // starts after the intro sound has been tried, whether or not it could load.
    explicit Start(bool soundLoadable = true)
    {
        // Set before the window exists, because the load is attempted only after the window shows;
        // setting it later would not affect that first attempt.
        services.soundLoadable = soundLoadable;
        welcome = new LogWindow(app);
        welcome->show();
        QVERIFY(QTest::qWaitForWindowExposed(welcome));
        // The intro sound is tried once the window is on the screen.
        QTRY_COMPARE(services.soundLoads.size(), 1);
    }
    // Closing all windows here keeps a failed test from leaving its windows for the next one.
    ~Start() { closeAllWindows(); }

    // Returns the first visible PracticeWindow among the top-level widgets, or nullptr when none
    // is shown; tests use the null result to tell whether Continue or Return opened the catalogue.
    PracticeWindow *catalogue() const
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<PracticeWindow *>(window); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    // Declared before the three references so it is constructed first; folder, services and app
    // are initialised from it in declaration order and would bind to an unbuilt object if it were
    // moved below them.
    TestProgram<App> program { { practiceDB } };
    ProgramFolder &folder = program.folder;
    RecordingServices &services = program.services;
    App &app = program.app;
    // QPointer becomes null when the window is deleted, which closingTheCatalogueEndsTheProgram
    // checks after the program quits.
    QPointer<LogWindow> welcome;
};

} // namespace

class PracticeWelcomeTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, in addition to Start's destructor.
    void cleanup() { closeAllWindows(); }

    void windowAndControls_data();
    void windowAndControls();
    void aboutText();
    void introSoundPlaysEachTimeLoadsOnce();
    void soundWaitsForTheFirstFrame();
    void silentWithoutTheSound();
    void returnPressesContinue_data();
    void returnPressesContinue();
    void informationOpensTheHomePage();
    void closingTheCatalogueEndsTheProgram();
};

// One row per control, in creation order; text "*" only requires some non-empty text, and an empty
// text means the control shows none, as for the image well and the movie player.
void PracticeWelcomeTest::windowAndControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // In creation order.
    QTest::newRow("WelcomeLabel")
        << "WelcomeLabel" << QRect(120, 165, 420, 80)
        << "Welcome to Corvanta\nMath Practice Numbrel\n"
           "Targeting Subject Knowledge, Time Management and Carelessness";
    QTest::newRow("InformationButton") << "InformationButton" << QRect(317, 312, 342, 25)
                                       << "OR...Goto our Website for additional Information";
    QTest::newRow("ImageWell1") << "ImageWell1" << QRect(8, 196, 86, 96) << "";
    QTest::newRow("Label1") << "Label1" << QRect(503, 356, 165, 21) << "beta Practice Jan 01 2021";
    QTest::newRow("CopyrightLabel") << "CopyrightLabel" << QRect(24, 356, 239, 20) << "*";
    QTest::newRow("MoviePlayer1") << "MoviePlayer1" << QRect(0, 558, 4, 0) << "";
    QTest::newRow("WelcomeButton") << "WelcomeButton" << QRect(8, 177, 86, 20) << "Welcome";
    QTest::newRow("ContinueButton") << "ContinueButton" << QRect(20, 304, 247, 40) << "Continue";
    QTest::newRow("AboutLabel") << "AboutLabel" << QRect(89, 225, 566, 78) << "*";
}

// The window-wide checks repeat in every row; only the part after the child order looks at the
// row's own control.
void PracticeWelcomeTest::windowAndControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Start s;
    LogWindow *w = s.welcome;

    QCOMPARE(w->windowTitle(), QStringLiteral("Login Window"));
    QCOMPARE(w->size(), QSize(668, 396));
    QCOMPARE(w->minimumSize(), QSize(64, 64));
    // A maximum width above the start width of 668 is taken as the sign that the window can be
    // resized.
    QVERIFY(w->maximumWidth() > 668); // resizable
    for (Qt::WindowType box : { Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
             Qt::WindowMaximizeButtonHint, Qt::WindowFullscreenButtonHint })
        QVERIFY(w->windowFlags().testFlag(box));
    QCOMPARE(visibleWindows(), QStringList { "LogWindow" });

    // children() lists children in creation order; non-widget children are skipped so only
    // controls are compared against the expected order.
    QStringList order;
    for (QObject *child : w->children()) {
        if (child->isWidgetType())
            order << child->objectName();
    }
    QCOMPARE(order,
        QStringList({ "WelcomeLabel", "InformationButton", "ImageWell1", "Label1", "CopyrightLabel",
            "MoviePlayer1", "WelcomeButton", "ContinueButton", "AboutLabel" }));

    // control() looks controls up by a C string object name, so the Latin-1 bytes are kept in a
    // named QByteArray that outlives the call.
    const QByteArray objectName = name.toLatin1();
    QWidget *widget = control(w, objectName.constData());
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    // The movie player is never seen but stays enabled; the about text is dimmed.
    QCOMPARE(widget->isVisibleTo(w), name != QLatin1String("MoviePlayer1"));
    QCOMPARE(widget->isEnabled(), name != QLatin1String("AboutLabel"));

    // Only labels and buttons give a text; any other control leaves shownText empty, which matches
    // the empty text of the MoviePlayer1 row.
    QString shownText;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shownText = label->text();
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        shownText = button->text();
    if (text == QLatin1String("*"))
        QVERIFY(!shownText.isEmpty());
    else
        QCOMPARE(shownText, text);
    // The image well is a QLabel whose picture must have loaded.
    if (name == QLatin1String("ImageWell1"))
        QVERIFY(!qobject_cast<QLabel *>(widget)->pixmap().isNull());
}

void PracticeWelcomeTest::aboutText()
{
    Start s;
    auto *about = control<QLabel>(s.welcome, "AboutLabel");
    // The leading empty entry and the two trailing ones mean the text starts with one newline and
    // ends with two.
    const QStringList lines = about->text().split(QLatin1Char('\n'));
    QCOMPARE(lines,
        QStringList({ "",
            "The numbrel contains 125 algorithmetic programs (more to come) each "
            "generating ",
            "a large number of different problems (same problem type diffferent "
            "data), which in turn,",
            "have been grouped into 23 subject areas.", "", "" }));
    QVERIFY(about->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QVERIFY(!about->autoFillBackground());
    QVERIFY(about->alignment().testFlag(Qt::AlignHCenter));
    // The picture named corvix must be available through the App.
    QVERIFY(!s.app.picture(QStringLiteral("corvix")).isNull());
}

void PracticeWelcomeTest::introSoundPlaysEachTimeLoadsOnce()
{
    Start s;
    // A one-element list, so comparing it with soundLoads checks both the path and that only one
    // load happened.
    const QStringList theFile { QDir(s.folder.path()).filePath("resources/tolvarintro.mp3") };
    // Playing as the window opens.
    QTRY_COMPARE(s.services.soundPlays, 1);
    QCOMPARE(s.services.soundLoads, theFile);

    // Start has already seen the single load; three presses bring plays from 1 to 4 while
    // soundLoads keeps its one path, so each press replays the loaded sound.
    for (int press = 0; press < 3; ++press)
        QVERIFY(click(s.welcome, "WelcomeButton"));
    QCOMPARE(s.services.soundPlays, 4);

    // Another welcome window of the same run keeps the loaded sound.
    auto *again = new LogWindow(s.app);
    again->show();
    // The second window plays on show without a new load, as the unchanged soundLoads below
    // confirms.
    QTRY_COMPARE(s.services.soundPlays, 5);
    delete again;
    QCOMPARE(s.services.soundLoads, theFile);
    // Neither the playing nor the presses showed a message or opened a link, and after deleting
    // the second window only the first remains visible.
    QVERIFY(s.services.messages.isEmpty());
    QVERIFY(s.services.links.isEmpty());
    QCOMPARE(visibleWindows(), QStringList { "LogWindow" });
}

// The sound (and with it the audio libraries) loads once the window is on the
// screen, never on the way to it.
void PracticeWelcomeTest::soundWaitsForTheFirstFrame()
{
    // Built without Start, because Start waits for the load and would hide whether it came before
    // the first paint.
    TestProgram<App> program { { practiceDB } };
    RecordingServices &services = program.services;
    auto *welcome = new LogWindow(program.app);
    // -1 marks that no paint has been seen; the spy stores the load count at the first Paint event
    // only and leaves it alone afterwards.
    int loadsAtFirstPaint = -1;
    class PaintSpy final : public QObject
    {
    public:
        PaintSpy(RecordingServices &services, int &loads)
            : mServices(services)
            , mLoads(loads)
        {
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && mLoads < 0)
                mLoads = int(mServices.soundLoads.size());
            // Returning false lets every paint reach the window unchanged.
            return false;
        }

    private:
        RecordingServices &mServices;
        int &mLoads;
    } spy(services, loadsAtFirstPaint);
    welcome->installEventFilter(&spy);
    // Constructing the window alone loads nothing.
    QVERIFY(services.soundLoads.isEmpty());

    welcome->show();
    QVERIFY(QTest::qWaitForWindowExposed(welcome));
    QTRY_COMPARE(services.soundPlays, 1);
    // Zero loads at the first paint and one afterwards show the load followed the first frame.
    QCOMPARE(loadsAtFirstPaint, 0);
    QCOMPARE(services.soundLoads.size(), 1);
    // The filter is removed before the window is deleted, while the stack-held spy is still alive.
    welcome->removeEventFilter(&spy);
    delete welcome;
}

void PracticeWelcomeTest::silentWithoutTheSound()
{
    // false makes RecordingServices report the sound as unloadable; the Start constructor still
    // waits for the one load attempt.
    Start s(false);
    QVERIFY(click(s.welcome, "WelcomeButton"));
    QVERIFY(click(s.welcome, "WelcomeButton"));
    QCOMPARE(s.services.soundPlays, 0);
    QCOMPARE(s.services.soundLoads.size(), 1); // tried once, not at every press
    // The missing sound is not reported to the student with a message.
    QVERIFY(s.services.messages.isEmpty());

    // Otherwise the program works as usual.
    QVERIFY(click(s.welcome, "ContinueButton"));
    QVERIFY(s.catalogue());
}

void PracticeWelcomeTest::returnPressesContinue_data()
{
    QTest::addColumn<QString>("focus");
    // An empty focus leaves the key click on the window itself instead of a control.
    QTest::newRow("the window") << "";
    QTest::newRow("Welcome") << "WelcomeButton";
    QTest::newRow("Information") << "InformationButton";
    QTest::newRow("Continue") << "ContinueButton";
}

void PracticeWelcomeTest::returnPressesContinue()
{
    QFETCH(QString, focus);
    Start s;
    QWidget *target = s.welcome;
    if (!focus.isEmpty())
        target = control(s.welcome, focus.toLatin1().constData());
    // The window is made active first so setFocus takes effect and the key click reaches the
    // focused widget.
    QApplication::setActiveWindow(s.welcome);
    target->setFocus();

    // In every row Return opens the catalogue, even when the Welcome or Information button has
    // focus.
    QTest::keyClick(target, Qt::Key_Return);
    PracticeWindow *catalogue = s.catalogue();
    QVERIFY(catalogue);
    QCOMPARE(catalogue->windowModality(), Qt::ApplicationModal);
    // The welcome window stays behind the catalogue.
    QVERIFY(s.welcome && s.welcome->isVisible());
    // One play and no links show Return did not also trigger a focused Welcome or Information
    // button.
    QCOMPARE(s.services.soundPlays, 1);
    QVERIFY(s.services.links.isEmpty());
}

void PracticeWelcomeTest::informationOpensTheHomePage()
{
    Start s;
    QVERIFY(click(s.welcome, "InformationButton"));
    // helpPage with an empty topic gives the home page address; the services record it instead of
    // opening a browser.
    QCOMPARE(s.services.links, QStringList { helpPage(QString()) });
    QVERIFY(s.services.links.first().startsWith(QLatin1String("http://")));
    QVERIFY(s.services.links.first().endsWith(QLatin1Char('/')));
}

void PracticeWelcomeTest::closingTheCatalogueEndsTheProgram()
{
    Start s;
    QVERIFY(click(s.welcome, "ContinueButton"));
    QPointer<PracticeWindow> catalogue = s.catalogue();
    QVERIFY(catalogue);
    // Selecting all in the catalogue leaves the database connection held and open, so the test can
    // see the program close it at the end.
    QVERIFY(click(catalogue, "SelectAllButton"));
    QVERIFY(s.app.connection().isHeld() && s.app.db().isConnected());

    // The student closes the catalogue with its close box while the program
    // runs; the program ends the usual way, once its last window has closed.
    QVERIFY(qApp->quitOnLastWindowClosed());
    // Posted with a zero delay so the close happens inside the event loop started by exec below;
    // closing the native window handle stands for the student's close box.
    QTimer::singleShot(0, catalogue, [&catalogue] { catalogue->windowHandle()->close(); });
    // A guard timer: if the program has not quit after five seconds it exits the loop with 1, so a
    // hang fails the comparison instead of blocking the test.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    connect(&stillRunning, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    stillRunning.start(5000);
    // Zero comes only from the normal quit after the last window closed; the guard timer would
    // give 1.
    QCOMPARE(QApplication::exec(), 0);
    settle();
    // Both QPointers being null shows the catalogue and the welcome window were deleted; the
    // database must be disconnected as well.
    QVERIFY(!catalogue);
    QVERIFY(!s.welcome);
    QCOMPARE(visibleWindows(), QStringList {});
    QVERIFY(!s.app.db().isConnected());
}

QTEST_MAIN(PracticeWelcomeTest)
#include "tst_practice_welcome.moc"
