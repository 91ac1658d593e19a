// The soak run: one long session of the diagnostic program, test after test,
// driven through the windows as a student would. Prints the memory in use as
// the session goes on and checks that every test was stored once.
//
// Usage: soak [tests]   (QT_QPA_PLATFORM=offscreen without a display)

#include "App.h"
#include "Drive.h"
#include "Measure.h"
#include "RecordingServices.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "login/LogWindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int tests = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    TestProgram<App> program;
    ProgramFolder &folder = program.folder;
    RecordingServices &services = program.services;
    App &app = program.app;

    auto *login = new LogWindow(app);
    login->show();
    must(typeInto(login, "EmailField", "soak@example.org"));
    must(click(login, "ContinueButton"));
    settle();

    QElapsedTimer timer;
    timer.start();
    for (int round = 1; round <= tests; ++round) {
        QWidget *home = visibleWindow("InfoWindow");
        if (!home) {
            std::printf("round %d: no home window\n", round);
            return 1;
        }
        drive::answerAndSave(drive::startTest(home, 1 + round % 9), services);
        if (round == 10 || round % 50 == 0) {
            std::printf("after %4d tests: %6ld kB resident, %6.1f ms a test\n", round,
                measure::residentKilobytes(), double(timer.elapsed()) / round);
        }
    }
    const QString stored = folder.value("SELECT count(*) FROM Students");
    std::printf("stored tests: %s of %d\n", qPrintable(stored), tests);
    closeAllWindows();
    return stored.toInt() == tests ? 0 : 1;
}
