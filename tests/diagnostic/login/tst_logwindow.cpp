/*
 * Qt Test cases for the sign-in window. Each case gets a fresh TestProgram from init, and reaches
 * its folder, recording services and app through raw pointers into it. The shown LogWindow is held
 * in a QPointer, so a window that deletes itself reads as null. Cases drive the window by typing,
 * clicks and key presses, then check the Diagnostics table, the messages and links the services
 * recorded, the visible windows and whether the app's connection is held. cleanup closes every
 * window before it resets the program that the pointers point into.
 */
#include "App.h"
#include "Database.h"
#include "Links.h"
#include "RecordingServices.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "login/LogWindow.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>

class LogWindowTest : public QObject
{
    Q_OBJECT
private:
    // Owns the whole test program; the three raw pointers below point into it and are valid only
    // between init and cleanup of one case.
    std::unique_ptr<TestProgram<App>> mProgram;
    ProgramFolder *mFolder = nullptr;
    RecordingServices *mServices = nullptr;
    App *mApp = nullptr;
    // A QPointer turns null once the window is deleted, which is how the sign-in cases see that
    // the window closed itself after opening the home window.
    QPointer<LogWindow> mWindow;

    // Reads every Diagnostics row as DiagName and Level strings; the cases compare it before and
    // after a click to see what the sign-in stored, with the typed address expected in Level.
    QList<QStringList> diagnostics() const
    {
        return mFolder->rows("SELECT DiagName, Level FROM Diagnostics");
    }

private slots:
    // Runs before each test function and each data row, so every case starts on a new program
    // folder with one LogWindow already shown.
    void init()
    {
        mProgram = std::make_unique<TestProgram<App>>();
        mFolder = &mProgram->folder;
        mServices = &mProgram->services;
        mApp = &mProgram->app;
        mWindow = new LogWindow(*mApp);
        mWindow->show();
    }

    void cleanup()
    {
        closeAllWindows();
        // Windows are closed first, while the app they were built on still exists, then the
        // program and its folder are released.
        mProgram.reset();
    }

    // Walks the direct children in the order findChildren returns them and checks each one's
    // object name, geometry and shown state against the table below, then the window's title, size
    // and some contents.
    void controlsInCreationOrder()
    {
        struct Expected
        {
            const char *name;
            QRect geometry;
            bool visible;
        };
        const Expected expected[] = {
            { "WelcomeLabel", { 105, 162, 420, 80 }, true },
            { "EmailLabel", { 87, 277, 151, 20 }, true },
            { "EmailField", { 250, 276, 313, 22 }, true },
            { "ContinueButton", { 250, 309, 159, 41 }, true },
            { "SignUPLabel", { 126, 346, 410, 116 }, false },
            { "FirstTimeButton", { 251, 466, 159, 41 }, false },
            { "InformationButton", { 194, 534, 298, 25 }, true },
            { "ImageWell1", { 28, 474, 86, 96 }, true },
            { "Label1", { 586, 546, 69, 20 }, true },
            { "Label2", { 231, 571, 239, 20 }, true },
            // On free backdrop above the version line, covering none of the controls above.
            { "TutorButton", { 570, 505, 82, 24 }, true },
        };
        const auto children = mWindow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(children.size(), std::size(expected));
        for (qsizetype i = 0; i < children.size(); ++i) {
            QCOMPARE(children.at(i)->objectName(), QString::fromLatin1(expected[i].name));
            QCOMPARE(children.at(i)->geometry(), expected[i].geometry);
            QCOMPARE(children.at(i)->isVisibleTo(mWindow), expected[i].visible);
            // The same flag serves for enabled: a hidden control must also be disabled, e.g.
            // SignUPLabel and FirstTimeButton are both hidden and disabled.
            QCOMPARE(children.at(i)->isEnabled(), expected[i].visible);
        }
        QCOMPARE(mWindow->windowTitle(), QStringLiteral("Login Window"));
        QCOMPARE(mWindow->size(), QSize(662, 598));
        QCOMPARE(control<QLabel>(mWindow, "WelcomeLabel")->text(),
            QStringLiteral("Welcome to Corvanta\nMATH Numbrel\n"
                           "Targeting Subject Knowledge, Time Management and Carelessness"));
        // Only the line count of the sign-up text is checked: five newlines, that is six lines.
        QCOMPARE(control<QLabel>(mWindow, "SignUPLabel")->text().count('\n'), 5);
        QCOMPARE(control<QLabel>(mWindow, "ImageWell1")->pixmap().toImage(),
            mApp->picture("tolvar").toImage());
        // Continue must be the default button; returnSignsIn checks that Return in the address
        // field signs in.
        QVERIFY(control<QPushButton>(mWindow, "ContinueButton")->isDefault());
    }

