/*
 * Drives the practice catalogue window the way a student would and checks what it shows, lists and
 * opens against a program folder seeded with known problems. Each test builds a Session, which
 * clears the Probes table of the practice database, inserts the arranged problems and shows a
 * PracticeWindow on the test program's App. The tests then act on the window through Session's
 * helpers (picking a subject, pressing rows, double-clicking) and compare the list's model rows
 * with problemsOf, which derives the expected listing from the same arranged data.
 * RecordingServices collects message boxes and opened links, so the tests check those instead of
 * real dialogs or a browser.
 */
#include "App.h"
#include "Database.h"
#include "Links.h"
#include "RecordingServices.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "Text.h"
#include "catalogue/PracticeWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>

namespace {

// File name of the practice database, used both to seed the TestProgram's folder and as the target
// of every direct SQL statement the tests run.
const QString practiceDB = QStringLiteral("PracticeDB.sqlite");
// Message expected when a heading row of the subject popup is picked; compared as the exact text
// the recording services capture, so any wording change in the window must be made here too.
const QString courseMessage = QStringLiteral("Choose a subject not a Course (not starting with *");
// Message expected when "Open DataBase" is pressed before any subject code is set.
const QString noSubjectMessage
    = QStringLiteral("Please select a section first, then press the open button");

// Problems of a few subjects, with near misses of "22. Percents" that must never be listed
// with it.
const QList<QStringList> arrangedProblems {
    { "1", "22. Percents", "What is 10% of 50?", "Easy", "PC0001" },
    { "2", "12. Fractions", "What is 1/2 + 1/4?", "Easy", "FR0001" },
    { "3", "22. Percents", "Increase 80 by 25%.", "Medium", "PC0002" },
    { "4", "22. Percents ", "Near miss: trailing space", "Easy", "XX0001" },
    { "5", "22", "Near miss: code only", "Easy", "XX0002" },
    { "6", "63. Triangles, Angles", "Angles of a triangle add up to?", "Hard", "TR0001" },
    { "7", "22. Percents", "Is 'half' 50%?", "Hard", "PC0003" },
};

// Turns an arranged problem into the row the list is expected to show by dropping the subject at
// index 1, leaving ID, question, difficulty and probe code to match the list's four columns; e.g.
// the third problem becomes {"3", "Increase 80 by 25%.", "Medium", "PC0002"}.
QStringList listed(const QStringList &problem)
{
    return { problem[0], problem[2], problem[3], problem[4] };
}

// Expected list rows for a subject, in arrangement order; an empty subject stands for "Select All"
// and yields all seven problems.
QList<QStringList> problemsOf(const QString &subject)
{
    QList<QStringList> rows;
    for (const QStringList &problem : arrangedProblems) {
        // The match is exact, so "22. Percents" yields problems 1, 3 and 7 and never the near
        // misses "22. Percents " (trailing space) or "22".
        if (subject.isEmpty() || problem[1] == subject)
            rows << listed(problem);
    }
    return rows;
}

// One student's session: a program folder with the arranged problems, and the
// catalogue window shown on it.
struct Session
{
    // The member initializers below run before this body, so program and the folder reference are
    // ready when the table is reset.
    Session()
    {
        // Clears whatever the folder's database held so the list can only show the seven arranged
        // problems, with their fixed IDs.
        folder.exec(QStringLiteral("DELETE FROM Probes"), {}, practiceDB);
        for (const QStringList &problem : arrangedProblems) {
            // Each arranged problem supplies the five bound values in column order, ID first, so
            // the IDs are fixed rather than assigned by the database.
            folder.exec(QStringLiteral("INSERT INTO Probes (ID, SubjectID, Question, Dificulty, "
                                       "ProbeID) VALUES (?, ?, ?, ?, ?)"),
                QVariantList(problem.begin(), problem.end()), practiceDB);
        }
        // The window is created only after the data is in place; nothing opens the database until
        // a button is pressed.
        window = new PracticeWindow(app);
        window->show();
        // QVERIFY returns from the constructor on failure, which leaves window set but not
        // exposed; the test function then goes on with it.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Closes every window after each test; the catalogue window is otherwise never deleted here.
    ~Session() { closeAllWindows(); }

    QTreeView *list() const { return control<QTreeView>(window, "QuestionList"); }
    // Status line that reports "OK." or the error met when the list was last filled.
    QString status() const { return control<QLabel>(window, "CreateStatusLabel")->text(); }
    // Subject code that "Open DataBase" reads, set by the popup or typed by the student.
    QString code() const { return control<QLineEdit>(window, "SectionField")->text(); }
    QString question() const { return control<QTextEdit>(window, "QuestionField")->toPlainText(); }

    // Reads the list's model as strings, row by row and column by column, so it compares directly
    // with problemsOf.
    QList<QStringList> rows() const
    {
        QList<QStringList> rows;
        const QAbstractItemModel *model = list()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->index(r, c).data().toString();
            rows << row;
        }
        return rows;
    }
    // Row of the first selected index, or -1 when nothing is selected; the list uses single
    // selection, so at most one row can be selected.
    int selectedRow() const
    {
        const auto selected = list()->selectionModel()->selectedRows();
        return selected.isEmpty() ? -1 : selected.first().row();
    }

