#pragma once

// A test of one section on its own copy of the database, arranged the way the
// home window leaves it: the row recording the section written, no answers
// saved, and the section handed to the window as the flow hands it.

#include "App.h"
#include "Database.h"
#include "FaultVfs.h"
#include "RecordingServices.h"
#include "Sections.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "exam/DWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <optional>

struct ChainQuestion
{
    QString number;
    QString prev;
    QString next;
    QString answer;
};

// Q01 .. Qn linked from START to END, correct answers "a1" .. "an".
inline QList<ChainQuestion> linearChain(int count)
{
    QList<ChainQuestion> chain;
    const auto number = [](int i) { return QStringLiteral("Q%1").arg(i, 2, 10, QLatin1Char('0')); };
    for (int i = 1; i <= count; ++i)
        chain << ChainQuestion { number(i), i == 1 ? QStringLiteral("START") : number(i - 1),
            i == count ? QStringLiteral("END") : number(i + 1), QStringLiteral("a%1").arg(i) };
    return chain;
}

class TestRun
{
public:
    TestProgram<App> program;
    ProgramFolder &folder = program.folder;
    RecordingServices &services = program.services;
    App &app = program.app;
    QPointer<DWindow> window;

    explicit TestRun(const QString &code = QStringLiteral("F"), int questions = 3)
        : mCode(code)
    {
        folder.exec(QStringLiteral("DELETE FROM Students"));
        folder.exec(QStringLiteral("DELETE FROM SqlReports"));
        folder.exec(
            QStringLiteral("INSERT INTO SqlReports (FName, LName, Section) VALUES (?, '', ?)"),
            { code, code });
        folder.exec(QStringLiteral("UPDATE Questions SET SChoice = ''"));
        setChain(linearChain(questions));
        setAllowance(QStringLiteral("1800"));
    }
    ~TestRun()
    {
        // The test window goes first, with the popup list its flags popup made:
        // that list is a top-level window of its own that closeAllWindows()
        // would otherwise visit after deleting its owner.
        delete window;
        closeAllWindows();
    }
    TestRun(const TestRun &) = delete;
    TestRun &operator=(const TestRun &) = delete;

    QString sectionName() const
    {
        const Section *section = sections::byCode(mCode);
        return section ? section->testName : QString();
    }

    void setChain(const QList<ChainQuestion> &chain)
    {
        folder.exec(QStringLiteral("DELETE FROM Questions WHERE DName = ?"), { mCode });
        for (const ChainQuestion &q : chain)
            folder.exec(
                QStringLiteral("INSERT INTO Questions (DName, DSection, QNumber, Answer, "
                               "Category, passage, QNext, QPrev, TypeQuestion, SChoice, "
                               "WebProbeID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Easy', '', ?)"),
                { mCode, sectionName(), q.number, q.answer, "Question " + q.number,
                    "Explanation " + q.number, q.next, q.prev, "probe-" + q.number });
    }

    // The section's time row; a null text removes it.
    void setAllowance(const QString &seconds)
    {
        folder.exec(QStringLiteral("DELETE FROM Questions WHERE QNumber = ?"),
            { sections::timeRow(mCode) });
        if (!seconds.isNull())
            folder.exec(QStringLiteral("INSERT INTO Questions (DName, DSection, QNumber) VALUES "
                                       "(?, ?, ?)"),
                { seconds, sectionName(), sections::timeRow(mCode) });
    }

    // Opens the window as the home window does. The timer is stopped so that
    // ticks come only from the test.
    DWindow *open(bool stopTimer = true)
    {
        // The home window opens the window on its connection, then closes it.
        app.connection().open();
        window = new DWindow(app, TestSession(mCode));
        app.connection().close();
        if (stopTimer)
            timer()->stop();
        flow::showModal(window);
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the test window was not shown");
        return window;
    }

    QTimer *timer() const { return window->findChild<QTimer *>(QStringLiteral("Timer1")); }