    // The brand picture lies behind the controls, over the whole window.
    void backdropIsTheBrandPicture()
    {
        // Builds the expected backdrop by scaling the picture "corvix" over the window's whole
        // rect with smooth scaling on a transparent image, so it matches a picture stretched to
        // the window.
        QImage expected(mWindow->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(expected.rect(), mApp->picture("corvix"));
        painter.end();
        // The grab is converted to the expected image's format so that pixel() returns comparable
        // values at each spot.
        const QImage seen = mWindow->grab().toImage().convertToFormat(expected.format());
        // Spots no control covers: the corners and the space between the controls.
        for (const QPoint spot : { QPoint(2, 2), QPoint(659, 2), QPoint(2, 595), QPoint(659, 595),
                 QPoint(330, 420), QPoint(50, 300) })
            QCOMPARE(seen.pixel(spot), expected.pixel(spot));
    }

    // On a desktop with light text on dark colours the texts stay black on
    // the light backdrop and in the white address field.
    void textsStayBlackOnADarkDesktop()
    {
        // The desktop palette is kept so that the scope guard restores it on every exit, including
        // an early return from a failed QCOMPARE; otherwise the white text would carry into later
        // cases.
        const QPalette desktop = QApplication::palette();
        QPalette dark = desktop;
        for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text })
            dark.setColor(role, Qt::white);
        QApplication::setPalette(dark);
        const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
        // A new window is built because mWindow was made under the old palette in init; it is not
        // tracked and is closed by closeAllWindows in cleanup.
        auto *window = new LogWindow(*mApp);
        window->show();

