/*
 * Drives the home InfoWindow the way a student would and checks what it shows, stores and hands
 * on. Each test builds a HomeProgram, which gives it its own database folder, recording services
 * and settings file. It then opens a window and performs steps written as "click:", "choose:" and
 * "type:" strings. The checks read several things: widget state, the database rows, and the
 * messages, links and quits the recording services collected. The data functions turn one test
 * into many cases, such as every button in every mode, with and without a database file.
 */
#include "App.h"
#include "Database.h"
#include "FaultVfs.h"
#include "Links.h"
#include "RecordingServices.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "home/InfoWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTextEdit>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Stored as the QWelcome passage by every HomeProgram, so a window that opens normally shows
// exactly this text.
const QString welcomeText = QStringLiteral("Welcome to the diagnostic tests.");
// The constructor stores this in the Level column of the single Diagnostics row. The tests expect
// it to come back as the signed-in student and as the p4 value of gateway links.
const QString studentEmail = QStringLiteral("student@example.org");
// The one message expected whenever a start button is pressed while no section code is held.
const QString chooseSectionFirst = QStringLiteral("Please choose section from pull down menu");

// The controls whose visibility the window's modes switch.
const QStringList modeControls = {
    QStringLiteral("Section"),
    QStringLiteral("SectionField"),
    QStringLiteral("ResetButton"),
    QStringLiteral("StartDiagnosisButton"),
    QStringLiteral("StartPracticeButton"),
    QStringLiteral("AnalyseButton"),
    QStringLiteral("PracticeButton"),
    QStringLiteral("DiagnoseButton"),
    QStringLiteral("FNameField"),
    QStringLiteral("LNameField"),
};

// One test's program: its own copy of the database, the recording desktop and
// a settings file of its own, so the user's real settings are never touched.
struct HomeProgram : TestProgram<App>
{
    // Each program starts from a known state: the welcome passage is set, and Diagnostics holds
    // exactly one row, 'Q01', whose Level is the student email.
    HomeProgram()
    {
        setPassage(QStringLiteral("QWelcome"), welcomeText);
        folder.exec(QStringLiteral("DELETE FROM Diagnostics"));
        folder.exec(QStringLiteral("INSERT INTO Diagnostics (DiagName, Level) VALUES ('Q01', ?)"),
            { studentEmail });
    }
    // Runs before the base class's members, including app, are destroyed, so no open window
    // outlives the App it was built on.
    ~HomeProgram() { closeAllWindows(); }

    // Makes `passage` the only row with that question number.
    void setPassage(const QString &qnumber, const QString &passage) const
    {
        // Deleting first means repeated calls replace the passage rather than adding rows. The
        // concept and welcome lookups therefore never see two candidates.
        folder.exec(QStringLiteral("DELETE FROM Questions WHERE QNumber = ?"), { qnumber });
        folder.exec(
            QStringLiteral("INSERT INTO Questions (QNumber, DName, passage) VALUES (?, '', ?)"),
            { qnumber, passage });
    }

    // The window has no parent. It is left to closeAllWindows, which runs in cleanup() and in
    // ~HomeProgram.
    InfoWindow *openHome()
    {
        auto *home = new InfoWindow(app);
        home->show();
        return home;
    }
};

QString textOf(QWidget *window, const char *name)
{
    // Gives an empty string when no QLineEdit of that name is found, so a missing field compares
    // equal to an empty one.
    if (auto *field = control<QLineEdit>(window, name))
        return field->text();
    return {};
}

QString conceptText(QWidget *window)
{
    // Assumes the window has a ConceptArea; every InfoWindow checked in controlsInCreationOrder
    // does.
    return control<QTextEdit>(window, "ConceptArea")->toPlainText();
}

// Picks a row of the section popup by its text; false when it has none such.
[[nodiscard]] bool choose(QWidget *window, const QString &row)
{
    auto *popup = control<QComboBox>(window, "Section");
    // findText with its default flags needs an exact, case-sensitive match. For example, "Logic &
    // Word Problems" would not match the row "Logic and Word Problems".
    const int index = popup->findText(row);
    if (index < 0) {
        qWarning("no row %s in the section popup", qPrintable(row));
        return false;
    }
    popup->setCurrentIndex(index);
    return true;
}

// Runs steps as a student would: "click:Name", "choose:Row", "type:Field:Text".
// False, naming the step, when a step cannot be done.
[[nodiscard]] bool perform(QWidget *window, const QStringList &steps)
{
    for (const QString &step : steps) {
        // Any colons after the field name belong to the typed text. For example,
        // "type:TestField:a:b" splits into four parts, and join rebuilds "a:b" from parts 2
        // onward.
        const QStringList parts = step.split(QLatin1Char(':'));
        bool done = false;
        if (parts[0] == QLatin1String("click"))
            done = click(window, qPrintable(parts[1]));
        else if (parts[0] == QLatin1String("choose"))
            done = choose(window, parts[1]);
        else if (parts[0] == QLatin1String("type"))
            done = shown(window, qPrintable(parts[1]))
                && typeInto(window, qPrintable(parts[1]), parts.mid(2).join(QLatin1Char(':')));
        // An unknown verb also lands here, because done stays false.
        if (!done) {
            qWarning("cannot do the step %s", qPrintable(step));
            return false;
        }
    }
    return true;
}

QStringList shownModeControls(QWidget *window)
{
    QStringList names;
    for (const QString &name : modeControls) {
        auto *found = control(window, qPrintable(name));
        // isVisibleTo is measured against the window, so the answer does not depend on whether the
        // window itself is on screen.
        const bool visible = found->isVisibleTo(window);
        // A control is either shown (visible and enabled) or hidden (neither).
        if (visible != found->isEnabled())
            qWarning("%s is half shown", qPrintable(name));
        // Only fully shown controls are listed. A half-shown one is warned about and left out, so
        // a comparison with the expected list fails.
        if (visible && found->isEnabled())
            names << name;
    }
    return names;
}

// The keys of a gateway link with their decoded values, in link order.
QList<QPair<QString, QString>> linkKeys(const QString &link)
{
    // FullyDecoded undoes percent-escapes, so values can be compared with the raw strings that
    // went into the link. The list keeps the link's key order, which testLink checks as p1 to p6.
    return QUrlQuery(QUrl(link)).queryItems(QUrl::FullyDecoded);
}

QString linkValue(const QString &link, const QString &key)
{
    return QUrlQuery(QUrl(link)).queryItemValue(key, QUrl::FullyDecoded);
}

void setAccessCode(const HomeProgram &program, const QString &code)
{
    // The QSettings object writes the value out when it is destroyed at return. Tests call this
    // before openHome, so the file already holds the code when the window is created.
    QSettings settings(program.app.settingsFile, QSettings::IniFormat);
    settings.setValue(InfoWindow::accessCodeKey, code);
}

} // namespace

class TestInfoWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, so windows of a failed test cannot leak into the next one.
    void cleanup() { closeAllWindows(); }
    void namesTheSignedInStudent_data();
    void namesTheSignedInStudent();

    void controlsInCreationOrder_data();
    void controlsInCreationOrder();
    void windowCannotBeClosedOrResized();
    void textsStayBlackOnADarkDesktop();
    void returnPressesNoButton_data();
    void returnPressesNoButton();

    void modes_data();
    void modes();

    void newWindowPreparesDatabase();
    void faultyDatabaseWhenOpening_data();
    void faultyDatabaseWhenOpening();

    void sectionChoice_data();
    void sectionChoice();
    void chooseSectionRowKeepsPreviousCode();
    void resetKeepsNameAndConceptText();
    void diagnoseAfterPracticeKeepsSection();
    void conceptQueryFailureKeepsText();

    void startDiagnosisWithoutSection();
    void startDiagnosisHandsOverSection();
    void startDiagnosisReportsFailures_data();
    void startDiagnosisReportsFailures();

    void analyseHidesHomeUntilListHasGone();
    void endAndHelpFromEveryMode_data();
    void endAndHelpFromEveryMode();

    void practiceLink_data();
    void practiceLink();
    void practiceWithoutSectionOpensNoLink();
    void practiceLinkRequester_data();
    void practiceLinkRequester();
    void linksReadClockOnceAtStart_data();
    void linksReadClockOnceAtStart();

    void accessCode_data();
    void accessCode();
    void testLink_data();
    void testLink();

    void everyButtonInEveryMode_data();
    void everyButtonInEveryMode();
};

// One row per named child widget, listed in the order the window creates them. The position column
// counts up as rows are added, so the order of the row() calls is the expected creation order.
void TestInfoWindow::controlsInCreationOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cue");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("position");

    // Captured by reference, so each row() call takes the next index: FNameField gets 0 and
    // ServerStateLabel gets 18.
    int position = 0;
    auto row = [&position](const char *name, QRect geometry, const char *text, const char *cue,
                   bool visible, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << QString::fromLatin1(text)
                            << QString::fromLatin1(cue) << visible << enabled << position++;
    };
    row("FNameField", { 59, 50, 26, 27 }, "", "SC", false, false);
    row("LNameField", { 97, 50, 369, 27 }, "", "Student Name", false, false);
    row("Section", { 97, 80, 371, 20 }, "Choose Section", "", false, false);
    row("DiagnoseButton", { 20, 11, 120, 20 }, "Diagnose", "", true, true);
    row("AnalyseButton", { 168, 6, 135, 31 }, "Analyse", "", true, true);
    row("PracticeButton", { 333, -3, 135, 49 }, "Practice", "", true, true);
    row("SectionField", { 59, 80, 26, 23 }, "", "", false, false);
    row("StartDiagnosisButton", { 500, 70, 140, 20 }, "Start Diagnosis", "", false, false);
    row("StartPracticeButton", { 500, 100, 140, 20 }, "Start Practice", "", false, false);
    row("ResetButton", { 500, 43, 140, 20 }, "Reset", "", false, false);
    row("EndButton", { 500, 11, 140, 20 }, "QUIT APPLICATION", "", true, true);
    // ConceptArea is visible but disabled. Its disabled palette group is therefore the one that
    // matters in the colour tests below.
    row("ConceptArea", { 20, 132, 620, 221 }, "", "", true, false);
    row("TestButton", { 20, 357, 65, 36 }, "Test", "", false, false);
    row("TestField", { 97, 365, 109, 22 }, "", "PA9999", false, false);
    row("EnableTestButton", { 0, 365, 15, 21 }, "OK", "", true, true);
    row("HelpButton", { 560, 357, 80, 20 }, "Help", "", true, true);
    row("Label1", { 210, 365, 237, 20 }, "", "", true, true);
    // Not described: whose tests these are, in the free strip over the concept area.
    row("SignedInLabel", { 20, 107, 470, 20 }, "Signed in as student@example.org", "", true, true);
    // Not described: what waits for the centre's server, between the copyright
    // line and Help; empty without a server.
    row("ServerStateLabel", { 450, 356, 108, 30 }, "", "", true, true);
}

void TestInfoWindow::controlsInCreationOrder()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, cue);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(int, position);

    HomeProgram program;
    // An empty welcome passage keeps the concept area's own initial text in view.
    program.setPassage(QStringLiteral("QWelcome"), QString());
    InfoWindow *home = program.openHome();

    QStringList order;
    // Only widget children with an object name are counted. Layout helpers and unnamed widgets do
    // not shift the positions.
    for (QObject *child : home->children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty())
            order << child->objectName();
    }
    // 19 matches the number of rows in the data table. A new named widget anywhere changes every
    // later position.
    QCOMPARE(order.size(), 19);
    QCOMPARE(order.at(position), name);

    QWidget *widget = control(home, qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isVisibleTo(home), visible);
    QCOMPARE(widget->isEnabled(), enabled);

    // Which text is compared depends on the widget's type: button caption, line-edit text and
    // placeholder, popup current row, or plain text.
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), text);
        // Every push button is expected to be a default button. returnPressesNoButton then checks
        // that Return still presses none of them.
        QVERIFY(button->isDefault());
    } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(field->text(), text);
        QCOMPARE(field->placeholderText(), cue);
    } else if (auto *popup = qobject_cast<QComboBox *>(widget)) {
        QCOMPARE(popup->currentText(), text);
        // Row 0 is the "Choose Section" placeholder, so a new window starts with no section
        // chosen.
        QCOMPARE(popup->currentIndex(), 0);
    } else if (auto *area = qobject_cast<QTextEdit *>(widget)) {
        QCOMPARE(area->toPlainText(), text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        // Without a server there is nothing to say of one.
        if (name == QLatin1String("ServerStateLabel"))
            QCOMPARE(label->text(), QString());
        else
            QVERIFY(!label->text().isEmpty());
    }
}

void TestInfoWindow::windowCannotBeClosedOrResized()
{
    HomeProgram program;
    InfoWindow *home = program.openHome();
    // The QPointer becomes null if the window is deleted, which lets the test tell "hidden" from
    // "destroyed".
    QPointer<InfoWindow> guard(home);

    QCOMPARE(home->windowTitle(), QStringLiteral("Choose Diagnostics or Analysis or Practice"));
    QCOMPARE(home->size(), QSize(650, 386));
    // Equal minimum and maximum sizes pin the window at 650 by 386, so it cannot be resized.
    QCOMPARE(home->minimumSize(), home->maximumSize());
    const Qt::WindowFlags flags = home->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    auto *sectionField = control<QLineEdit>(home, "SectionField");
    QVERIFY(sectionField->isReadOnly());
    QCOMPARE(sectionField->palette().color(QPalette::Base), QColor(0xBF, 0xFF, 0xA5));
    QVERIFY(control<QLineEdit>(home, "FNameField")->isReadOnly());
    auto *conceptArea = control<QTextEdit>(home, "ConceptArea");
    QCOMPARE(conceptArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The concept area is disabled, so its background comes from the Disabled colour group, not
    // the active one.
    QCOMPARE(conceptArea->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));

    // The student's own attempts to close it: Escape and the title bar.
    QTest::keyClick(home, Qt::Key_Escape);
    QCloseEvent closeBox; // as the window system sends it
    // Marking the event spontaneous makes it look like a close request from the window system, not
    // one sent by the program.
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    QApplication::instance()->notify(home, &closeBox);
    settle();
    QVERIFY(guard);
    QVERIFY(home->isVisible());
    // The connection must also survive the refused close.
    QVERIFY(program.app.db().isConnected());
}