    // The student picks a row of the subject popup.
    void pick(const QString &row)
    {
        // Exact match, so a heading and a subject that share a prefix cannot be confused.
        auto *section = control<QComboBox>(window, "Section");
        const int index = section->findText(row, Qt::MatchExactly);
        // A row missing from the popup fails the test with that row's text.
        QVERIFY2(index >= 0, qPrintable(row));
        // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction;
        // the signal is emitted by hand so the window reacts as if the student chose the row.
        section->setCurrentIndex(index);
        emit section->activated(index);
    }

    // Centre of the row's Question column, a point certain to lie inside the row whatever the
    // other column widths are.
    QPoint rowPoint(int row) const
    {
        return list()->visualRect(list()->model()->index(row, 1)).center();
    }
    // Needs at least one row in the list: it takes the last row's rectangle and goes 20 pixels
    // below its bottom edge, halfway across the viewport, a point where no row is drawn.
    QPoint emptyAreaPoint() const
    {
        const QRect last = list()->visualRect(list()->model()->index(rows().size() - 1, 1));
        return { list()->viewport()->width() / 2, last.bottom() + 20 };
    }
    void press(QPoint at) const { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at); }
    // Press, release, and the second press that arrives as the double-click.
    void doubleClick(QPoint at) const
    {
        // Clicks go to the viewport, not the tree view itself, since the viewport is the widget
        // that receives the list's mouse events.
        QWidget *viewport = list()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        // mouseDClick delivers only the double-click event, so the press and release before it
        // complete the sequence a real double-click produces.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }

    // Declared before the references below so it is built first; they bind to its members.
    TestProgram<App> program { { practiceDB } };
    ProgramFolder &folder = program.folder;
    RecordingServices &services = program.services;
    App &app = program.app;
    // Set in the constructor body; null only if construction stops before the window is made.
    PracticeWindow *window = nullptr;
};

} // namespace

// Defined in this .cpp with Q_OBJECT, which is why the generated moc file is included at the end.
class PracticeCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    // Closes any window a failed test left open, since a QVERIFY can return before the Session
    // destructor would otherwise run its course.
    void cleanup() { closeAllWindows(); }

    void windowAndControls_data();
    void windowAndControls();
    void subjectPopupAndList();
    void subjectChoice_data();
    void subjectChoice();
    void openDatabaseListsTheChosenSubject();
    void openDatabaseWithoutSubject();
    void selectAllListsEveryProblem_data();
    void selectAllListsEveryProblem();
    void typedCodes_data();
    void typedCodes();
    void databaseFaults_data();
    void databaseFaults();
    void damagedCatalogue();
    void hugeProblemIsShownCut();
    void pressShowsTheQuestionOfTheRowPressed();
    void keyboardMovesAndOpensTheSelection_data();
    void keyboardMovesAndOpensTheSelection();
    void doubleClickOpensTheProblem_data();
    void doubleClickOpensTheProblem();
    void linksThatCannotOpenSaySo_data();
    void linksThatCannotOpenSaySo();
    void informationOpensThePracticeHelpPage();
    void closingClosesTheConnection();
    void practiceDatabaseIsNeverWritten();
};

