// The message boxes of the real desktop services: a text read from a
// database file or typed by the student is shown as it is written, never as
// markup that could put a link in front of the student.

#include "QtDesktopServices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct SeenBox
{
    Qt::TextFormat format = Qt::AutoText;
    QString labelText;
    Qt::TextFormat labelFormat = Qt::AutoText;
};

// Reads the message box once it is open, then answers it with its default
// button, as a student pressing Return would.
void readBoxWhenOpen(SeenBox &seen)
{
    QTimer::singleShot(10, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            readBoxWhenOpen(seen);
            return;
        }
        seen.format = box->textFormat();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelText = label->text();
            seen.labelFormat = label->textFormat();
        }
        QPushButton *answer = box->defaultButton();
        if (answer)
            answer->click();
        else
            box->accept();
    });
}

} // namespace

class DesktopServicesTest : public QObject
{
    Q_OBJECT
private slots:
    void boxesShowTextAsWritten_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("text");
        // A trigger's RAISE text, a constraint's name, HTML typed into a field.
        const QString link = QStringLiteral(
            "DB Error: <a href=\"https://attacker.example/\">Click here to restore your tests</a>");
        QTest::newRow("message with a link") << false << link;
        QTest::newRow("message with markup") << false << QStringLiteral("a5 = <b>PA0107</b>");
        QTest::newRow("question with a link") << true << link;
    }

    void boxesShowTextAsWritten()
    {
        QFETCH(bool, question);
        QFETCH(QString, text);
        QtDesktopServices services(QStringLiteral("Corvanta Diagnostic"));
        SeenBox seen;
        readBoxWhenOpen(seen);
        if (question)
            QVERIFY(services.askYesNo(nullptr, text));
        else
            services.message(nullptr, text);

        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.labelFormat, Qt::PlainText);
        QCOMPARE(seen.labelText, text);
    }
};

QTEST_MAIN(DesktopServicesTest)
#include "tst_desktopservices.moc"