// On a desktop with light text on dark colours, the texts on the window's own
// light backgrounds (the section code, the concept area) stay black.
void TestInfoWindow::textsStayBlackOnADarkDesktop()
{
    // The desktop palette is copied before it is changed, so the guard can put it back exactly.
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    // The guard restores the palette even when a QCOMPARE below returns early, so later tests do
    // not run on white text.
    const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });

    HomeProgram program;
    InfoWindow *home = program.openHome();
    // Choosing Percents fills the section field and the concept area, so the colours are checked
    // on shown text.
    QVERIFY(perform(
        home, { QStringLiteral("click:DiagnoseButton"), QStringLiteral("choose:Percents") }));

    auto *sectionField = control<QLineEdit>(home, "SectionField");
    QCOMPARE(sectionField->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(sectionField->palette().color(QPalette::Base), QColor(0xBF, 0xFF, 0xA5));
    auto *conceptArea = control<QTextEdit>(home, "ConceptArea");
    // As with the background, the disabled concept area takes its text colour from the Disabled
    // group.
    QCOMPARE(conceptArea->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
}

void TestInfoWindow::returnPressesNoButton_data()
{
    QTest::addColumn<QStringList>("preparation");
    QTest::addColumn<QString>("focus");

    QTest::newRow("quit") << QStringList() << QStringLiteral("EndButton");
    QTest::newRow("diagnose") << QStringList() << QStringLiteral("DiagnoseButton");
    QTest::newRow("practice") << QStringList() << QStringLiteral("PracticeButton");
    QTest::newRow("help") << QStringList() << QStringLiteral("HelpButton");
    // The start button only becomes shown after Practice is pressed and a section is chosen, so it
    // needs this preparation.
    QTest::newRow("start practice") << QStringList { QStringLiteral("click:PracticeButton"),
        QStringLiteral("choose:Fractions") }
                                    << QStringLiteral("StartPracticeButton");
    // The code is typed but OK is not pressed. Return in the field must not act as OK, which the
    // final check on TestButton confirms.
    QTest::newRow("test field holding the code") << QStringList {
        QStringLiteral("click:EnableTestButton"), QStringLiteral("type:TestField:5093")
    } << QStringLiteral("TestField");
}

void TestInfoWindow::returnPressesNoButton()
{
    QFETCH(QStringList, preparation);
    QFETCH(QString, focus);

    HomeProgram program;
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home, preparation));
    // Taken after preparation, so only changes caused by the key presses are compared.
    const QStringList before = shownModeControls(home);
    // Clears whatever the preparation recorded, so the emptiness checks below see only what the
    // key presses did.
    program.services.clear();

    QWidget *target = control(home, qPrintable(focus));
    QTest::keyClick(target, Qt::Key_Return);
    // Both the main Return key and the keypad Enter key are tried.
    QTest::keyClick(target, Qt::Key_Enter);

    QVERIFY(program.services.quits.isEmpty());
    QVERIFY(program.services.links.isEmpty());
    QVERIFY(program.services.messages.isEmpty());
    QCOMPARE(shownModeControls(home), before);
    QVERIFY(!shown(home, "TestButton"));
}

// Each row lists button presses and the mode controls that must be fully shown afterwards. Every
// other mode control must be hidden.
void TestInfoWindow::modes_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("shownAfter");

    const QString diagnose = QStringLiteral("click:DiagnoseButton");
    const QString practice = QStringLiteral("click:PracticeButton");
    const QString reset = QStringLiteral("click:ResetButton");
    const QStringList opening = { QStringLiteral("AnalyseButton"), QStringLiteral("PracticeButton"),
        QStringLiteral("DiagnoseButton") };
    // Diagnosis mode drops Analyse and Practice but keeps Diagnose.
    const QStringList diagnosis = { QStringLiteral("Section"), QStringLiteral("SectionField"),
        QStringLiteral("ResetButton"), QStringLiteral("StartDiagnosisButton"),
        QStringLiteral("DiagnoseButton") };
    // "Practice" leaves "Analyse" and "Practice" as they were.
    const QStringList practiceMode = { QStringLiteral("Section"), QStringLiteral("SectionField"),
        QStringLiteral("ResetButton"), QStringLiteral("StartPracticeButton"),
        QStringLiteral("AnalyseButton"), QStringLiteral("PracticeButton"),
        QStringLiteral("DiagnoseButton") };

    QTest::newRow("on opening") << QStringList() << opening;
    QTest::newRow("diagnose") << QStringList { diagnose } << diagnosis;
    QTest::newRow("practice") << QStringList { practice } << practiceMode;
    QTest::newRow("practice, diagnose") << QStringList { practice, diagnose } << diagnosis;
    // Reset returns to the opening set from either mode.
    QTest::newRow("diagnose, reset") << QStringList { diagnose, reset } << opening;
    QTest::newRow("practice, reset") << QStringList { practice, reset } << opening;
    QTest::newRow("diagnose, reset, practice")
        << QStringList { diagnose, reset, practice } << practiceMode;
    // After Start Practice, the popup and section field go away, but the Reset and start buttons
    // stay.
    QTest::newRow("practice, choice, start practice")
        << QStringList { practice, QStringLiteral("choose:Fractions"),
               QStringLiteral("click:StartPracticeButton") }
        << QStringList { QStringLiteral("ResetButton"), QStringLiteral("StartPracticeButton"),
               QStringLiteral("AnalyseButton"), QStringLiteral("PracticeButton"),
               QStringLiteral("DiagnoseButton") };
    QTest::newRow("start practice, diagnose") << QStringList { practice,
        QStringLiteral("choose:Fractions"), QStringLiteral("click:StartPracticeButton"), diagnose }
                                              << diagnosis;
}

void TestInfoWindow::modes()
{
    QFETCH(QStringList, presses);
    QFETCH(QStringList, shownAfter);

    HomeProgram program;
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home, presses));

    // Both lists are sorted, so only the set of shown controls counts, not the order of
    // modeControls.
    QStringList expected = shownAfter;
    QStringList actual = shownModeControls(home);
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
    // Whatever is not shown is hidden: invisible and disabled.
    for (const QString &name : modeControls) {
        QWidget *widget = control(home, qPrintable(name));
        QCOMPARE(widget->isVisibleTo(home), widget->isEnabled());
    }
    // Test mode is never part of a mode change.
    QVERIFY(!shown(home, "TestButton"));
    QVERIFY(!shown(home, "TestField"));
    QVERIFY(shown(home, "EnableTestButton"));
}