// One row per catalogue control: its object name, its laid-out geometry, and the text it shows at
// start, where "*" means any non-empty text.
void PracticeCatalogueTest::windowAndControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // In creation order.
    QTest::newRow("OpenDBButton") << "OpenDBButton" << QRect(122, 55, 136, 22) << "Open DataBase";
    // The list shows no text of its own; an empty string is compared since none of the tested
    // widget types match it.
    QTest::newRow("QuestionList") << "QuestionList" << QRect(0, 89, 796, 200) << "";
    QTest::newRow("AddDataStatusLabel") << "AddDataStatusLabel" << QRect(466, 55, 310, 21) << "n/a";
    QTest::newRow("CreateStatusLabel") << "CreateStatusLabel" << QRect(466, 20, 310, 23) << "n/a";
    QTest::newRow("Section") << "Section" << QRect(122, 20, 281, 24) << "Select Subject";
    QTest::newRow("SectionField") << "SectionField" << QRect(415, 22, 31, 23) << "";
    QTest::newRow("SelectAllButton")
        << "SelectAllButton" << QRect(283, 56, 163, 20) << "Select All";
    QTest::newRow("Label2") << "Label2" << QRect(58, 23, 65, 20) << "To Begin";
    QTest::newRow("Label3") << "Label3" << QRect(86, 56, 37, 20) << "Next";
    QTest::newRow("InformationButton")
        << "InformationButton" << QRect(657, 377, 129, 25) << "Information";
    QTest::newRow("CopyrightLabel") << "CopyrightLabel" << QRect(230, 379, 237, 20) << "*";
    QTest::newRow("QuestionField") << "QuestionField" << QRect(0, 288, 796, 91) << "";
}

// Checks the window itself once per row, then the named control's geometry, visibility and shown
// text.
void PracticeCatalogueTest::windowAndControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Session s;

    QCOMPARE(s.window->windowTitle(), QStringLiteral("List of Questions"));
    // Grown by the practice pane at the right and the Today band below.
    QCOMPARE(s.window->size(), QSize(1196, 590));
    QCOMPARE(s.window->minimumSize(), QSize(64, 64));
    // Any maximum wider than the laid-out width counts as resizable.
    QVERIFY(s.window->maximumWidth() > 1196); // resizable
    QVERIFY(s.window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(s.window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(s.window->windowFlags().testFlag(Qt::WindowFullscreenButtonHint));
    QVERIFY(!s.window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    // Widget children in creation order; non-widget children such as layouts or models are
    // skipped.
    QStringList order;
    for (QObject *child : s.window->children()) {
        if (child->isWidgetType())
            order << child->objectName();
    }
    // The catalogue's own controls first; the practice pane's after them.
    QCOMPARE(order.mid(0, 12),
        QStringList({ "OpenDBButton", "QuestionList", "AddDataStatusLabel", "CreateStatusLabel",
            "Section", "SectionField", "SelectAllButton", "Label2", "Label3", "InformationButton",
            "CopyrightLabel", "QuestionField" }));

    // The name is converted to Latin-1 since the control helper takes a C string.
    QWidget *widget = control(s.window, name.toLatin1().constData());
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(shown(s.window, name.toLatin1().constData()));
    // Reads whichever text the widget type shows: a label's or button's text, the popup's current
    // row, a line edit's text or a text edit's plain text; other types leave it empty.
    QString shownText;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shownText = label->text();
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        shownText = button->text();
    else if (auto *popup = qobject_cast<QComboBox *>(widget))
        shownText = popup->currentText();
    else if (auto *field = qobject_cast<QLineEdit *>(widget))
        shownText = field->text();
    else if (auto *area = qobject_cast<QTextEdit *>(widget))
        shownText = area->toPlainText();
    // "*" accepts any non-empty text, the other rows require the exact text.
    if (text == QLatin1String("*"))
        QVERIFY(!shownText.isEmpty());
    else
        QCOMPARE(shownText, text);
}

void PracticeCatalogueTest::subjectPopupAndList()
{
    Session s;
    auto *section = control<QComboBox>(s.window, "Section");
    QStringList rows;
    for (int i = 0; i < section->count(); ++i)
        rows << section->itemText(i);
    // The popup's full row list in order, headings marked with asterisks among the subjects, with
    // "Select Subject" first and current.
    QCOMPARE(rows,
        QStringList({ "Select Subject", "***** 6th & 7th Grade math *****", "12. Fractions",
            "13. Ratios, Proportions", "14. Probability", "***** Pre Algebra *****",
            "21. Isolating Variables", "22. Percents", "23. Simple Algebra Equations",
            "***** Algebra *****", "11. Averages", "30. Mixture", "31. Numbers", "32. Rates",
            "33. Work", "34. Logic, Venn Diagrams", "10. Absolute value, Inequalities",
            "20. Functions", "40. Linear Equations", "***** Algebra extra *****",
            "41. System of Equations", "42. Quadratic Equations", "50. Exponents, Logrithms",
            "51. Complex Numbers", "***** Geometry *****", "60. Area, Perimeter, Volume",
            "61. Coordinate Geometry", "62. Pythagorean Theorem", "63. Triangles, Angles" }));
    QCOMPARE(section->currentIndex(), 0);

    auto *field = control<QLineEdit>(s.window, "SectionField");
    // The code field's background colour is checked by exact RGB value.
    QCOMPARE(field->palette().color(QPalette::Base), QColor(0x7E, 0xFF, 0xFB));
    QVERIFY(control<QTextEdit>(s.window, "QuestionField")->isReadOnly());

    QTreeView *list = s.list();
    QStringList headings;
    QList<int> widths;
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        headings << list->model()->headerData(c, Qt::Horizontal).toString();
        widths << list->columnWidth(c);
        // Every column keeps its width; the student cannot resize them.
        QCOMPARE(list->header()->sectionResizeMode(c), QHeaderView::Fixed);
    }
    QCOMPARE(headings, QStringList({ "ID", "Question", "Dificulty", "ProbeID" }));
    // Widths in pixels for ID, Question, Dificulty and ProbeID in turn.
    QCOMPARE(widths, QList<int>({ 30, 400, 200, 150 }));
    QVERIFY(!list->isHeaderHidden());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!list->dragEnabled());
}

