/*
 * Exercises the window flow helpers on a small probe window. A modal window is shown with a
 * continuation that must run once when the window is closed or hidden, and flow::isOpen guards
 * continuations aimed at other windows. Closing happens once and ends in deletion, and a title bar
 * close is refused when the window has no close box. The Return key presses the window's return
 * button, and LastWindowWatcher ends the program only when the student closes the last window.
 * Each test settles before it ends, and cleanup closes every window, so no window carries over
 * into the next test.
 */
#include "LastWindowWatcher.h"
#include "TestSupport.h"
#include "Window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>

namespace {
class ProbeWindow : public Window
{
public:
    // The first title bar flag decides whether the student may close the window from its title
    // bar. button is the return button, and the text area sits below it at y 40.
    explicit ProbeWindow(const QString &name, bool closeBox = true)
    {
        setObjectName(name);
        setTitleBarBoxes(closeBox, false, false);
        button = new QPushButton("Go", this);
        area = new QTextEdit(this);
        area->move(0, 40);
        connect(button, &QPushButton::clicked, this, [this] { ++presses; });
        setReturnButton(button);
    }
    // closings counts calls of Event_Close and presses counts clicks of the return button; the
    // tests read both to see how often each path ran.
    int closings = 0;
    int presses = 0;
    QPushButton *button;
    QTextEdit *area;

protected:
    void Event_Close() override { ++closings; }
};
} // namespace

class WindowFlowTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    void continuationRunsOnceWhenTheWindowGoes_data()
    {
        QTest::addColumn<bool>("byClose");
        QTest::newRow("closed") << true;
        QTest::newRow("hidden") << false;
    }

    void continuationRunsOnceWhenTheWindowGoes()
    {
        QFETCH(bool, byClose);
        auto *next = new ProbeWindow("Next");
        int runs = 0;
        // The continuation must not run while the window is shown. It runs exactly once when the
        // window goes, and showing and hiding the same window again does not run it a second time.
        flow::showModal(next, [&runs] { ++runs; });
        QVERIFY(next->isVisible());
        QCOMPARE(next->windowModality(), Qt::ApplicationModal);
        QCOMPARE(runs, 0);
        if (byClose)
            next->closeWindow();
        else
            next->hide();
        QCOMPARE(runs, 1);
        if (!byClose) {
            next->show();
            next->hide();
            QCOMPARE(runs, 1);
        }
        settle();
    }

    void closingTwiceDoesNothingAndTheWindowIsDeleted()
    {
        // A QPointer turns null once its window is deleted, which lets the test see that closing
        // ends in deletion after settle(). The second closeWindow adds no closing.
        QPointer<ProbeWindow> window = new ProbeWindow("Once");
        window->show();
        window->closeWindow();
        window->closeWindow();
        QCOMPARE(window->closings, 1);
        QVERIFY(window->isClosed());
        settle();
        QVERIFY(window.isNull());
        QVERIFY(!flow::isOpen(QPointer<Window>(window.data())));
    }

    void continuationAimedAtAClosedWindowDoesNothing()
    {
        auto *first = new ProbeWindow("First");
        auto *second = new ProbeWindow("Second");
        first->show();
        // The continuation holds a QPointer to the first window and acts only if flow::isOpen
        // still sees it open. The first window is closed but not yet deleted, so the pointer is
        // not null, yet isOpen is false and acted stays 0.
        QPointer<Window> self(first);
        int acted = 0;
        flow::showModal(second, [self, &acted] {
            if (flow::isOpen(self))
                ++acted;
        });
        first->closeWindow(); // closed, but not yet deleted
        second->closeWindow();
        QCOMPARE(acted, 0);
        settle();
    }

    void withoutCloseBoxTheStudentCannotCloseIt()
    {
        auto *window = new ProbeWindow("Fixed", false);
        window->show();
        // As the title bar would ask it.
        QCloseEvent titleBarClose;
        // Sending the close event to the platform window rather than the widget takes the same
        // path as the title bar's close box. Without a close box the window stays visible and
        // Event_Close is not called.
        QCoreApplication::sendEvent(window->windowHandle(), &titleBarClose);
        QVERIFY(window->isVisible());
        QCOMPARE(window->closings, 0);
        window->closeWindow(); // the program still can
        QCOMPARE(window->closings, 1);
        settle();
    }

    void returnPressesTheDefaultButtonExceptInATextArea()
    {
        auto *window = new ProbeWindow("Keys");
        window->show();
        // Return on the window and Enter on the button both press the return button. Return typed
        // into the text area and Return with the button disabled do not, so the count stays at 2.
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window->button, Qt::Key_Enter);
        QCOMPARE(window->presses, 2);
        QTest::keyClick(window->area, Qt::Key_Return);
        QCOMPARE(window->presses, 2);
        window->button->setEnabled(false);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(window->presses, 2);
        window->closeWindow();
        settle();
    }

    void programEndsOnlyWhenTheStudentClosedTheLastWindow()
    {
        int ended = 0;
        // The watcher filters every event of the application, so it is installed before any window
        // appears and removed before it goes out of scope.
        LastWindowWatcher watcher([&ended] { ++ended; });
        qApp->installEventFilter(&watcher);
        auto *first = new ProbeWindow("First");
        auto *second = new ProbeWindow("Second");
        first->show();
        second->show();

        // The title bar's close box reaches the window through its platform window.
        auto closeBox = [](QWidget *window) {
            QCloseEvent titleBarClose;
            QCoreApplication::sendEvent(window->windowHandle(), &titleBarClose);
        };
        closeBox(second);
        settle();
        QCOMPARE(ended, 0); // the first window is still there

        // With the second window already closed, hiding the first leaves no window visible, yet
        // only a close from the title bar ends the program.
        first->hide();
        settle();
        QCOMPARE(ended, 0); // the program moving windows is no reason to end

        first->show();
        closeBox(first);
        settle();
        QCOMPARE(ended, 1);
        qApp->removeEventFilter(&watcher);
    }
};

QTEST_MAIN(WindowFlowTest)
#include "tst_windowflow.moc"