void TestInfoWindow::newWindowPreparesDatabase()
{
    HomeProgram program;
    // What a finished test and a review leave behind.
    program.folder.exec(QStringLiteral("INSERT INTO SqlReports (FName, LName, Section) "
                                       "VALUES ('Fractions', '', 'F'), ('x', 'y', 'P')"));
    // The three updates overlap, so the Questions rows end in different states. ID 2 gets '3/4',
    // ID 3 gets NULL, ID 5 gets a single space, and ID 6 goes from '3/4' to NULL.
    program.folder.exec(QStringLiteral("UPDATE Questions SET SChoice = '3/4' WHERE ID % 2 = 0"));
    program.folder.exec(QStringLiteral("UPDATE Questions SET SChoice = NULL WHERE ID % 3 = 0"));
    program.folder.exec(QStringLiteral("UPDATE Questions SET SChoice = ' ' WHERE ID % 5 = 0"));
    // More than five rows guarantees that IDs 2, 3 and 5 exist, so each kind of leftover value is
    // present.
    QVERIFY(program.folder.value(QStringLiteral("SELECT COUNT(*) FROM Questions")).toInt() > 5);

    InfoWindow *home = program.openHome();

    QCOMPARE(conceptText(home), welcomeText);
    QCOMPARE(program.folder.value(QStringLiteral("SELECT COUNT(*) FROM SqlReports")),
        QStringLiteral("0"));
    // Counts rows that are NULL or hold anything but the empty string. Zero means opening the
    // window set every SChoice to ''. That includes the NULL rows and the single-space rows.
    QCOMPARE(program.folder.value(QStringLiteral(
                 "SELECT COUNT(*) FROM Questions WHERE SChoice IS NULL OR SChoice <> ''")),
        QStringLiteral("0"));
    QVERIFY(program.services.messages.isEmpty());
    QVERIFY(program.app.connection().isHeld() && program.app.db().isConnected());

    // The next arrival home reads the welcome text afresh.
    program.setPassage(QStringLiteral("QWelcome"), QStringLiteral("Welcome back."));
    program.folder.exec(QStringLiteral("INSERT INTO SqlReports (Section) VALUES ('W')"));
    // A second window repeats the preparation: it reads the changed welcome passage and empties
    // the report table again.
    InfoWindow *next = program.openHome();
    QCOMPARE(conceptText(next), QStringLiteral("Welcome back."));
    QCOMPARE(program.folder.value(QStringLiteral("SELECT COUNT(*) FROM SqlReports")),
        QStringLiteral("0"));
}

void TestInfoWindow::faultyDatabaseWhenOpening_data()
{
    QTest::addColumn<QString>("fault");
    // The start of each message; each goes on naming the database file.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shownText");

    // A database that does not open is reported once: the statements after
    // the open would only fail the same way.
    QTest::newRow("missing file") << QStringLiteral("missing")
                                  << QStringList { QStringLiteral(
                                         "Connection failedunable to open database file") }
                                  << QString();
    // 'foreign' is handled in the test function below: the file is overwritten with bytes that are
    // not a database.
    QTest::newRow("not a database")
        << QStringLiteral("foreign")
        << QStringList { QStringLiteral("Connection failedfile is not a database") } << QString();
    // The welcome text still shows here. A failure to empty SqlReports does not stop the later
    // steps of opening.
    QTest::newRow("no SqlReports table")
        << QStringLiteral("DROP TABLE SqlReports")
        << QStringList { QStringLiteral("no such table: SqlReports") } << welcomeText;
    QTest::newRow("no Questions table")
        << QStringLiteral("DROP TABLE Questions")
        << QStringList { QStringLiteral("no such table: Questions") } << QString();
    // A missing welcome row is not an error: no message, and the concept area stays empty.
    QTest::newRow("no welcome row")
        << QStringLiteral("DELETE FROM Questions WHERE QNumber = 'QWelcome'") << QStringList()
        << QString();
}

void TestInfoWindow::faultyDatabaseWhenOpening()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, messages);
    QFETCH(QString, shownText);

    HomeProgram program;
    // A report row and non-empty answers are planted first, so the clearing that opening does can
    // be seen.
    program.folder.exec(QStringLiteral("INSERT INTO SqlReports (Section) VALUES ('F')"));
    program.folder.exec(QStringLiteral("UPDATE Questions SET SChoice = 'x'"));
    const QString file = program.folder.file(App::databaseName);
    // Apart from the two named cases, the fault string is itself the SQL run against the database.
    if (fault == QLatin1String("missing")) {
        QVERIFY(QFile::remove(file));
    } else if (fault == QLatin1String("foreign")) {
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' give the file a size but no valid database header.
        broken.write(QByteArray(4096, 'x'));
    } else {
        program.folder.exec(fault);
    }

    InfoWindow *home = program.openHome();

    QCOMPARE(program.services.messages.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i)
        QVERIFY(tellsProblem(program.services.messages.at(i), messages.at(i), file));
    QCOMPARE(conceptText(home), shownText);
    // Only these cases still have a Questions table whose answers can be checked.
    if (fault.startsWith(QLatin1String("DROP TABLE SqlReports"))
        || fault.startsWith(QLatin1String("DELETE"))) {
        // The saved answers are cleared even when the report table cannot be emptied.
        QCOMPARE(program.folder.value(QStringLiteral("SELECT COUNT(*) FROM Questions "
                                                     "WHERE SChoice <> ''")),
            QStringLiteral("0"));
    }
    if (fault == QLatin1String("missing"))
        QVERIFY(!QFile::exists(file)); // never created by opening it

    // The window still works.
    program.services.clear();
    // Whatever happened at opening, mode switching and Help must still work, checked against
    // freshly cleared services.
    QVERIFY(click(home, "DiagnoseButton"));
    QVERIFY(shown(home, "StartDiagnosisButton"));
    QVERIFY(click(home, "HelpButton"));
    QCOMPARE(program.services.links.size(), 1);
}

void TestInfoWindow::sectionChoice_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("storedName");

    QTest::newRow("Fractions") << QStringLiteral("Fractions") << QStringLiteral("F")
                               << QStringLiteral("Fractions");
    // The stored name differs from the popup text here: the row reads "and", but FNameField must
    // hold "&".
    QTest::newRow("Logic and Word Problems")
        << QStringLiteral("Logic and Word Problems") << QStringLiteral("W")
        << QStringLiteral("Logic & Word Problems");
    QTest::newRow("Quadratic Equations")
        << QStringLiteral("Quadratic Equations") << QStringLiteral("Q")
        << QStringLiteral("Quadratic Equations");
    QTest::newRow("System of Equations")
        << QStringLiteral("System of Equations") << QStringLiteral("S")
        << QStringLiteral("System of Equations");
}

