#include "../review/ReviewTesting.h"
#include "App.h"
#include "Database.h"
#include "RecordingServices.h"
#include "Stores.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "login/LogWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

// Each student's own record on a computer they share: a test belongs to the
// student signed in when it was stored, and every student's list, review and
// delete keep to that student's tests and those stored before students were
// told apart.
class OwnRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void studentsNeverSeeEachOthersTests_data();
    void studentsNeverSeeEachOthersTests();
    void deleteKeepsToTheStudentsOwnTests();
    void olderFileGainsTheStudentColumnsWithNothingLost();

private:
    // Signs in through the sign-in window; the home window it leads to.
    QWidget *signIn(const QString &email);
    // Takes a test of the chosen section from the home window through the
    // test window, answering one question and leaving early.
    void takeTest(const QString &sectionName);
    // Analyse from the home window: the list.
    QWidget *openList();

    std::unique_ptr<TestProgram<App>> mProgram;
    QString mOldTest;
};

void OwnRecordsTest::init()
{
    mProgram = std::make_unique<TestProgram<App>>();
    mProgram->folder.exec(QStringLiteral("DELETE FROM Students"));
    // A test stored by an earlier version of the program, before sign-in was
    // recorded with it.
    StoredTest old;
    old.section = QStringLiteral("Fractions");
    old.date = QStringLiteral("2026-01-05 08:00:00");
    mOldTest = storeTest(mProgram->folder, old);
}

void OwnRecordsTest::cleanup()
{
    closeAllWindows();
    mProgram.reset();
}

QWidget *OwnRecordsTest::signIn(const QString &email)
{
    closeAllWindows();
    auto *login = new LogWindow(mProgram->app);
    login->show();
    if (!typeInto(login, "EmailField", email) || !click(login, "ContinueButton"))
        return nullptr;
    settle();
    return visibleWindow("InfoWindow");
}

void OwnRecordsTest::takeTest(const QString &sectionName)
{
    QWidget *home = visibleWindow("InfoWindow");
    QVERIFY(home);
    QVERIFY(click(home, "DiagnoseButton"));
    control<QComboBox>(home, "Section")->setCurrentText(sectionName);
    QVERIFY(click(home, "StartDiagnosisButton"));
    settle();
    QWidget *test = visibleWindow("DWindow");
    QVERIFY(test);
    QVERIFY(click(test, "StartButton"));
    QVERIFY(typeInto(test, "StudentAnswerField", "7") && click(test, "SaveAnswerButton"));
    mProgram->services.answers = { true };
    QVERIFY(click(test, "ExitButton"));
    settle();
    // The result of the test, then home again.
    QVERIFY(click(visibleWindow("ResultWindow"), "HomeButton"));
    settle();
}

QWidget *OwnRecordsTest::openList()
{
    QWidget *home = visibleWindow("InfoWindow");
    if (!home || !click(home, "AnalyseButton"))
        return nullptr;
    settle();
    return visibleWindow("MainWindow");
}

void OwnRecordsTest::studentsNeverSeeEachOthersTests_data()
{
    QTest::addColumn<QString>("again");
    QTest::addColumn<bool>("sameStudent");
    QTest::newRow("same spelling") << "ana@example.org" << true;
    QTest::newRow("other letter case, spaces around") << "  ANA@Example.ORG " << true;
    QTest::newRow("another student") << "ben@example.org" << false;
    QTest::newRow("a longer address") << "ana@example.org.uk" << false;
    QTest::newRow("a space inside") << "ana @example.org" << false;
}

void OwnRecordsTest::studentsNeverSeeEachOthersTests()
{
    QFETCH(QString, again);
    QFETCH(bool, sameStudent);

    QVERIFY(signIn(QStringLiteral(" Ana@example.org")));
    takeTest(QStringLiteral("Absolute Value"));
    QCOMPARE(mProgram->folder.rows(
                 QStringLiteral("SELECT StudentEmail, StudentKey FROM Students WHERE ID <> ")
                 + mOldTest),
        (QList<QStringList> { { "Ana@example.org", "ana@example.org" } }));
    const QString anasTest = mProgram->folder.value(QStringLiteral("SELECT max(ID) FROM Students"));

    // The next student at the same computer.
    QVERIFY(signIn(again));
    QWidget *list = openList();
    QVERIFY(list);
    const QStringList rows = listRows(list, 7);
    QStringList ids;
    for (const QString &row : rows)
        ids << row.section(QLatin1Char('|'), 0, 0);
    const QStringList expected
        = sameStudent ? QStringList { anasTest, mOldTest } : QStringList { mOldTest };
    QCOMPARE(ids, expected);
    // The old test is everyone's, and says so; the student's own is not marked.
    QVERIFY(rows.last().contains(QStringLiteral("Fractions (before sign-in was recorded)")));
    if (sameStudent)
        QVERIFY(!rows.first().contains(QStringLiteral("before sign-in")));
    // Nobody's address is shown in the list.
    QVERIFY(!rows.join(QLatin1Char('\n')).contains(QLatin1Char('@')));

    // The progress chart is drawn over the same tests.
    QCOMPARE(
        progressTests(mProgram->app.stores(), mProgram->app.judge()).value.size(), expected.size());

    // The review of the student's own test opens from the list.
    if (sameStudent) {
        doubleClickRow(list, 1);
        settle();
        QCOMPARE(visibleWindows(), QStringList { "SummaryWindow" });
    }
}

