// How fast the diagnostic program's windows come up, on a copy of the
// delivered database: the sign-in window, signing in to the home window,
// starting a test, and the list of stored tests with thousands of rows.
//
// Usage: bench_windows [runs]   (QT_QPA_PLATFORM=offscreen without a display)

#include "App.h"
#include "Database.h"
#include "Measure.h"
#include "RecordingServices.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "home/InfoWindow.h"
#include "list/MainWindow.h"
#include "login/LogWindow.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Median milliseconds of `runs` runs; `prepare` runs untimed before each.
double median(int runs, const std::function<void()> &prepare, const std::function<void()> &run)
{
    return measure::milliseconds(
        runs,
        [&] {
            run();
            QCoreApplication::processEvents();
        },
        prepare, closeAllWindows);
}

void storeTests(const ProgramFolder &folder, int count)
{
    auto db = folder.open();
    Database::Transaction transaction(*db);
    for (int i = 0; i < count; ++i) {
        db->insertRecord("Students",
            { { "Fname", "F" }, { "Lname", "exited early" }, { "TimeAllowed", "not relevant" },
                { "PRQuestion", "Q01Q02Q03" }, { "PRChoice", "1T2T3T" },
                { "PRTime", "24:10T23:00T22:01T" }, { "PRAnswer", "1T2T3T" },
                { "section", "Fractions" }, { "diagnostic", "" }, { "flagged", "Q02" },
                { "testdate", "2026-03-14 09:26:53" } });
    }
    transaction.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    TestProgram<App> program;
    ProgramFolder &folder = program.folder;
    App &app = program.app;

    const auto nothing = [] {};
    std::printf("median of %d runs, milliseconds\n", runs);

    std::printf("sign-in window shown:              %8.2f\n",
        median(runs, nothing, [&] { (new LogWindow(app))->show(); }));

    LogWindow *login = nullptr;
    std::printf("signing in, home window shown:     %8.2f\n",
        median(
            runs,
            [&] {
                login = new LogWindow(app);
                login->show();
                must(typeInto(login, "EmailField", "ana@example.org"));
            },
            [&] { QMetaObject::invokeMethod(login, "ContinueButton_Action"); }));

    InfoWindow *home = nullptr;
    std::printf("starting a test, test window shown: %7.2f\n",
        median(
            runs,
            [&] {
                home = new InfoWindow(app);
                home->show();
                QMetaObject::invokeMethod(home, "DiagnoseButton_Action");
                home->findChild<QComboBox *>("Section")->setCurrentIndex(1);
            },
            [&] { QMetaObject::invokeMethod(home, "StartDiagnosisButton_Action"); }));

    for (const int stored : { 100, 5000 }) {
        storeTests(folder, stored - int(folder.value("SELECT count(*) FROM Students").toInt()));
        std::printf("list of %5d stored tests shown:   %8.2f\n", stored,
            median(
                runs, [&] { app.connection().open(); }, [&] { (new MainWindow(app))->show(); }));
    }
    return 0;
}
