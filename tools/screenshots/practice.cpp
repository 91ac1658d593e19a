// Pictures of the practice program's windows with the delivered data, into the
// folder named on the command line: the welcome window and the catalogue with
// a subject's problems listed and one of them shown; then the practice pane
// with an answer checked and its worked solution, and the Today list of a
// student whose Fractions test of 12 March left problems to practise.

#include "App.h"
#include "RecordingServices.h"
#include "Screenshots.h"
#include "TestSupport.h"
#include "welcome/LogWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

using screenshots::shoot;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::outputFolder();
    const TextSize textSize(screenshots::textFactor());
    ProgramFolder folder(
        { QStringLiteral("PracticeDB.sqlite"), QStringLiteral("CvonlineDB.sqlite") });
    RecordingServices services;
    App app(services, folder.path());
    app.dataFolder = folder.file(QStringLiteral("data/practice"));
    app.diagnosticDataFolder = folder.file(QStringLiteral("data/diagnostic"));
    app.settingsFile = folder.file(QStringLiteral("settings.ini"));
    app.setPluginFolder(programPlugins());
    // Signed in with the diagnostic program, whose Fractions test of 12 March
    // left every question unanswered; practised a few days before.
    folder.exec(QStringLiteral("DELETE FROM Diagnostics"));
    folder.exec(QStringLiteral("INSERT INTO Diagnostics (Level) VALUES ('ann@example.org')"));
    folder.exec(QStringLiteral("INSERT INTO Students (Fname, section, testdate) VALUES "
                               "('F', 'Fractions', '2026-03-12 10:00:00')"));
    for (const auto &[probe, verdict, day] : { std::tuple { "RP1301", judge::Verdict::Right, 10 },
             std::tuple { "AV1101", judge::Verdict::Right, 1 },
             std::tuple { "PC2201", judge::Verdict::Wrong, 13 } })
        app.attempts().record({ QStringLiteral("ann@example.org"), QString::fromLatin1(probe), 0,
            QStringLiteral("1"), verdict, 1, 40, QDateTime(QDate(2026, 3, day), QTime(17, 0)) });

    auto *welcome = new LogWindow(app);
    welcome->show();
    shoot("LogWindow", QStringLiteral("welcome"));
    must(click(welcome, "ContinueButton"));
    settle();

    QWidget *catalogue = visibleWindow("PracticeWindow");
    if (!catalogue)
        qFatal("no visible catalogue");
    auto *subject = control<QComboBox>(catalogue, "Section");
    must(choosePopupItem(catalogue, "Section", subject->findText(QStringLiteral("22. Percents"))));
    must(click(catalogue, "OpenDBButton"));
    auto *list = control<QAbstractItemView>(catalogue, "QuestionList");
    const QPoint problem = list->visualRect(list->model()->index(2, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, problem);
    shoot("PracticeWindow", QStringLiteral("catalogue"));

    // The pane: "42 is what percent of 56?" made from its problem type; a
    // wrong answer, then the right one, and its worked solution.
    auto *answer = control<QLineEdit>(catalogue, "AnswerField");
    QTest::keyClicks(answer, QStringLiteral("0.75"));
    QTest::keyClick(answer, Qt::Key_Return);
    answer->clear();
    QTest::keyClicks(answer, QStringLiteral("75%"));
    QTest::keyClick(answer, Qt::Key_Return);
    shoot("PracticeWindow", QStringLiteral("practice-pane"));

    // The Today list, its first row chosen.
    auto *today = control<QTreeWidget>(catalogue, "TodayList");
    if (today->topLevelItemCount() == 0)
        qFatal("nothing to practise today");
    QTest::mouseClick(today->viewport(), Qt::LeftButton, {},
        today->visualItemRect(today->topLevelItem(0)).center());
    shoot("PracticeWindow", QStringLiteral("practice-today"));

    closeAllWindows();
    return 0;
}