        for (const char *name : { "WelcomeLabel", "EmailLabel", "SignUPLabel", "Label1", "Label2" })
            QCOMPARE(control<QLabel>(window, name)->palette().color(QPalette::WindowText),
                QColor(Qt::black));
        auto *field = control<QLineEdit>(window, "EmailField");
        QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
    }

    // With nothing typed, Continue only records one message: Diagnostics is unchanged, the window
    // stays, the connection is not held and no other window opens.
    void emptyAddressTouchesNothing()
    {
        const auto before = diagnostics();
        QVERIFY(click(mWindow, "ContinueButton"));
        QCOMPARE(mServices->messages, QStringList { "Please first enter a vailid email address." });
        QCOMPARE(diagnostics(), before);
        QVERIFY(mWindow->isVisible());
        QVERIFY(!mApp->connection().isHeld());
        QCOMPARE(visibleWindows(), QStringList { "LogWindow" });
    }

    // Each row's address must be stored exactly as typed, including a lone space, quote
    // characters, non-ASCII letters and a 100 000-character string.
    void addressIsStoredAsTypedAndHomeOpens_data()
    {
        QTest::addColumn<QString>("email");
        QTest::newRow("plain") << "a.b@c.org";
        QTest::newRow("single space") << " ";
        QTest::newRow("quotes") << "o'hara\"@x.org";
        QTest::newRow("non-ASCII") << QString::fromUtf8("zoë@ex.org");
        QTest::newRow("100 000 characters") << QString(100000, QLatin1Char('m'));
    }

    void addressIsStoredAsTypedAndHomeOpens()
    {
        QFETCH(QString, email);
        // Seeds one row so the check shows the sign-in setting Level on it rather than adding a
        // row: afterwards the table holds exactly Q01 with the typed address.
        mFolder->exec("INSERT INTO Diagnostics (DiagName, Level) VALUES ('Q01', 'before@x.org')");
        QVERIFY(typeInto(mWindow, "EmailField", email));
        QVERIFY(click(mWindow, "ContinueButton"));
        QVERIFY(mServices->messages.isEmpty());
        QCOMPARE(diagnostics(), (QList<QStringList> { { "Q01", email } }));
        // settle lets the switch to the home window happen; after it the LogWindow is deleted and
        // InfoWindow is the only visible window.
        settle();
        QVERIFY(mWindow.isNull());
        QCOMPARE(visibleWindows(), QStringList { "InfoWindow" });
        QVERIFY(mApp->connection().isHeld());
    }

    // fault selects how the database file is broken; reason is the error text expected in the one
    // message.
    void failingDatabaseIsReportedAndHomeStillOpens_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file missing") << "missing"
                                      << "unable to open database file";
        QTest::newRow("not a database") << "foreign"
                                        << "file is not a database";
        // Only another program can hold a lock (one diagnostic program per
        // database): the sign-in waits briefly, then says so once.
        QTest::newRow("locked by another program") << "locked"
                                                   << "database is locked";
    }

    void failingDatabaseIsReportedAndHomeStillOpens()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        const QString path = mFolder->file(App::databaseName);
        std::unique_ptr<Database> holder;
        // For "locked" a second connection holds an exclusive transaction until holder is
        // destroyed at the end of the case; the other faults first remove the file, and "foreign"
        // then writes 4096 bytes of 'x' in its place.
        if (fault == "locked") {
            holder = mFolder->open();
            QVERIFY(holder->execute("BEGIN EXCLUSIVE"));
        } else {
            QFile::remove(path);
        }
        if (fault == "foreign") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        QVERIFY(typeInto(mWindow, "EmailField", "me@x.org"));
        QVERIFY(click(mWindow, "ContinueButton"));
        // Once, naming the file: not again for the statements that follow the
        // open, nor by the home window opening on the same database.
        settle();
        QCOMPARE(mServices->messages.size(), 1);
        // The single message must carry "Connection failed" followed by the reason, and the
        // database path.
        QVERIFY(tellsProblem(mServices->messages.value(0), "Connection failed" + reason, path));
        QVERIFY(mWindow.isNull());
        QVERIFY(visibleWindows().contains("InfoWindow"));
        // Only the missing case leaves no file, so the failed sign-in must not create one.
        QCOMPARE(QFile::exists(path), fault != "missing");
    }

    // The information button records exactly one link, to nblintro.html, shows no message and
    // opens no window.
    void websiteButtonOpensTheIntroductionOnly()
    {
        QVERIFY(click(mWindow, "InformationButton"));
        QCOMPARE(mServices->links, QStringList { helpPage("nblintro.html") });
        QVERIFY(mServices->messages.isEmpty());
        QCOMPARE(visibleWindows(), QStringList { "LogWindow" });
    }

    void returnSignsIn()
    {
        QVERIFY(typeInto(mWindow, "EmailField", "me@x.org"));
        // Return pressed in the address field signs in as Continue does, storing the typed address
        // on Q01.
        QTest::keyClick(control<QLineEdit>(mWindow, "EmailField"), Qt::Key_Return);
        QCOMPARE(diagnostics(), (QList<QStringList> { { "Q01", "me@x.org" } }));
    }

    // FirstTimeButton is hidden, so its slot is called by name through the meta-object instead of
    // a click; invokeMethod returns false if no invokable method of that name exists.
    void registrationMailsAndQuits()
    {
        auto *button = control<QPushButton>(mWindow, "FirstTimeButton");
        QVERIFY(typeInto(mWindow, "EmailField", "new student@x.org"));
        QVERIFY(QMetaObject::invokeMethod(mWindow, "FirstTimeButton_Action"));
        QCOMPARE(mServices->messages, QStringList { "FIRST TIME STUDENT: new student@x.org" });
        QCOMPARE(mServices->links, QStringList { registrationMail("new student@x.org") });
        // One quit with code 0 is recorded; Diagnostics keeps its single row and the button stays
        // hidden.
        QCOMPARE(mServices->quits, QList<int> { 0 });
        QCOMPARE(diagnostics().size(), 1);
        QVERIFY(!button->isVisibleTo(mWindow));
    }
};

QTEST_MAIN(LogWindowTest)
#include "tst_logwindow.moc"