void OwnRecordsTest::deleteKeepsToTheStudentsOwnTests()
{
    QVERIFY(signIn(QStringLiteral("ana@example.org")));
    takeTest(QStringLiteral("Absolute Value"));
    const QString anasTest = mProgram->folder.value(QStringLiteral("SELECT max(ID) FROM Students"));
    QWidget *list = openList();
    QVERIFY(list);
    QCOMPARE(listOf(list)->model()->rowCount(), 2);
    // Her list has judged and kept her test's score.
    QCOMPARE(
        mProgram->folder.value(
            QStringLiteral("SELECT count(*) FROM StudentScores WHERE StudentID = ") + anasTest),
        QStringLiteral("1"));

    QVERIFY(signIn(QStringLiteral("ben@example.org")));
    takeTest(QStringLiteral("Fractions"));
    list = openList();
    QVERIFY(list);
    QStringList rows = listRows(list, 1);
    QCOMPARE(rows.size(), 2);
    QVERIFY(!rows.contains(anasTest));
    // Ben deletes every test he is shown, his own and the old one.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(listOf(list)->viewport(), Qt::LeftButton, {},
            listOf(list)->visualRect(listOf(list)->model()->index(0, 0)).center());
        mProgram->services.answers = { true };
        QVERIFY(click(list, "DeleteButton"));
        settle();
    }
    QCOMPARE(listOf(list)->model()->rowCount(), 0);
    // Ana's test and its kept score are still there, untouched by his listing.
    QCOMPARE(mProgram->folder.rows(QStringLiteral("SELECT ID FROM Students")),
        (QList<QStringList> { { anasTest } }));
    QCOMPARE(
        mProgram->folder.value(
            QStringLiteral("SELECT count(*) FROM StudentScores WHERE StudentID = ") + anasTest),
        QStringLiteral("1"));
}

void OwnRecordsTest::olderFileGainsTheStudentColumnsWithNothingLost()
{
    // The delivered file as it was, with tests stored in it.
    ProgramFolder &folder = mProgram->folder;
    StoredTest second;
    second.code = QStringLiteral("A");
    second.section = QStringLiteral("Absolute Value");
    second.choices = QStringLiteral("1/2T");
    storeTest(folder, second);
    const QString everyColumn = QStringLiteral(
        "SELECT ID, Fname, Lname, TimeAllowed, PRQuestion, PRChoice, PRTime, PRAnswer, section, "
        "diagnostic, flagged, testdate FROM Students ORDER BY ID");
    const QList<QStringList> before = folder.rows(everyColumn);
    const QString columns = QStringLiteral("SELECT name FROM pragma_table_info('Students')");
    const QList<QStringList> describedColumns = folder.rows(columns);
    QVERIFY(!describedColumns.contains(QStringList { "StudentKey" }));

    QVERIFY(signIn(QStringLiteral("ana@example.org")));
    QWidget *list = openList();
    QVERIFY(list);
    QCOMPARE(listOf(list)->model()->rowCount(), 2);

    const QList<QStringList> withStudents
        = describedColumns + QList<QStringList> { { "StudentEmail" }, { "StudentKey" } };
    QCOMPARE(folder.rows(columns), withStudents);
    QCOMPARE(folder.rows(everyColumn), before);
    QCOMPARE(folder.rows(QStringLiteral("SELECT DISTINCT StudentEmail, StudentKey FROM Students")),
        (QList<QStringList> { { "", "" } }));
    QCOMPARE(folder.value(
                 QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'StudentsByKey'")),
        QStringLiteral("1"));

    // A second opening finds the columns there and changes nothing.
    QVERIFY(click(list, "CloseButton"));
    settle();
    QVERIFY(openList());
    QCOMPARE(folder.rows(columns).size(), describedColumns.size() + 2);
}

QTEST_MAIN(OwnRecordsTest)
#include "tst_ownrecords.moc"