// Each row lists popup rows picked in turn, the code expected afterwards, and the messages
// expected in order.
void PracticeCatalogueTest::subjectChoice_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("subject") << QStringList { "22. Percents" } << "22" << QStringList {};
    QTest::newRow("first and last subject")
        << QStringList { "12. Fractions", "63. Triangles, Angles" } << "63" << QStringList {};
    // A heading picked after a subject leaves the subject's code "22" and shows the course message
    // once.
    QTest::newRow("heading keeps the code") << QStringList { "22. Percents",
        "***** Geometry *****" } << "22" << QStringList { courseMessage };
    QTest::newRow("heading first") << QStringList { "***** 6th & 7th Grade math *****" } << ""
                                   << QStringList { courseMessage };
    // Going back to "Select Subject" keeps the earlier code and shows no message.
    QTest::newRow("Select Subject changes nothing")
        << QStringList { "10. Absolute value, Inequalities", "Select Subject" } << "10"
        << QStringList {};
}

void PracticeCatalogueTest::subjectChoice()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, code);
    QFETCH(QStringList, messages);
    Session s;
    // Picks happen in order, so the last subject picked decides the code unless a later pick is a
    // heading or "Select Subject".
    for (const QString &row : picks)
        s.pick(row);
    QCOMPARE(s.code(), code);
    QCOMPARE(s.services.messages, messages);
}

void PracticeCatalogueTest::openDatabaseListsTheChosenSubject()
{
    Session s;
    s.pick("22. Percents");
    QVERIFY(click(s.window, "OpenDBButton"));
    QCOMPARE(s.rows(), problemsOf("22. Percents"));
    QCOMPARE(s.status(), QStringLiteral("OK."));
    // The title names the database file and reads "Practice" after "Open DataBase", whereas
    // "Select All" sets "Probes".
    QCOMPARE(s.window->windowTitle(), QStringLiteral("Practice (PracticeDB.sqlite)"));

    // Again: the same list, not a doubled one.
    QVERIFY(click(s.window, "OpenDBButton"));
    // A second press rebuilds the list rather than appending to it.
    QCOMPARE(s.rows(), problemsOf("22. Percents"));

    // A heading leaves the code, and the same subject is listed again.
    s.pick("***** Geometry *****");
    QCOMPARE(s.services.messages, QStringList { courseMessage });
    QCOMPARE(s.code(), QStringLiteral("22"));
    QVERIFY(click(s.window, "OpenDBButton"));
    QCOMPARE(s.rows(), problemsOf("22. Percents"));

    s.pick("63. Triangles, Angles");
    QVERIFY(click(s.window, "OpenDBButton"));
    QCOMPARE(s.rows(), problemsOf("63. Triangles, Angles"));
    // The one message is still the course message from the heading pick; opening a subject adds
    // none.
    QCOMPARE(s.services.messages.size(), 1);

    // The connection the window opened cannot write.
    QVERIFY(!s.app.db().execute(QStringLiteral("DELETE FROM Probes")));
    QVERIFY(s.app.db().errorMessage().contains(QLatin1String("readonly")));
}

