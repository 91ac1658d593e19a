// Pictures of the diagnostic program's windows in their main states, with the
// delivered data, into the folder named on the command line. Drives the real
// windows as a student would; the desktop is the tests' recording one, so
// questions are answered Yes and the clock stands still.

#include "App.h"
#include "RecordingServices.h"
#include "Screenshots.h"
#include "login/LogWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

using screenshots::shoot;

namespace {
QWidget *current(const char *name)
{
    settle();
    QWidget *window = visibleWindow(name);
    if (!window)
        qFatal("no visible %s", name);
    return window;
}

void chooseSection(QWidget *home, const QString &name)
{
    must(choosePopupItem(home, "Section", control<QComboBox>(home, "Section")->findText(name)));
}

void doubleClickRow(QWidget *window, int row)
{
    auto *list = control<QAbstractItemView>(window, "StudentsList");
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A test of a section with the given answers, ended with "Exit" and stored;
// its result window is left open.
void takeTest(const QString &section, const QStringList &answers, bool shootIt = false)
{
    QWidget *home = current("InfoWindow");
    must(click(home, "DiagnoseButton"));
    chooseSection(home, section);
    must(click(home, "StartDiagnosisButton"));
    QWidget *test = current("DWindow");
    must(click(test, "StartButton"));
    for (const QString &answer : answers) {
        must(typeInto(test, "StudentAnswerField", answer));
        if (shootIt && &answer == &answers.last())
            shoot("DWindow", QStringLiteral("test"));
        // Saved, flagged, with the question's place and what is answered.
        if (shootIt && &answer == &answers.first()) {
            must(click(test, "SaveAnswerButton"));
            must(click(test, "FlagButton"));
            shoot("DWindow", QStringLiteral("test-progress"));
        }
        must(click(test, "SaveAnswerButton"));
        must(click(test, "NextButton"));
    }
    must(click(test, "ExitButton"));
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::outputFolder();
    const TextSize textSize(screenshots::textFactor());
    ProgramFolder folder;
    RecordingServices services;
    App app(services, folder.path());
    app.settingsFile = folder.file(QStringLiteral("settings.ini"));
    app.setPluginFolder(programPlugins());

    auto *login = new LogWindow(app);
    login->show();
    must(typeInto(login, "EmailField", QStringLiteral("ana@example.org")));
    shoot("LogWindow", QStringLiteral("sign-in"));
    must(click(login, "ContinueButton"));

    QWidget *home = current("InfoWindow");
    shoot("InfoWindow", QStringLiteral("home"));
    must(click(home, "DiagnoseButton"));
    chooseSection(home, QStringLiteral("Linear Equations"));
    shoot("InfoWindow", QStringLiteral("home-diagnose"));
    must(click(home, "ResetButton"));
    must(click(home, "PracticeButton"));
    chooseSection(home, QStringLiteral("Percents"));
    shoot("InfoWindow", QStringLiteral("home-practice"));
    must(click(home, "ResetButton"));

    takeTest(QStringLiteral("Percents"), { QStringLiteral("30"), QStringLiteral("25%") });
    must(click(current("ResultWindow"), "HomeButton"));
    takeTest(QStringLiteral("Fractions"),
        { QStringLiteral("5/6"), QStringLiteral("1 1/4"), QStringLiteral("3/8") }, true);
    // The result the moment the test is stored, then its review, every
    // question of the section a row.
    shoot("ResultWindow", QStringLiteral("result"));
    must(click(current("ResultWindow"), "ReviewButton"));
    shoot("SummaryWindow", QStringLiteral("review-every-question"));
    must(click(current("SummaryWindow"), "ExitButton"));

    must(click(current("InfoWindow"), "AnalyseButton"));
    QWidget *list = current("MainWindow");
    shoot("MainWindow", QStringLiteral("list"));
    doubleClickRow(list, 1);
    QWidget *review = current("SummaryWindow");
    shoot("SummaryWindow", QStringLiteral("report"));
    doubleClickRow(review, 0);
    must(click(review, "ExplanationButton"));
    shoot("SummaryWindow", QStringLiteral("review"));
    // As the student enlarges it: the list and the texts take the room.
    review->resize(review->size() * 1.35);
    shoot("SummaryWindow", QStringLiteral("review-enlarged"));

    closeAllWindows();

    // A small class on the same computer, each student with a few of the
    // delivered answers right, then the tutor's view of it.
    QStringList correct;
    for (const QStringList &row :
        folder.rows(QStringLiteral("SELECT Answer FROM Questions WHERE DName = 'F' AND QNumber "
                                   "GLOB 'Q[0-9]*' ORDER BY QNumber")))
        correct << row.first();
    const QList<std::pair<QString, int>> classmates { { QStringLiteral("ben@example.org"), 9 },
        { QStringLiteral("cleo@example.org"), 12 }, { QStringLiteral("dev@example.org"), 5 },
        { QStringLiteral("eva@example.org"), 7 }, { QStringLiteral("finn@example.org"), 3 } };
    for (const auto &[email, right] : classmates) {
        auto *signIn = new LogWindow(app);
        signIn->show();
        must(typeInto(signIn, "EmailField", email));
        must(click(signIn, "ContinueButton"));
        QStringList answers;
        for (qsizetype q = 0; q < correct.size() && q < right + 2; ++q)
            answers << (q < right && (q + right) % 4 != 0 ? correct.at(q) : QStringLiteral("7"));
        takeTest(QStringLiteral("Fractions"), answers);
        closeAllWindows();
    }
    auto *start = new LogWindow(app);
    start->show();
    must(click(start, "TutorButton"));
    QWidget *tutor = current("TutorWindow");
    must(typeInto(tutor, "CodeField", QStringLiteral("Staffroom 12")));
    must(click(tutor, "CodeButton"));
    must(choosePopupItem(tutor, "SectionChooser",
        control<QComboBox>(tutor, "SectionChooser")->findText(QStringLiteral("Fractions"))));
    shoot("TutorWindow", QStringLiteral("tutor"));

    closeAllWindows();
    return 0;
}