void TestInfoWindow::sectionChoice()
{
    QFETCH(QString, row);
    QFETCH(QString, code);
    QFETCH(QString, storedName);

    HomeProgram program;
    // The single quotes check that a passage holding quotes comes back unchanged.
    const QString conceptPassage
        = QStringLiteral("Concepts of ") + row + QStringLiteral(" 'quoted'");
    // The concept passage key is "Q" + section code + "Concepts". For Fractions, code F gives
    // "QFConcepts".
    program.setPassage(QStringLiteral("Q") + code + QStringLiteral("Concepts"), conceptPassage);
    InfoWindow *home = program.openHome();
    QVERIFY(click(home, "DiagnoseButton"));

    auto *popup = control<QComboBox>(home, "Section");
    // Ten rows: the "Choose Section" placeholder plus the sections the tests choose from.
    QCOMPARE(popup->count(), 10);
    QCOMPARE(popup->itemText(0), QStringLiteral("Choose Section"));
    QVERIFY(choose(home, row));

    QCOMPARE(textOf(home, "SectionField"), code);
    QCOMPARE(textOf(home, "FNameField"), storedName);
    QCOMPARE(conceptText(home), conceptPassage);
    QVERIFY(program.services.messages.isEmpty());
}

void TestInfoWindow::chooseSectionRowKeepsPreviousCode()
{
    HomeProgram program;
    program.setPassage(QStringLiteral("QPConcepts"), QStringLiteral("Percent means per hundred."));
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home,
        { QStringLiteral("click:DiagnoseButton"), QStringLiteral("choose:Percents"),
            QStringLiteral("choose:Choose Section") }));

    QCOMPARE(textOf(home, "SectionField"), QStringLiteral("P"));
    QCOMPARE(textOf(home, "FNameField"), QStringLiteral("Percents"));
    QCOMPARE(conceptText(home), QStringLiteral("Percent means per hundred."));

    // The previous choice still counts for starting.
    QVERIFY(click(home, "StartDiagnosisButton"));
    // FName holds the stored name, LName stays empty, and Section holds the one-letter code.
    QCOMPARE(program.folder.rows(QStringLiteral("SELECT FName, LName, Section FROM SqlReports")),
        (QList<QStringList> { { QStringLiteral("Percents"), QString(), QStringLiteral("P") } }));
}

void TestInfoWindow::resetKeepsNameAndConceptText()
{
    HomeProgram program;
    program.setPassage(QStringLiteral("QWConcepts"), QStringLiteral("Read the problem twice."));
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home,
        { QStringLiteral("click:DiagnoseButton"),
            QStringLiteral("choose:Logic and Word Problems") }));
    // Reset's return to "Choose Section" is a change of row too: it reads the
    // concept text of the section still in the code field once more.
    program.app.db().execute(QStringLiteral(
        "UPDATE Questions SET passage = 'Read it again.' WHERE QNumber = 'QWConcepts'"));
    QVERIFY(click(home, "ResetButton"));

    QCOMPARE(control<QComboBox>(home, "Section")->currentIndex(), 0);
    // The code field is emptied, but FNameField and the concept area keep showing the last
    // section.
    QCOMPARE(textOf(home, "SectionField"), QString());
    QCOMPARE(textOf(home, "FNameField"), QStringLiteral("Logic & Word Problems"));
    QCOMPARE(conceptText(home), QStringLiteral("Read it again."));
    QVERIFY(program.services.messages.isEmpty());

    // After "Reset" nothing is chosen any more.
    QVERIFY(click(home, "DiagnoseButton"));
    QVERIFY(click(home, "StartDiagnosisButton"));
    // With the code field empty, starting counts as "no section" even though FNameField still
    // names one.
    QCOMPARE(program.services.messages, QStringList { chooseSectionFirst });
    QCOMPARE(program.folder.value(QStringLiteral("SELECT COUNT(*) FROM SqlReports")),
        QStringLiteral("0"));
}

void TestInfoWindow::diagnoseAfterPracticeKeepsSection()
{
    HomeProgram program;
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home,
        { QStringLiteral("click:PracticeButton"), QStringLiteral("choose:Exponents"),
            QStringLiteral("click:DiagnoseButton") }));

    // Pressing Diagnose switches the start button from practice to diagnosis without touching the
    // chosen section.
    QVERIFY(!shown(home, "StartPracticeButton"));
    QVERIFY(shown(home, "StartDiagnosisButton"));
    QCOMPARE(control<QComboBox>(home, "Section")->currentText(), QStringLiteral("Exponents"));
    QCOMPARE(textOf(home, "SectionField"), QStringLiteral("E"));
}

void TestInfoWindow::conceptQueryFailureKeepsText()
{
    HomeProgram program;
    program.setPassage(QStringLiteral("QFConcepts"), QStringLiteral("A fraction is a part."));
    // Without the QAConcepts row, choosing Absolute Value finds no concept text.
    program.folder.exec(QStringLiteral("DELETE FROM Questions WHERE QNumber = 'QAConcepts'"));
    InfoWindow *home = program.openHome();
    QVERIFY(perform(
        home, { QStringLiteral("click:DiagnoseButton"), QStringLiteral("choose:Fractions") }));

    // No concept row: the text stays, nothing is said.
    QVERIFY(choose(home, QStringLiteral("Absolute Value")));
    // The code changes to A even though the concept text stays that of Fractions.
    QCOMPARE(textOf(home, "SectionField"), QStringLiteral("A"));
    QCOMPARE(conceptText(home), QStringLiteral("A fraction is a part."));
    QVERIFY(program.services.messages.isEmpty());

    // The query runs on the connection the window opened, which now fails.
    program.app.db().execute(QStringLiteral("ALTER TABLE Questions RENAME TO OldQuestions"));
    QVERIFY(choose(home, QStringLiteral("Percents")));
    QCOMPARE(textOf(home, "SectionField"), QStringLiteral("P"));
    QCOMPARE(conceptText(home), QStringLiteral("A fraction is a part."));
    QCOMPARE(program.services.messages.size(), 1);
    QVERIFY(tellsProblem(program.services.messages.at(0),
        QStringLiteral("no such table: Questions"), program.folder.file(App::databaseName)));

    // Told once: the next choice fails the same way and says nothing new.
    QVERIFY(choose(home, QStringLiteral("Fractions")));
    // After the first failure, a repeated failing query adds no second message.
    QCOMPARE(program.services.messages.size(), 1);
}

void TestInfoWindow::startDiagnosisWithoutSection()
{
    HomeProgram program;
    InfoWindow *home = program.openHome();
    QPointer<InfoWindow> guard(home);
    QVERIFY(click(home, "DiagnoseButton"));
    QVERIFY(click(home, "StartDiagnosisButton"));
    settle();

    // Exactly one message, and it is the "choose section" one.
    QCOMPARE(program.services.messages, QStringList { chooseSectionFirst });
    QVERIFY(guard && home->isVisible());
    // No test window was opened, and no report row was written.
    QCOMPARE(visibleWindows(), QStringList { QStringLiteral("InfoWindow") });
    QCOMPARE(program.folder.value(QStringLiteral("SELECT COUNT(*) FROM SqlReports")),
        QStringLiteral("0"));
    QVERIFY(program.app.db().isConnected());
}

