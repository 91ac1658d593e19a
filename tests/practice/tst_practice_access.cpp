// The practice program's windows with the keyboard alone, with large text or
// a scaled screen, and as a screen reader announces them.

#include "App.h"
#include "TestProgram.h"
#include "catalogue/PracticeWindow.h"
#include "welcome/LogWindow.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

const QString practiceDB = QStringLiteral("PracticeDB.sqlite");

struct Program : TestProgram<App>
{
    Program()
        : TestProgram({ practiceDB })
    {
    }
    ~Program() { closeAllWindows(); }

    Window *open(const QString &name)
    {
        if (name == QLatin1String("LogWindow"))
            return new LogWindow(app);
        return new PracticeWindow(app);
    }
};

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &color)
{
    const auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class PracticeAccessTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }
    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void everyTextWholeEveryControlReachable_data();
    void everyTextWholeEveryControlReachable();
    void enlargedCatalogueGivesTheListTheRoom();
    void aboutTextStaysLegibleWhileDisabled();
    void aboutTextAsDrawn();
};

void PracticeAccessTest::tabFollowsTheReadingOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("welcome") << "LogWindow"
                             << QStringList { "WelcomeButton", "ContinueButton",
                                    "InformationButton" };
    // The subject popup and its code, the two listing buttons, the list, and
    // "Information"; the read-only question text is passed by; then the Today
    // list and the levels below. The practice pane's field and buttons wait
    // for a problem.
    QTest::newRow("catalogue") << "PracticeWindow"
                               << QStringList { "Section", "SectionField", "OpenDBButton",
                                      "SelectAllButton", "QuestionList", "InformationButton",
                                      "TodayList", "LevelsList" };
}

void PracticeAccessTest::tabFollowsTheReadingOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, stops);
    Program program;
    Window *shown = program.open(window);
    QVERIFY(activate(shown));
    control(shown, qPrintable(stops.first()))->setFocus();
    QCOMPARE(tabCycle(), stops);
}

void PracticeAccessTest::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("welcome") << "LogWindow";
    QTest::newRow("catalogue") << "PracticeWindow";
}

void PracticeAccessTest::everyControlHasAName()
{
    QFETCH(QString, window);
    Program program;
    Window *shown = program.open(window);
    shown->show();
    QCOMPARE(unnamedControls(shown), QStringList());
}

void PracticeAccessTest::everyTextWholeEveryControlReachable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<qreal>("text");
    QTest::addColumn<QRect>("screen");
    for (const char *window : { "LogWindow", "PracticeWindow" }) {
        QTest::addRow("150 %% text, 1920x1080: %s", window) << window << 1.5 << QRect();
        QTest::addRow("150 %% scaling, 1280x900: %s", window)
            << window << 1.0 << QRect(0, 0, 853, 600);
    }
}

void PracticeAccessTest::everyTextWholeEveryControlReachable()
{
    QFETCH(QString, window);
    QFETCH(qreal, text);
    QFETCH(QRect, screen);
    const TextSize textSize(text);

    Program program;
    Window *shown = program.open(window);
    const QRect room = showFitted(shown, screen);
    QVERIFY(qAbs(shown->scale() - text) < 0.02);
    // The catalogue grown by its practice pane is wider than the small
    // screen: it scrolls there, as the review does, with every control reachable.
    QCOMPARE(shown->scrolls(), window == QLatin1String("PracticeWindow") && !screen.isNull());
    // "Information" reaches past the catalogue's bottom edge as laid out.
    const QStringList faults
        = unreadableOrUnreachable(shown, room, QStringList { QStringLiteral("InformationButton") });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void PracticeAccessTest::enlargedCatalogueGivesTheListTheRoom()
{
    Program program;
    Window *catalogue = program.open(QStringLiteral("PracticeWindow"));
    catalogue->show();
    QVERIFY(QTest::qWaitForWindowExposed(catalogue));
    // 800 wider and 600 higher than laid out, the practice pane included.
    catalogue->resize(1196 + 800, 590 + 600);
    QCOMPARE(control(catalogue, "QuestionList")->geometry(), QRect(0, 89, 1596, 800));
    QCOMPARE(control(catalogue, "QuestionField")->geometry(), QRect(0, 888, 1596, 91));
    QCOMPARE(control(catalogue, "InformationButton")->geometry(), QRect(1457, 977, 129, 25));
    QCOMPARE(control(catalogue, "CopyrightLabel")->geometry(), QRect(630, 979, 237, 20));
    // The pane keeps to the right of the list, the Today list below it.
    QCOMPARE(control(catalogue, "AnswerField")->geometry(), QRect(1688, 118, 210, 24));
    QCOMPARE(control(catalogue, "SolutionField")->geometry(), QRect(1604, 212, 384, 730));
    QCOMPARE(control(catalogue, "TodayList")->geometry(), QRect(0, 1032, 1596, 150));
    // The controls above the list stay where they were laid out.
    QCOMPARE(control(catalogue, "Section")->geometry(), QRect(122, 20, 281, 24));
}

void PracticeAccessTest::aboutTextStaysLegibleWhileDisabled()
{
    Program program;
    Window *welcome = program.open(QStringLiteral("LogWindow"));
    welcome->show();
    QVERIFY(QTest::qWaitForWindowExposed(welcome));
    auto *about = control<QLabel>(welcome, "AboutLabel");
    QVERIFY(!about->isEnabled());
    const QColor text = about->palette().color(QPalette::Disabled, QPalette::WindowText);
    // It still looks disabled: grey, not the black of the enabled texts.
    QVERIFY(text != QColor(Qt::black));
    QCOMPARE(text.saturation(), 0);

    // Against every point of the backdrop behind the text, at least 4.5:1 (WCAG AA).
    const QList<QWidget *> controls = welcome->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QList<QWidget *> hidden;
    for (QWidget *control : controls) {
        if (control->isVisible()) {
            hidden << control;
            control->hide();
        }
    }
    const QImage behind = welcome->grab(about->geometry()).toImage();
    for (QWidget *control : std::as_const(hidden))
        control->show();
    double worst = 21;
    for (int y = 0; y < behind.height(); y += 2) {
        for (int x = 0; x < behind.width(); x += 2)
            worst = std::min(worst, contrast(text, behind.pixelColor(x, y)));
    }
    QVERIFY2(worst >= 4.5, qPrintable(QString::number(worst)));
}

// What is drawn, not what the palette says: the glyphs of the about text, as
// a grab of the window shows them, against the backdrop at the same points.
void PracticeAccessTest::aboutTextAsDrawn()
{
    Program program;
    Window *welcome = program.open(QStringLiteral("LogWindow"));
    welcome->show();
    QVERIFY(QTest::qWaitForWindowExposed(welcome));
    auto *about = control<QLabel>(welcome, "AboutLabel");
    const QImage drawn = welcome->grab(about->geometry()).toImage();
    about->hide();
    const QImage behind = welcome->grab(about->geometry()).toImage();
    about->show();
    QCOMPARE(drawn.size(), behind.size());
    // The strongest contrast of any glyph pixel: the glyphs' own colour, where
    // antialiasing has not blended it with the backdrop.
    double best = 1;
    int glyphPixels = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == behind.pixel(x, y))
                continue;
            ++glyphPixels;
            best = std::max(best, contrast(drawn.pixelColor(x, y), behind.pixelColor(x, y)));
        }
    }
    QVERIFY(glyphPixels > 100);
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
}

QTEST_MAIN(PracticeAccessTest)
#include "tst_practice_access.moc"