void PracticeCatalogueTest::openDatabaseWithoutSubject()
{
    Session s;
    QVERIFY(click(s.window, "SelectAllButton"));
    // Select All needs no subject and lists all seven problems.
    QCOMPARE(s.rows(), problemsOf({}));

    QVERIFY(click(s.window, "OpenDBButton"));
    // With no code set, the press opens the database and shows the no-subject message, but the
    // list from Select All stays.
    QCOMPARE(s.services.messages, QStringList { noSubjectMessage });
    // The database was opened first; the list keeps its rows.
    QCOMPARE(s.status(), QStringLiteral("OK."));
    QCOMPARE(s.window->windowTitle(), QStringLiteral("Practice (PracticeDB.sqlite)"));
    QCOMPARE(s.rows(), problemsOf({}));
}

// Select All is tried with and without a subject chosen, to show the chosen subject is ignored.
void PracticeCatalogueTest::selectAllListsEveryProblem_data()
{
    QTest::addColumn<QString>("pick");
    QTest::newRow("no subject chosen") << "";
    QTest::newRow("a subject chosen") << "12. Fractions";
}

void PracticeCatalogueTest::selectAllListsEveryProblem()
{
    QFETCH(QString, pick);
    Session s;
    if (!pick.isEmpty())
        s.pick(pick);
    // Pressed twice so a doubled list after the second press would fail the comparison.
    for (int press = 0; press < 2; ++press) {
        QVERIFY(click(s.window, "SelectAllButton"));
        QCOMPARE(s.rows(), problemsOf({}));
    }
    QCOMPARE(s.status(), QStringLiteral("OK."));
    // Select All names the title "Probes", unlike "Open DataBase".
    QCOMPARE(s.window->windowTitle(), QStringLiteral("Probes (PracticeDB.sqlite)"));
    QVERIFY(s.services.messages.isEmpty());
}

// Codes typed into the field by hand: only an exact subject code lists anything, and everything
// else, including a quote, an SQL-looking string, a trailing space, a single digit, a heading's
// asterisks and 10,000 characters, lists nothing.
void PracticeCatalogueTest::typedCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("subject");

    QTest::newRow("a subject's code") << "12"
                                      << "12. Fractions";
    QTest::newRow("letters") << "ab"
                             << "";
    QTest::newRow("a quote") << "'"
                             << "";
    QTest::newRow("a statement") << "22' OR '1'='1"
                                 << "";
    QTest::newRow("the code with a space") << "22 "
                                           << "";
    QTest::newRow("one digit") << "2"
                               << "";
    QTest::newRow("no such subject") << "99"
                                     << "";
    QTest::newRow("a heading's code") << "**"
                                      << "";
    QTest::newRow("10 000 characters") << QString(10000, QLatin1Char('2')) << "";
}

void PracticeCatalogueTest::typedCodes()
{
    QFETCH(QString, typed);
    QFETCH(QString, subject);
    Session s;
    // The list is filled first so the later empty result shows it was replaced rather than left
    // unfilled.
    QVERIFY(click(s.window, "SelectAllButton"));
    QVERIFY(!s.rows().isEmpty());

    QVERIFY(typeInto(s.window, "SectionField", typed));
    QCOMPARE(s.code(), typed);
    QVERIFY(click(s.window, "OpenDBButton"));
    // Rows for a known code, otherwise an empty list; in either case the status is "OK." and no
    // message box appears.
    QCOMPARE(s.rows(), subject.isEmpty() ? QList<QStringList> {} : problemsOf(subject));
    QCOMPARE(s.status(), QStringLiteral("OK."));
    QVERIFY(s.services.messages.isEmpty());
}

// Each row names a way to spoil the practice database file and the start of the status it should
// produce.
void PracticeCatalogueTest::databaseFaults_data()
{
    QTest::addColumn<QString>("fault");
    // The status's start; it goes on naming the file and what to do.
    QTest::addColumn<QString>("status");

    QTest::newRow("missing") << "missing"
                             << "Error: unable to open database file";
    QTest::newRow("not a database") << "garbage"
                                    << "Error: file is not a database";
    QTest::newRow("unreadable") << "directory"
                                << "Error: disk I/O error";
    // An empty file is an empty database to SQLite: the connection works, the
    // query fails, and the status says so instead of "OK." over an empty list.
    QTest::newRow("empty file") << "empty"
                                << "Error: no such table: Probes";
    QTest::newRow("another program's database") << "foreign"
                                                << "Error: no such table: Probes";
}