void TestInfoWindow::startDiagnosisHandsOverSection()
{
    HomeProgram program;
    InfoWindow *home = program.openHome();
    QPointer<InfoWindow> guard(home);
    QVERIFY(perform(home,
        { QStringLiteral("click:DiagnoseButton"), QStringLiteral("choose:Logic and Word Problems"),
            QStringLiteral("click:StartDiagnosisButton") }));
    settle();

    QCOMPARE(program.folder.rows(QStringLiteral("SELECT FName, LName, Section FROM SqlReports")),
        (QList<QStringList> {
            { QStringLiteral("Logic & Word Problems"), QString(), QStringLiteral("W") } }));
    // Starting a diagnosis destroys the home window, which the null guard shows.
    QVERIFY(!guard);
    QCOMPARE(visibleWindows(), QStringList { QStringLiteral("DWindow") });
    // The connection is the program's: the home window's closing leaves it
    // open for the test window.
    QVERIFY(program.app.connection().isHeld());
    QVERIFY(program.app.db().isConnected());

    QWidget *test = visibleWindow("DWindow");
    QVERIFY(test);
    // The test window was handed the section chosen.
    QCOMPARE(control<QLineEdit>(test, "SectionNameField")->text(),
        QStringLiteral("Logic and Word Problems"));

    // The test window's going away asks the gone home window to close again.
    test->close();
    settle();
    // Closing the test window must not end the program, even though the home window is already
    // gone.
    QVERIFY(program.services.quits.isEmpty());
}

void TestInfoWindow::startDiagnosisReportsFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("start");
    QTest::newRow("missing file") << QStringLiteral(
        "missing") << QStringLiteral("Connection failedunable to open database file");
    QTest::newRow("no SqlReports table")
        << QStringLiteral("DROP TABLE SqlReports") << QStringLiteral("no such table: SqlReports");
    QTest::newRow("read-only database")
        << QStringLiteral("read-only") << QStringLiteral("attempt to write a readonly database");
}

// A test never starts on a database it could not be stored in: the home
// window says why at every press, and stays.
void TestInfoWindow::startDiagnosisReportsFailures()
{
    QFETCH(QString, fault);
    QFETCH(QString, start);
    HomeProgram program;
    InfoWindow *home = program.openHome();
    QPointer<InfoWindow> guard(home);
    QVERIFY(perform(
        home, { QStringLiteral("click:DiagnoseButton"), QStringLiteral("choose:Fractions") }));
    const QString file = program.folder.file(App::databaseName);
    // For the read-only case, the optional keeps the ReadOnlyDatabase object alive for the rest of
    // the test, through both presses.
    std::optional<faultvfs::ReadOnlyDatabase> readOnly;
    if (fault == QLatin1String("missing"))
        QVERIFY(QFile::remove(file));
    else if (fault == QLatin1String("read-only"))
        readOnly.emplace(file);
    else
        program.folder.exec(fault);
    // Clears the messages from preparation, so the counts below start at zero.
    program.services.clear();

    for (int press = 1; press <= 2; ++press) {
        QVERIFY(click(home, "StartDiagnosisButton"));
        settle();
        // Unlike the concept lookup, a failed start is reported again on each press: one message
        // after the first press, two after the second.
        QCOMPARE(program.services.messages.size(), press);
        QVERIFY(tellsProblem(program.services.messages.last(), start, file));
        // Each message starts with the database problem and ends with this sentence.
        QVERIFY(program.services.messages.last().endsWith(
            QStringLiteral("The test cannot start before the database works again.")));
        QVERIFY(guard && home->isVisible());
        QCOMPARE(visibleWindows(), QStringList { QStringLiteral("InfoWindow") });
    }
}

void TestInfoWindow::analyseHidesHomeUntilListHasGone()
{
    HomeProgram program;
    InfoWindow *home = program.openHome();
    QPointer<InfoWindow> guard(home);
    QVERIFY(click(home, "AnalyseButton"));
    settle();

    QCOMPARE(visibleWindows(), QStringList { QStringLiteral("MainWindow") });
    QVERIFY(guard);
    // The home window is only hidden while the list is open; it is not closed.
    QVERIFY(!home->isClosed());

    // The list's "Close": a new home window, then the list goes.
    QWidget *list = visibleWindow("MainWindow");
    QVERIFY(list);
    // The new home window is opened before the list closes, in the order the list's Close uses.
    InfoWindow *next = program.openHome();
    Database *connection = &program.app.db();
    list->close();
    settle();

    QVERIFY(!guard); // the hidden home window is gone for good
    QCOMPARE(visibleWindows(), QStringList { QStringLiteral("InfoWindow") });
    // ...without closing the connection the new home window works on.
    QCOMPARE(&program.app.db(), connection);
    QVERIFY(program.app.db().isConnected());
    // The new window must still write to the database, shown by a stored F report row.
    QVERIFY(perform(next,
        { QStringLiteral("click:DiagnoseButton"), QStringLiteral("choose:Fractions"),
            QStringLiteral("click:StartDiagnosisButton") }));
    QCOMPARE(program.folder.value(QStringLiteral("SELECT Section FROM SqlReports")),
        QStringLiteral("F"));
}

void TestInfoWindow::endAndHelpFromEveryMode_data()
{
    QTest::addColumn<QStringList>("preparation");

    QTest::newRow("opening") << QStringList();
    QTest::newRow("diagnosis") << QStringList { QStringLiteral("click:DiagnoseButton"),
        QStringLiteral("choose:Percents") };
    QTest::newRow("practice") << QStringList { QStringLiteral("click:PracticeButton") };
    // Test mode is reached by revealing the field, typing the default code and pressing OK again.
    QTest::newRow("test mode") << QStringList { QStringLiteral("click:EnableTestButton"),
        QStringLiteral("type:TestField:5093"), QStringLiteral("click:EnableTestButton") };
}

void TestInfoWindow::endAndHelpFromEveryMode()
{
    QFETCH(QStringList, preparation);

    HomeProgram program;
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home, preparation));

    QVERIFY(click(home, "HelpButton"));
    QCOMPARE(program.services.links.size(), 1);
    // Help produces one link, and only its scheme and page name are checked.
    QVERIFY(program.services.links[0].startsWith(QLatin1String("http://")));
    QVERIFY(program.services.links[0].endsWith(QLatin1String("/nbldiagnose.html")));

    QVERIFY(click(home, "EndButton"));
    // The quit is recorded with the value 0.
    QCOMPARE(program.services.quits, QList<int> { 0 });
}

void TestInfoWindow::practiceLink_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("item");

    QTest::newRow("Linear Equations")
        << QStringLiteral("Linear Equations") << QStringLiteral("EquationsDB");
    QTest::newRow("Exponents") << QStringLiteral("Exponents") << QStringLiteral("ExponentsLogsDB");
    QTest::newRow("Logic and Word Problems")
        << QStringLiteral("Logic and Word Problems") << QStringLiteral("LogicDB");
}

