#include "QtDesktopServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// The real message boxes: the program's name as their title, the text as given.
class MessageBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void boxesCarryTheProgramName_data();
    void boxesCarryTheProgramName();
    void messageTextCanBeSelected();
};

void MessageBoxTest::boxesCarryTheProgramName_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("message") << false;
    QTest::newRow("Yes/No question") << true;
}

void MessageBoxTest::boxesCarryTheProgramName()
{
    QFETCH(bool, question);
    QtDesktopServices services(QStringLiteral("Corvanta Diagnostic"));
    QString title;
    QString text;
    // Read the box while it is open, then answer it as the student would.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    if (question)
        QVERIFY(services.askYesNo(nullptr, QStringLiteral("Are you sure you want to quit?")));
    else
        services.message(nullptr, QStringLiteral("Student table updated successfully."));
    QCOMPARE(title, QStringLiteral("Corvanta Diagnostic"));
    QCOMPARE(text,
        question ? QStringLiteral("Are you sure you want to quit?")
                 : QStringLiteral("Student table updated successfully."));
}

// A link that could not open is shown to be copied: the message's text is
// plain and can be selected with the mouse and the keyboard.
void MessageBoxTest::messageTextCanBeSelected()
{
    QtDesktopServices services(QStringLiteral("Corvanta Diagnostic"));
    Qt::TextInteractionFlags flags;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        flags = box->textInteractionFlags();
        format = box->textFormat();
        QTest::keyClick(box, Qt::Key_Return);
    });
    services.message(nullptr,
        QStringLiteral("Could not open the web browser. The address is: https://help.example/a"));
    QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
    QVERIFY(flags.testFlag(Qt::TextSelectableByKeyboard));
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(MessageBoxTest)
#include "tst_messageboxes.moc"