void PracticeCatalogueTest::databaseFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, status);
    Session s;
    // A first press that worked; its title stays when the later ones fail.
    QVERIFY(click(s.window, "SelectAllButton"));
    const QString title = s.window->windowTitle();

    // The database file is removed first, so each fault starts from nothing at that path.
    const QString path = s.folder.file(practiceDB);
    QVERIFY(QFile::remove(path));
    // A directory at the file's path cannot be read as a database.
    if (fault == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(path));
    } else if (fault == QLatin1String("foreign")) {
        // Creates the empty file first and then connects, so this Database writes a valid SQLite
        // file holding one unrelated table and no Probes table.
        Database other(path);
        QFile(path).open(QIODevice::WriteOnly);
        QVERIFY(other.connect());
        QVERIFY(other.execute(QStringLiteral("CREATE TABLE Invoices (Number TEXT)")));
    } else if (fault != QLatin1String("missing")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (fault == QLatin1String("garbage"))
            file.write(QByteArray(4096, 'x'));
    }

    // Opening a subject and then Select All both meet the same fault, and the status after each
    // must name it and the file.
    s.pick("22. Percents");
    QVERIFY(click(s.window, "OpenDBButton"));
    QVERIFY(tellsProblem(s.status(), status, path));
    QCOMPARE(s.rows(), QList<QStringList> {});
    QVERIFY(click(s.window, "SelectAllButton"));
    QVERIFY(tellsProblem(s.status(), status, path));
    QCOMPARE(s.rows(), QList<QStringList> {});
    // A failed press leaves the earlier title rather than setting a new one.
    QCOMPARE(s.window->windowTitle(), title);
    // Told once in a box as well, naming the file, however often it is met.
    QCOMPARE(s.services.messages.size(), 1);
    // The box repeats the status without its seven-character "Error: " prefix, and it appears once
    // although the fault was met twice.
    QVERIFY(tellsProblem(s.services.messages.first(), status.mid(7), path));
    // Nothing was created in place of a missing file.
    if (fault == QLatin1String("missing"))
        QVERIFY(!QFileInfo::exists(path));
}

// A damaged page part way through the catalogue: the problems read before it
// are listed, and the status says the list is incomplete.
void PracticeCatalogueTest::damagedCatalogue()
{
    // Sixty extra rows of 1500 repeated characters each, letters cycling a to z, give the table
    // enough data to span many pages so damage can fall part way through it.
    Session s;
    for (int k = 0; k < 60; ++k)
        s.folder.exec(QStringLiteral("INSERT INTO Probes (SubjectID, Question, Dificulty, ProbeID) "
                                     "VALUES ('22. Percents', ?, 'Easy', ?)"),
            { QString(1500, QLatin1Char('a' + k % 26)), QStringLiteral("XX-%1").arg(k) },
            practiceDB);
    // The damage is applied after the rows are written; the window has not opened the database
    // yet.
    QVERIFY(s.folder.damageTable(QStringLiteral("Probes"), practiceDB));
    QVERIFY(click(s.window, "SelectAllButton"));
    // However many rows were read before the damage, that count must appear in the status.
    const qsizetype listed = s.rows().size();
    QVERIFY(listed > 0);
    QVERIFY(tellsProblem(s.status(),
        QStringLiteral("Error: database disk image is malformed (the list is incomplete: %1 "
                       "problems shown)")
            .arg(listed),
        s.folder.file(practiceDB)));
}

// A tampered catalogue with a problem of ten megabytes: the list and the
// question field show it cut, so they come up at once.
void PracticeCatalogueTest::hugeProblemIsShownCut()
{
    // Ten mebibytes of 'z' replace the first problem's question, well beyond what the list or
    // field show.
    Session s;
    const QString huge(10 * 1024 * 1024, QLatin1Char('z'));
    s.folder.exec(
        QStringLiteral("UPDATE Probes SET Question = ? WHERE ID = 1"), { huge }, practiceDB);
    QVERIFY(click(s.window, "SelectAllButton"));
    // Expected shown text: text::shownLength characters of 'z' followed by a horizontal ellipsis.
    const QString cut = QString(text::shownLength, QLatin1Char('z')) + QChar(0x2026);
    QCOMPARE(s.rows().value(0).value(1), cut);
    // The row is pressed twice; the question field must hold the same cut text afterwards.
    s.press(s.rowPoint(0));
    s.press(s.rowPoint(0));
    QCOMPARE(s.question(), cut);
}

