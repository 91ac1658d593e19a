// The desktop extras plugin as the programs load it from their folder: the
// intro sound decoded and played, files that are not MP3 audio refused.

#include "DesktopExtras.h"
#include "ProgramPlugin.h"
#include "QtDesktopServices.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class DesktopExtrasTest : public QObject
{
    Q_OBJECT
private:
    ProgramPlugin<DesktopExtras> mPlugin { QtDesktopServices::extrasName };
    DesktopExtras *mExtras = nullptr;
    QTemporaryDir mDir;

private slots:
    void initTestCase()
    {
        mPlugin.setFolder(programPlugins());
        mExtras = mPlugin.instance();
        QVERIFY2(mExtras, qPrintable(mPlugin.problem()));
    }

    void introSoundLoadsAndPlays()
    {
        QVERIFY(mExtras->loadSound(QStringLiteral(PROGRAM_DIR "/resources/tolvarintro.mp3")));
        // Without an audio device it stays silent; twice restarts it.
        mExtras->playSound();
        mExtras->playSound();
    }

    void filesThatAreNoSoundAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("text") << QByteArray("not a sound at all\n").repeated(100);
    }

    void filesThatAreNoSoundAreRefused()
    {
        QFETCH(QByteArray, content);
        const QString path = mDir.filePath(QStringLiteral("intro.mp3"));
        QFile::remove(path);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(!mExtras->loadSound(path));
    }
};

QTEST_GUILESS_MAIN(DesktopExtrasTest)
#include "tst_desktopextras.moc"