void TestInfoWindow::practiceLink()
{
    QFETCH(QString, row);
    QFETCH(QString, item);

    HomeProgram program;
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home,
        { QStringLiteral("click:PracticeButton"), QStringLiteral("choose:") + row,
            QStringLiteral("click:StartPracticeButton") }));

    QCOMPARE(program.services.links.size(), 1);
    const QString link = program.services.links[0];
    // The link must equal the one gatewayLink builds for the item, the student, the Diagnostic
    // origin and the clock's time.
    QCOMPARE(link, gatewayLink(item, studentEmail, LinkOrigin::Diagnostic, program.services.clock));
    QCOMPARE(linkKeys(link).size(), 6);
    // p2 follows the clock's day of the year, so the next day gives 74 below.
    QCOMPARE(linkValue(link, QStringLiteral("p2")), QStringLiteral("73")); // 14 March
    QCOMPARE(linkValue(link, QStringLiteral("p3")), item);
    QCOMPARE(linkValue(link, QStringLiteral("p4")), studentEmail);
    QCOMPARE(linkValue(link, QStringLiteral("p5")), QStringLiteral("2026"));
    // p6 must be the last key.
    QVERIFY(link.endsWith(QLatin1String("&p6=101")));
    QVERIFY(program.services.messages.isEmpty());

    // The section stays chosen: a second press opens the same set again.
    QVERIFY(click(home, "StartPracticeButton"));
    // The second press reuses the chosen section and the same clock, so it produces an identical
    // link.
    QCOMPARE(program.services.links, (QStringList { link, link }));

    // The next day the same window makes the next day's link.
    program.services.clock = program.services.clock.addDays(1);
    QVERIFY(click(home, "StartPracticeButton"));
    QCOMPARE(program.services.links.size(), 3);
    QCOMPARE(program.services.links[2],
        gatewayLink(item, studentEmail, LinkOrigin::Diagnostic, program.services.clock));
    QCOMPARE(linkValue(program.services.links[2], QStringLiteral("p2")), QStringLiteral("74"));
}

void TestInfoWindow::practiceWithoutSectionOpensNoLink()
{
    HomeProgram program;
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home,
        { QStringLiteral("click:PracticeButton"), QStringLiteral("click:StartPracticeButton") }));

    QCOMPARE(program.services.messages, QStringList { chooseSectionFirst });
    QVERIFY(program.services.links.isEmpty());
    QVERIFY(shown(home, "Section"));
}

void TestInfoWindow::practiceLinkRequester_data()
{
    QTest::addColumn<QStringList>("rows"); // Diagnostics name and Level pairs, in table order
    QTest::addColumn<QString>("requester");

    // With no Diagnostics rows the requester is empty, so the link carries "&p4=" with nothing
    // after it.
    QTest::newRow("nobody signed in") << QStringList() << QString();
    // The link takes the first row, whichever student it names.
    QTest::newRow("another row before Q01") << QStringList { QStringLiteral("T07"),
        QStringLiteral("tutor@example.org"), QStringLiteral("Q01"), studentEmail }
                                            << QStringLiteral("tutor@example.org");
}

void TestInfoWindow::practiceLinkRequester()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, requester);

    HomeProgram program;
    program.folder.exec(QStringLiteral("DELETE FROM Diagnostics"));
    // The flat list is read two entries at a time as name and Level. A trailing odd entry would be
    // skipped.
    for (qsizetype i = 0; i + 1 < rows.size(); i += 2) {
        program.folder.exec(
            QStringLiteral("INSERT INTO Diagnostics (DiagName, Level) VALUES (?, ?)"),
            { rows[i], rows[i + 1] });
    }
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home,
        { QStringLiteral("click:PracticeButton"), QStringLiteral("choose:Percents"),
            QStringLiteral("click:StartPracticeButton") }));

    QCOMPARE(program.services.links.size(), 1);
    const QString link = program.services.links[0];
    // The item, requester, year and p6 must appear together in this order.
    QVERIFY2(link.contains(QStringLiteral("&p3=PercentsDB&p4=") + requester
                 + QStringLiteral("&p5=2026&p6=101")),
        qPrintable(link));
    QCOMPARE(linkKeys(link).size(), 6);
}

void TestInfoWindow::linksReadClockOnceAtStart_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("item");

    QTest::newRow("Start Practice") << QStringList { QStringLiteral("click:PracticeButton"),
        QStringLiteral("choose:Fractions"), QStringLiteral("click:StartPracticeButton") }
                                    << QStringLiteral("FractionsDB");
    // The code 5093 unlocks the Test button; then the item is typed and sent.
    QTest::newRow("Test") << QStringList { QStringLiteral("click:EnableTestButton"),
        QStringLiteral("type:TestField:5093"), QStringLiteral("click:EnableTestButton"),
        QStringLiteral("type:TestField:PA0107"), QStringLiteral("click:TestButton") }
                          << QStringLiteral("PA0107");
}

// The clock is read before anything that can wait for the student (a message
// box): a link made just before midnight carries one day throughout.
void TestInfoWindow::linksReadClockOnceAtStart()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, item);

    HomeProgram program;
    // December 31 of 2024, a leap year, is day 366. The p2 check below depends on that.
    const QDateTime beforeMidnight(QDate(2024, 12, 31), QTime(23, 59, 59));
    program.services.clock = beforeMidnight;
    InfoWindow *home = program.openHome();
    // From now on the database is gone, so the handler shows "Connection failed".
    QVERIFY(QFile::remove(program.folder.file(App::databaseName)));
    // The hook runs while a message is up and moves the clock past midnight into the next year.
    program.services.whileMessageShown = [&program](const QString &) {
        program.services.clock = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1));
    };
    QVERIFY(perform(home, steps));

    QCOMPARE(program.services.links.size(), 1);
    const QString link = program.services.links[0];
    // The link must still carry the time read before the message. The email is empty because the
    // database that holds it is gone.
    QCOMPARE(link, gatewayLink(item, QString(), LinkOrigin::Diagnostic, beforeMidnight));
    QCOMPARE(linkValue(link, QStringLiteral("p2")), QStringLiteral("366"));
    QVERIFY(!program.services.messages.isEmpty());
    QVERIFY(tellsProblem(program.services.messages.last(),
        QStringLiteral("Connection failedunable to open database file"),
        program.folder.file(App::databaseName)));
}

void TestInfoWindow::accessCode_data()
{
    QTest::addColumn<QString>("setting"); // null: the program's default
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("unlocks");

    // With no setting written, 5093 is the code that unlocks.
    QTest::newRow("out of the box") << QString() << QStringLiteral("5093") << true;
    // Spaces count: the typed text must match without trimming.
    QTest::newRow("trailing space") << QString() << QStringLiteral("5093 ") << false;
    QTest::newRow("leading space") << QString() << QStringLiteral(" 5093") << false;
    QTest::newRow("other digits") << QString() << QStringLiteral("5039") << false;
    QTest::newRow("empty field") << QString() << QString() << false;
    // A configured code replaces the default and matches here even though the letter case differs.
    QTest::newRow("configured code")
        << QStringLiteral("Tutor7") << QStringLiteral("tUTOR7") << true;
    QTest::newRow("default replaced")
        << QStringLiteral("Tutor7") << QStringLiteral("5093") << false;
}