void PracticeCatalogueTest::pressShowsTheQuestionOfTheRowPressed()
{
    // Uses all seven problems so rows 0, 2 and 4 exist.
    Session s;
    QVERIFY(click(s.window, "SelectAllButton"));
    const QList<QStringList> rows = s.rows();

    // The first press already shows its row's question, every later press its own.
    s.press(s.rowPoint(0));
    QCOMPARE(s.question(), rows[0][1]);
    QCOMPARE(s.selectedRow(), 0);
    s.press(s.rowPoint(2));
    QCOMPARE(s.question(), rows[2][1]);
    QCOMPARE(s.selectedRow(), 2);

    // A rebuilt list has no selection; the field keeps what it showed.
    QVERIFY(click(s.window, "SelectAllButton"));
    // Rebuilding the list by Select All clears the selection without clearing the question field.
    QCOMPARE(s.selectedRow(), -1);
    QCOMPARE(s.question(), rows[2][1]);
    s.press(s.rowPoint(4));
    QCOMPARE(s.question(), rows[4][1]);
    // A press below the rows selects nothing and leaves the question shown.
    s.press(s.emptyAreaPoint());
    QCOMPARE(s.selectedRow(), -1);
    QCOMPARE(s.question(), rows[4][1]);
}

void PracticeCatalogueTest::keyboardMovesAndOpensTheSelection_data()
{
    // Return and Enter are different keys, both expected to open the selected problem.
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void PracticeCatalogueTest::keyboardMovesAndOpensTheSelection()
{
    QFETCH(int, key);
    Session s;
    s.pick("22. Percents");
    QVERIFY(click(s.window, "OpenDBButton"));
    const QList<QStringList> rows = s.rows();
    // Percents has three problems, enough for two steps down and one up.
    QVERIFY(rows.size() >= 3);

    // A press selects row 0 and gives the list the focus before the keys are sent.
    s.press(s.rowPoint(0));
    // The arrow keys move the selection, and the question follows it.
    QTest::keyClick(s.list(), Qt::Key_Down);
    QTest::keyClick(s.list(), Qt::Key_Down);
    QCOMPARE(s.selectedRow(), 2);
    QCOMPARE(s.question(), rows[2][1]);
    QTest::keyClick(s.list(), Qt::Key_Up);
    QCOMPARE(s.selectedRow(), 1);
    QCOMPARE(s.question(), rows[1][1]);

    // Return on the list opens the selected problem as a double-click does,
    // and does not press the window's Return button ("Select All").
    QTest::keyClick(s.list(), Qt::Key(key));
    // One link is opened, built by gatewayLink from row 1's probe code, the recorded hardware
    // address, the practice origin and the services' clock.
    QCOMPARE(s.services.links,
        QStringList { gatewayLink(
            rows[1][3], s.services.hardwareAddress, LinkOrigin::Practice, s.services.clock) });
    // Opening the problem leaves the list and its selection as they were.
    QCOMPARE(s.rows(), rows);
    QCOMPARE(s.selectedRow(), 1);
}

void PracticeCatalogueTest::doubleClickOpensTheProblem_data()
{
    // Each row gives where to double-click, the hardware address the services report, and the
    // probe code the expected link carries.
    QTest::addColumn<int>("row"); // -1: the empty area below the rows
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("probe");

    QTest::newRow("a problem") << 1 << "00:1A:2B:3C:4D:5E"
                               << "PC0002";
    // A double-click below the rows still opens a link, with an empty probe code.
    QTest::newRow("the empty area") << -1 << "00:1A:2B:3C:4D:5E"
                                    << "";
    // An empty hardware address is used for the no-network case; the link is still opened.
    QTest::newRow("no network interface") << 0 << ""
                                          << "PC0001";
}

void PracticeCatalogueTest::doubleClickOpensTheProblem()
{
    QFETCH(int, row);
    QFETCH(QString, address);
    QFETCH(QString, probe);
    Session s;
    s.services.hardwareAddress = address;
    s.pick("22. Percents");
    QVERIFY(click(s.window, "OpenDBButton"));
    const QList<QStringList> rows = s.rows();

    // Another row was selected before; an empty-area press leaves none selected.
    s.press(s.rowPoint(2));
    s.doubleClick(row >= 0 ? s.rowPoint(row) : s.emptyAreaPoint());
    QCOMPARE(s.services.links,
        QStringList { gatewayLink(probe, address, LinkOrigin::Practice, s.services.clock) });
    // Whatever the row and address, the link ends with the same fixed suffix.
    QVERIFY(s.services.links.first().endsWith(QLatin1String("&p6=102")));
    // For the empty area the expected selected row is -1, the same value used to choose the point.
    QCOMPARE(s.selectedRow(), row);
    QCOMPARE(s.rows(), rows);
    if (row >= 0)
        QCOMPARE(s.question(), rows[row][1]);

    // The code field is gone; the popup still sets the code "Open DataBase" reads.
    auto *field = control<QLineEdit>(s.window, "SectionField");
    // The field is neither shown nor enabled, yet the popup still writes the code into it and
    // "Open DataBase" reads it from there.
    QVERIFY(!field->isVisibleTo(s.window));
    QVERIFY(!field->isEnabled());
    s.pick("12. Fractions");
    QCOMPARE(field->text(), QStringLiteral("12"));
    QVERIFY(click(s.window, "OpenDBButton"));
    QCOMPARE(s.rows(), problemsOf("12. Fractions"));
    QVERIFY(s.services.messages.isEmpty());
}

void PracticeCatalogueTest::linksThatCannotOpenSaySo_data()
{
    // True for a problem's row, opened by double-click; false for the help page, opened by
    // "Information".
    QTest::addColumn<bool>("problem"); // a problem's row, or the help page
    QTest::newRow("a problem") << true;
    QTest::newRow("the help page") << false;
}

// The desktop cannot open the link: the student is told, with the address.
void PracticeCatalogueTest::linksThatCannotOpenSaySo()
{
    QFETCH(bool, problem);
    Session s;
    // Makes the recorded link fail to open; the link is still recorded.
    s.services.linksOpen = false;
    if (problem) {
        s.pick("22. Percents");
        QVERIFY(click(s.window, "OpenDBButton"));
        s.doubleClick(s.rowPoint(1));
    } else {
        QVERIFY(click(s.window, "InformationButton"));
    }
    QCOMPARE(s.services.links.size(), 1);
    // The message gives the exact address that could not be opened.
    QCOMPARE(s.services.messages,
        QStringList {
            "Could not open the web browser. The address is: " + s.services.links.first() });
}

void PracticeCatalogueTest::informationOpensThePracticeHelpPage()
{
    Session s;
    QVERIFY(click(s.window, "InformationButton"));
    // The help link comes from helpPage with the practice page's path.
    QCOMPARE(s.services.links, QStringList { helpPage("corvixnbl/nblpractice.html") });
    QVERIFY(s.services.links.first().startsWith(QLatin1String("http://")));
}

void PracticeCatalogueTest::closingClosesTheConnection()
{
    Session s;
    s.window->close();
    // A window closed before any list was filled never held a connection.
    QVERIFY(!s.app.connection().isHeld()); // never opened: nothing to close

    // A second Session in the same test; t starts from a freshly seeded folder like s did.
    Session t;
    QVERIFY(click(t.window, "SelectAllButton"));
    QVERIFY(t.app.connection().isHeld() && t.app.db().isConnected());
    t.window->close();
    // Closing keeps the connection object held but disconnects its database.
    QVERIFY(t.app.connection().isHeld());
    QVERIFY(!t.app.db().isConnected());
}

void PracticeCatalogueTest::practiceDatabaseIsNeverWritten()
{
    Session s;
    // Byte content, modification time and the folder's file list are all recorded, so a write, a
    // touch or a new file such as a journal would each be caught.
    const QString path = s.folder.file(practiceDB);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QDateTime modified = QFileInfo(path).lastModified();
    // Only files are listed, so a directory appearing in the folder would not be noticed.
    const QStringList folderBefore = QDir(s.folder.path()).entryList(QDir::Files);

    // A whole session: listing, choosing, reading, opening problems.
    QVERIFY(click(s.window, "SelectAllButton"));
    s.pick("22. Percents");
    QVERIFY(click(s.window, "OpenDBButton"));
    s.press(s.rowPoint(1));
    s.doubleClick(s.rowPoint(1));
    s.pick("12. Fractions");
    QVERIFY(click(s.window, "OpenDBButton"));
    s.window->close();
    // settle() is called after closing and before the file is read again.
    settle();

    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    // The folder holds the same files as before: no journal or copy is left behind.
    QCOMPARE(QDir(s.folder.path()).entryList(QDir::Files), folderBefore);
}

// Creates the QApplication and runs every private slot of the test class, with its data rows.
QTEST_MAIN(PracticeCatalogueTest)
#include "tst_practice_catalogue.moc"
