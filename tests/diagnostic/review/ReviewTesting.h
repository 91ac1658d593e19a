#pragma once

// What the review and list tests share: stored tests arranged in the
// temporary database, and double-clicks on a list as a student makes them.

#include "Database.h"
#include "ListBox.h"
#include "RecordLists.h"
#include "TestRecord.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QTest>

struct StoredTest
{
    QString code = QStringLiteral("F");
    QString ending = QStringLiteral("Used full Time");
    QString timeAllowed = QStringLiteral("1800");
    QString questions;
    QString choices;
    QString times;
    QString answers;
    QString section = QStringLiteral("Fractions");
    QString flags;
    QString date = QStringLiteral("2026-03-14 09:26:53");
};

// The test window's insert of a stored test, with its values.
inline const QString storedTestInsert
    = QStringLiteral("INSERT INTO Students (Fname, Lname, TimeAllowed, PRQuestion, PRChoice, "
                     "PRTime, PRAnswer, section, diagnostic, flagged, testdate) VALUES (?, ?, ?, "
                     "?, ?, ?, ?, ?, '', ?, ?)");
inline QVariantList storedTestValues(const StoredTest &test)
{
    return { test.code, test.ending, test.timeAllowed, test.questions, test.choices, test.times,
        test.answers, test.section, test.flags, test.date };
}

// The same test as the test window hands it to the store.
inline TestRecord testRecord(const StoredTest &test)
{
    TestRecord record;
    record.code = test.code;
    record.ending = test.ending;
    record.timeAllowed = test.timeAllowed;
    record.section = test.section;
    record.questions = test.questions;
    record.choices = test.choices;
    record.times = test.times;
    record.answers = test.answers;
    record.flags = test.flags;
    record.testDate = test.date;
    return record;
}

// Stores a test record as the test window does; returns its ID.
inline QString storeTest(const ProgramFolder &folder, const StoredTest &test)
{
    folder.exec(storedTestInsert, storedTestValues(test));
    return folder.value(QStringLiteral("SELECT max(ID) FROM Students"));
}

// Stores `count` copies of a test record at once, for a database full of them.
inline void storeTests(const ProgramFolder &folder, const StoredTest &test, int count)
{
    auto db = folder.open();
    Database::Transaction transaction(*db);
    const QVariantList values = storedTestValues(test);
    for (int i = 0; i < count; ++i)
        QVERIFY(db->execute(storedTestInsert, values));
    QVERIFY(transaction.commit());
}

// A question added to a delivered section after its last one ("7", for
// "What is 3 + 4?"), as a newer bank might bring it.
inline void addQuestion(const ProgramFolder &folder, const QString &code, const QString &number)
{
    folder.exec(QStringLiteral("INSERT INTO Questions (DName, DSection, QNumber, Answer, "
                               "Category, passage, QNext, QPrev, TypeQuestion, SChoice, "
                               "WebProbeID, AnswerForm, Mistakes) SELECT DName, DSection, ?, "
                               "'7', 'What is 3 + 4?', passage, 'END', QNumber, TypeQuestion, "
                               "'', WebProbeID, '', '' FROM Questions WHERE DName = ? AND "
                               "QNumber GLOB 'Q[0-9]*' ORDER BY QNumber DESC LIMIT 1"),
        { number, code });
}

// A test of a delivered section with every question saved: the first `right`
// of them with their stored answer, the others with an answer no question has
// (all of them right when `right` is negative).
inline StoredTest deliveredTest(const ProgramFolder &folder, const QString &code, int right = -1)
{
    StoredTest test;
    test.code = code;
    test.section = folder.value(
        "SELECT DSection FROM Questions WHERE DName = '" + code + "' AND QNumber GLOB 'Q[0-9]*'");
    for (const QStringList &row :
        folder.rows("SELECT QNumber, Answer FROM Questions WHERE DName = '" + code
            + "' AND QNumber GLOB 'Q[0-9]*' ORDER BY QNumber")) {
        const bool isRight = right < 0 || test.questions.size() / 3 < right;
        test.questions += row[0];
        test.choices += recordlists::entry(isRight ? row[1] : QStringLiteral("999999"));
        test.answers += recordlists::entry(row[1]);
    }
    return test;
}

inline QAbstractItemView *listOf(QWidget *window)
{
    return control<QAbstractItemView>(window, "StudentsList");
}

// Selects a row with a click and double-clicks it.
inline void doubleClickRow(QWidget *window, int row)
{
    QAbstractItemView *list = listOf(window);
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Double-clicks the empty area below the rows.
inline void doubleClickBelowRows(QWidget *window)
{
    QAbstractItemView *list = listOf(window);
    const QPoint at(20, list->viewport()->height() - 4);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The cells of the list's rows as the student sees them, one text per row.
inline QStringList listRows(QWidget *window, int columns)
{
    QAbstractItemView *list = listOf(window);
    QStringList rows;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << list->model()->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The rows of a window's list whose cell in `column` has not come in yet.
inline int pendingCells(QWidget *window, int column)
{
    const QAbstractItemModel *model = listOf(window)->model();
    int count = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        count += model->index(row, column).data().toString() == ListBox::pending ? 1 : 0;
    return count;
}

// The rows of the review's report, as listRows() gives them: the rows after
// them, of the questions the test never saved, have no ID.
inline QStringList reportRows(QWidget *window, int columns)
{
    QStringList rows = listRows(window, columns);
    rows.removeIf([](const QString &row) { return row.startsWith(QLatin1Char('|')); });
    return rows;
}

// The window's controls in creation order, each with its geometry.
inline QList<std::pair<QString, QRect>> controlLayout(QWidget *window)
{
    QList<std::pair<QString, QRect>> layout;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        layout.append({ child->objectName(), child->geometry() });
    return layout;
}

// A list or review refills itself after it has been closed (the flow's steps
// aimed at a closed window): nothing may happen, and a second close is harmless.
template<typename ReviewWindow> void closeThenRefill(QPointer<ReviewWindow> window)
{
    window->closeWindow();
    window->ShowData();
    window->closeWindow();
    settle();
    QVERIFY(window.isNull());
}
