// The practice program itself, started as the desktop and the diagnostic
// program start it: with --problem it comes up with that problem, and a second
// start hands its problem to the running program and ends at once.

#include "SingleProgram.h"
#include "TestSupport.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class PracticeStartTest : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsOverAndEnds();
};

void PracticeStartTest::secondStartHandsOverAndEnds()
{
    // A home of its own, so that nothing of the user's is touched.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString program = QDir(QStringLiteral(PROGRAM_DIR)).filePath(QStringLiteral("practice"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, { QStringLiteral("--problem"), QStringLiteral("FR1204") });
    QVERIFY(first.waitForStarted());
    // Running, and listening once its first window is up.
    const QString socket = SingleProgram::userSocketName(QStringLiteral(PROGRAM_DIR));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(socket);
            return probe.waitForConnected(200);
        }(),
        30000);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, { QStringLiteral("--problem"), QStringLiteral("PC2201") });
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // The running one goes on.
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(PracticeStartTest)
#include "tst_practice_start.moc"
