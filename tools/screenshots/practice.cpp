// Pictures of the practice program's windows with the delivered data, into the
// folder named on the command line: the welcome window and the catalogue with
// a subject's problems listed and one of them shown.

#include "App.h"
#include "RecordingServices.h"
#include "Screenshots.h"
#include "welcome/LogWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

using screenshots::shoot;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    screenshots::outputFolder();
    const TextSize textSize(screenshots::textFactor());
    ProgramFolder folder({ QStringLiteral("PracticeDB.sqlite") });
    RecordingServices services;
    App app(services, folder.path());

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

    closeAllWindows();
    return 0;
}