    void tick(int count = 1)
    {
        for (int i = 0; i < count && window; ++i) {
            if (!QMetaObject::invokeMethod(window, "Timer1_Action"))
                QTest::qFail("the test window has no tick", __FILE__, __LINE__);
        }
    }

    QString text(const char *name) const
    {
        auto *field = control<QLineEdit>(window, name);
        return field ? field->text() : QString();
    }

    QString property(const char *name) const { return window->property(name).toString(); }

    // Types an answer and saves it with a real click.
    bool save(const QString &answer)
    {
        return typeInto(window, "StudentAnswerField", answer) && click(window, "SaveAnswerButton");
    }

    QString savedAnswer(const QString &number) const
    {
        return folder.value(QStringLiteral("SELECT SChoice FROM Questions WHERE DName = '%1' AND "
                                           "QNumber = '%2'")
                                .arg(mCode, number));
    }

    QList<QStringList> students() const
    {
        return folder.rows(QStringLiteral(
            "SELECT Fname, Lname, TimeAllowed, PRQuestion, PRChoice, PRTime, PRAnswer, section, "
            "diagnostic, flagged, testdate FROM Students ORDER BY ID"));
    }

    // What can be wrong with the database file when the test is saved.
    enum class Fault {
        Missing,
        Foreign,
        NoStudentsTable,
        WriteLocked, // another program writing: reads go on, writes wait
        Locked, // another program committing: nothing can be read either
        ReadOnly,
    };

    // Makes the database file unusable for new connections; the connection
    // already open keeps reading the removed file.
    void breakDatabase(bool leaveSomethingInItsPlace)
    {
        breakDatabase(leaveSomethingInItsPlace ? Fault::Foreign : Fault::Missing);
    }

    // Makes the database fail in the given way; mendDatabase() puts it right.
    void breakDatabase(Fault fault)
    {
        mFault = fault;
        const QString file = folder.file(App::databaseName);
        switch (fault) {
        case Fault::Missing:
        case Fault::Foreign:
            if (!QFile::rename(file, file + QStringLiteral(".kept")))
                qWarning("cannot move the database aside");
            if (fault == Fault::Foreign) {
                QFile notADatabase(file);
                if (!notADatabase.open(QIODevice::WriteOnly)
                    || notADatabase.write(QByteArray(4096, 'x')) != 4096)
                    qWarning("cannot write the foreign file");
            }
            break;
        case Fault::NoStudentsTable:
            folder.exec(QStringLiteral("ALTER TABLE Students RENAME TO StudentsAway"));
            break;
        case Fault::WriteLocked:
        case Fault::Locked:
            mHolder = folder.open();
            mHolder->execute(fault == Fault::Locked ? QStringLiteral("BEGIN EXCLUSIVE")
                                                    : QStringLiteral("BEGIN IMMEDIATE"));
            break;
        case Fault::ReadOnly:
            mReadOnly.emplace(file);
            break;
        }
    }

    void mendDatabase()
    {
        const QString file = folder.file(App::databaseName);
        switch (mFault) {
        case Fault::Missing:
        case Fault::Foreign:
            QFile::remove(file);
            if (!QFile::rename(file + QStringLiteral(".kept"), file))
                qWarning("cannot put the database back");
            break;
        case Fault::NoStudentsTable:
            folder.exec(QStringLiteral("ALTER TABLE StudentsAway RENAME TO Students"));
            break;
        case Fault::WriteLocked:
        case Fault::Locked:
            mHolder.reset();
            break;
        case Fault::ReadOnly:
            mReadOnly.reset();
            break;
        }
    }

private:
    QString mCode;
    Fault mFault = Fault::Missing;
    std::unique_ptr<Database> mHolder;
    std::optional<faultvfs::ReadOnlyDatabase> mReadOnly;
};
Q_DECLARE_METATYPE(TestRun::Fault)