void TestInfoWindow::accessCode()
{
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(bool, unlocks);

    HomeProgram program;
    if (!setting.isNull())
        setAccessCode(program, setting);
    InfoWindow *home = program.openHome();

    // The first press only reveals the field.
    QVERIFY(click(home, "EnableTestButton"));
    QVERIFY(shown(home, "TestField"));
    QVERIFY(!shown(home, "TestButton"));

    QVERIFY(typeInto(home, "TestField", typed));
    // The second press compares the typed text with the code. Only a match shows the Test button.
    QVERIFY(click(home, "EnableTestButton"));
    QCOMPARE(shown(home, "TestButton"), unlocks);
    QVERIFY(shown(home, "TestField"));
    QVERIFY(program.services.messages.isEmpty());
    // Neither a right nor a wrong code produces a message or opens a link.
    QVERIFY(program.services.links.isEmpty());
}

void TestInfoWindow::testLink_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("email");

    QTest::newRow("problem code") << QStringLiteral("PA0042") << studentEmail;
    QTest::newRow("set name") << QStringLiteral("FractionsDB") << studentEmail;
    // The item and email hold characters that have meaning in a link, to check they survive as
    // values and do not create extra keys.
    QTest::newRow("spaces and link characters")
        << QStringLiteral("PA 1&p4=x=y#z?%+") << QStringLiteral("a b&c=d@example.org");
    QTest::newRow("quotes") << QStringLiteral("it's \"PA1\"")
                            << QStringLiteral("o'neil@example.org");
    QTest::newRow("non-ASCII") << QStringLiteral("Übung–π") << QStringLiteral("zoë@exämple.org");
    QTest::newRow("empty") << QString() << QString();
}

void TestInfoWindow::namesTheSignedInStudent_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("shown");
    QTest::newRow("signed in") << "ana@example.org"
                               << "Signed in as ana@example.org";
    // Shown as typed, never read as markup.
    QTest::newRow("markup-like") << "<b>x</b>@example.org"
                                 << "Signed in as <b>x</b>@example.org";
    // With an empty Level the label is empty, not "Signed in as " with nothing after it.
    QTest::newRow("nobody yet") << ""
                                << "";
}

void TestInfoWindow::namesTheSignedInStudent()
{
    QFETCH(QString, email);
    QFETCH(QString, shown);
    HomeProgram program;
    // Every Diagnostics row gets the email in Level, which is where the window reads the signed-in
    // student.
    program.folder.exec(QStringLiteral("UPDATE Diagnostics SET Level = ?"), { email });
    InfoWindow *home = program.openHome();
    auto *label = control<QLabel>(home, "SignedInLabel");
    QCOMPARE(label->text(), shown);
    // PlainText format is what keeps markup-like emails literal.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestInfoWindow::testLink()
{
    QFETCH(QString, item);
    QFETCH(QString, email);

    HomeProgram program;
    program.folder.exec(QStringLiteral("UPDATE Diagnostics SET Level = ?"), { email });
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home,
        { QStringLiteral("click:DiagnoseButton"), QStringLiteral("choose:Fractions"),
            QStringLiteral("click:EnableTestButton"), QStringLiteral("type:TestField:5093"),
            QStringLiteral("click:EnableTestButton") }));
    control<QLineEdit>(home, "TestField")->setText(item);
    QVERIFY(click(home, "TestButton"));

    // Pressing Test shows a message naming the item, then opens one link.
    QCOMPARE(program.services.messages, QStringList { QStringLiteral("a5 = ") + item });
    QCOMPARE(program.services.links.size(), 1);
    const QString link = program.services.links[0];
    const auto keys = linkKeys(link);
    QCOMPARE(keys.size(), 6);
    // Exactly six keys, named p1 to p6 in this order. A stray & or = in the item would change the
    // count or the names.
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(keys[i].first, QStringLiteral("p") + QString::number(i + 1));
    // After decoding, the item and email must equal the raw inputs, including the empty case.
    QCOMPARE(keys[2].second, item);
    QCOMPARE(keys[3].second, email);
    QCOMPARE(keys[5].second, QStringLiteral("101"));
    // Sending a test hides the section code field.
    QVERIFY(!shown(home, "SectionField"));
    QVERIFY(shown(home, "Section")); // only the code field goes
}

void TestInfoWindow::everyButtonInEveryMode_data()
{
    QTest::addColumn<bool>("databaseMissing");
    QTest::addColumn<QStringList>("preparation");
    QTest::addColumn<QString>("button");

    // Each mode pairs a name for the row title with the steps that reach it.
    const QList<QPair<const char *, QStringList>> modes = {
        { "opening", {} },
        { "diagnosis",
            { QStringLiteral("click:DiagnoseButton"), QStringLiteral("choose:Complex Numbers") } },
        { "practice", { QStringLiteral("click:PracticeButton") } },
        { "practice started",
            { QStringLiteral("click:PracticeButton"), QStringLiteral("choose:Fractions"),
                QStringLiteral("click:StartPracticeButton") } },
        { "test mode",
            { QStringLiteral("click:EnableTestButton"), QStringLiteral("type:TestField:5093"),
                QStringLiteral("click:EnableTestButton") } },
    };
    const QStringList buttons = {
        QStringLiteral("DiagnoseButton"),
        QStringLiteral("AnalyseButton"),
        QStringLiteral("PracticeButton"),
        QStringLiteral("StartDiagnosisButton"),
        QStringLiteral("StartPracticeButton"),
        QStringLiteral("ResetButton"),
        QStringLiteral("EndButton"),
        QStringLiteral("TestButton"),
        QStringLiteral("EnableTestButton"),
        QStringLiteral("HelpButton"),
    };
    // Two database states × five modes × ten buttons make 100 rows, each named like "database/test
    // mode/HelpButton".
    for (const bool missing : { false, true }) {
        for (const auto &[mode, preparation] : modes) {
            for (const QString &button : buttons) {
                QTest::addRow(
                    "%s/%s/%s", missing ? "no database" : "database", mode, qPrintable(button))
                    << missing << preparation << button;
            }
        }
    }
}

// Whatever the mode and the database, a press never crashes and leaves
// exactly one window of the program in view.
void TestInfoWindow::everyButtonInEveryMode()
{
    QFETCH(bool, databaseMissing);
    QFETCH(QStringList, preparation);
    QFETCH(QString, button);

    HomeProgram program;
    if (databaseMissing)
        QVERIFY(QFile::remove(program.folder.file(App::databaseName)));
    InfoWindow *home = program.openHome();
    QVERIFY(perform(home, preparation));
    // A button the mode does not show is skipped, so only presses a student could make are
    // checked.
    if (!shown(home, qPrintable(button)))
        return; // not pressable in this mode

    QVERIFY(click(home, qPrintable(button)));
    settle();
    // Whichever window the press leads to, exactly one window of the program must be visible.
    QCOMPARE(visibleWindows().size(), 1);
}

QTEST_MAIN(TestInfoWindow)
#include "tst_infowindow.moc"
