#pragma once

// The diagnostic program on a folder of its own with one stored test, whose
// windows open by their names: the sign-in, home, list, progress and review
// windows as the flow builds them, the test window as the home window leaves it.

#include "TestProgram.h"
#include "exam/TestWindowFixture.h"
#include "review/ReviewTesting.h"

#include "App.h"
#include "home/InfoWindow.h"
#include "list/MainWindow.h"
#include "login/LogWindow.h"
#include "progress/ProgressWindow.h"
#include "review/SummaryWindow.h"

#include <memory>

struct EveryWindow : TestProgram<App>
{
    StoredTest stored;
    // The test window's own program, with a section of three questions.
    std::unique_ptr<TestRun> test;

    EveryWindow()
    {
        stored.questions = QStringLiteral("Q01Q02");
        stored.choices = QStringLiteral("1/2T5T");
        stored.answers = QStringLiteral("1/2T4T");
        stored.times = QStringLiteral("20:00T10:00T");
        storeTest(folder, stored);
    }
    ~EveryWindow() { closeAllWindows(); }

    // "LogWindow", "InfoWindow", "DWindow", "MainWindow", "ProgressWindow" or
    // "SummaryWindow".
    Window *open(const QString &name)
    {
        if (name == QLatin1String("DWindow")) {
            test = std::make_unique<TestRun>(QStringLiteral("F"), 3);
            return test->open();
        }
        app.connection().open();
        if (name == QLatin1String("LogWindow"))
            return new LogWindow(app);
        if (name == QLatin1String("InfoWindow"))
            return new InfoWindow(app);
        if (name == QLatin1String("MainWindow"))
            return new MainWindow(app);
        if (name == QLatin1String("ProgressWindow"))
            return new ProgressWindow(app);
        auto *review = new SummaryWindow(app);
        review->SetValues(1, stored.code, stored.ending, stored.section, stored.questions,
            stored.choices, stored.answers, stored.times, stored.flags, QString());
        return review;
    }
};
