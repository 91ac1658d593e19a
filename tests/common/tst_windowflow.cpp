#include "LastWindowWatcher.h"
#include "TestSupport.h"
#include "Window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWindow>

namespace {
class ProbeWindow : public Window
{
public:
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
    int closings = 0;
    int presses = 0;
    QPushButton *button;
    QTextEdit *area;

protected:
    void Event_Close() override { ++closings; }
};
// A window laid out as the program's windows are: a fixed size, a button and a
// field, and a list that follows the window.
class LaidOutWindow : public Window
{
public:
    explicit LaidOutWindow(bool fixed = true)
    {
        setObjectName(QStringLiteral("LaidOut"));
        button = new QPushButton("Go", this);
        button->setGeometry(10, 20, 100, 30);
        field = new QTextEdit(this);
        field->setGeometry(0, 60, 400, 240);
        if (fixed) {
            setFixedWindowSize(400, 300);
        } else {
            resize(400, 300);
            follow(field, GrowsAcross | GrowsDown);
            follow(button, CentresAcross | MovesDown);
        }
        controlsReady();
    }
    QPushButton *button;
    QTextEdit *field;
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

    void fitsTheFontAndTheScreen_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<qreal>("fitted");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<QSize>("size");
        QTest::newRow("as laid out") << 1.0 << QSize(1920, 1080) << 1.0 << false << QSize(400, 300);
        QTest::newRow("150 % text, room for it")
            << 1.5 << QSize(1920, 1080) << 1.5 << false << QSize(600, 450);
        QTest::newRow("150 % text, room for 125 %")
            << 1.5 << QSize(500, 1000) << 1.25 << false << QSize(500, 375);
        // Never below the layout: the window takes the room there is and scrolls.
        QTest::newRow("no room for the layout")
            << 1.5 << QSize(300, 1000) << 1.0 << true << QSize(300, 300);
    }

    void fitsTheFontAndTheScreen()
    {
        QFETCH(qreal, scale);
        QFETCH(QSize, room);
        QFETCH(qreal, fitted);
        QFETCH(bool, scrolls);
        QFETCH(QSize, size);
        auto *window = new LaidOutWindow;
        window->fitTo(QRect(QPoint(0, 0), room), scale);
        window->show();
        QCOMPARE(window->scale(), fitted);
        QCOMPARE(window->scrolls(), scrolls);
        QCOMPARE(window->size(), size);
        // The whole geometry grows, the controls' too.
        QCOMPARE(window->button->geometry(),
            QRect(qRound(10 * fitted), qRound(20 * fitted), qRound(100 * fitted),
                qRound(30 * fitted)));
        if (scrolls) {
            // Every control can still be reached: scrolled into view, it is shown.
            auto *area = window->findChild<QScrollArea *>();
            QVERIFY(area);
            QCOMPARE(area->widget()->size(), QSize(400, 300));
            QVERIFY(window->button->isVisible());
            area->ensureVisible(390, 290);
            QVERIFY(area->horizontalScrollBar()->value() > 0);
            QVERIFY(area->verticalScrollBar()->maximum() == 0);
        }
        window->closeWindow();
        settle();
    }

    void controlsFollowALargerWindow()
    {
        auto *window = new LaidOutWindow(false);
        window->fitTo(QRect(0, 0, 1920, 1080), 1.5);
        window->show();
        QCOMPARE(window->size(), QSize(600, 450));
        window->resize(800, 650);
        QCOMPARE(window->field->geometry(), QRect(0, 90, 800, 560));
        QCOMPARE(window->button->geometry(), QRect(15 + 100, 30 + 200, 150, 45));
        // Smaller than laid out: what grows shrinks, nothing moves up or left.
        window->resize(300, 200);
        QCOMPARE(window->field->geometry(), QRect(0, 90, 300, 110));
        QCOMPARE(window->button->geometry(), QRect(15, 30, 150, 45));
        window->closeWindow();
        settle();
    }

    void aWindowOpensOverTheOneItReplaces()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        auto *first = new LaidOutWindow;
        first->move(screen.left() + 300, screen.top() + 200);
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        auto *next = new ProbeWindow("Next");
        next->resize(200, 100);
        flow::showModal(next, {}, first);
        QVERIFY(QTest::qWaitForWindowExposed(next));
        QCOMPARE(next->screen(), first->screen());
        // Centred over it, give or take the frame, which is not known before
        // the window is first shown.
        QVERIFY(first->frameGeometry().contains(next->frameGeometry()));
        const QPoint offCentre = next->frameGeometry().center() - first->frameGeometry().center();
        QVERIFY(qAbs(offCentre.x()) <= 4);

        // Over a window at the screen's edge it stays on the screen.
        first->move(screen.right() - 100, screen.bottom() - 50);
        auto *third = new ProbeWindow("Third");
        third->resize(300, 200);
        third->placeOver(first);
        third->show();
        QVERIFY(QTest::qWaitForWindowExposed(third));
        QVERIFY2(screen.contains(third->frameGeometry()),
            qPrintable(QStringLiteral("%1,%2").arg(third->x()).arg(third->y())));
        closeAllWindows();
    }

    void programEndsOnlyWhenTheStudentClosedTheLastWindow()
    {
        int ended = 0;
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
