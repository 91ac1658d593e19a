// Renders the home, test and review windows to PNG files, at the desktop's
// text size times a factor, for the notes in docs/ (docs/large-text/).
//
// Usage: screenshots FOLDER [text factor, default 1.5]
//        (QT_QPA_PLATFORM=offscreen without a display)

#include "../tests/diagnostic/review/ReviewTesting.h"
#include "../tests/diagnostic/test/TestWindowFixture.h"
#include "home/InfoWindow.h"
#include "review/SummaryWindow.h"

#include <QApplication>
#include <QDir>

namespace {

// Grabs the window's own widget tree into FOLDER/name.png and prints the file with the window's
// size; a file that cannot be written ends the whole run through qFatal.
void save(QWidget *window, const QString &folder, const QString &name)
{
    settle();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(file))
        qFatal("cannot write %s", qPrintable(file));
    std::printf("%s %dx%d\n", qPrintable(file), window->width(), window->height());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2)
        qFatal("usage: screenshots FOLDER [text factor]");
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const double factor = argc > 2 ? std::atof(argv[2]) : 1.5;
    // mkpath also creates missing parent folders; its result is not checked, so an unusable folder
    // surfaces later as the qFatal in save.
    QDir().mkpath(folder);
    QFont text = QApplication::font();
    text.setPointSizeF(text.pointSizeF() * factor);
    // Set before any window is created, so every window below is built with the enlarged font;
    // with the default factor a 10-point desktop font becomes 15 points.
    QApplication::setFont(text);

    {
        // Each block builds its own program folder, services and app, so the three screenshots
        // share no state; closeAllWindows ends the block before the next window is built.
        ProgramFolder programFolder;
        RecordingServices services;
        App app(services, programFolder.path());
        app.connection().open();
        auto *home = new InfoWindow(app);
        home->show();
        must(click(home, "DiagnoseButton"));
        must(choosePopupItem(home, "Section", 1));
        save(home, folder, QStringLiteral("home"));
        closeAllWindows();
    }
    {
        // The test window comes from the test fixture's run rather than from an app built here.
        TestRun run;
        DWindow *test = run.open();
        must(click(test, "StartButton"));
        must(typeInto(test, "StudentAnswerField", QStringLiteral("3/4")));
        must(click(test, "NextButton"));
        save(test, folder, QStringLiteral("test"));
    }
    {
        ProgramFolder programFolder;
        RecordingServices services;
        App app(services, programFolder.path());
        app.connection().open();
        auto *review = new SummaryWindow(app);
        review->SetValues(1, QStringLiteral("F"), QStringLiteral("exited early"),
            QStringLiteral("Fractions"), QStringLiteral("Q01Q02Q03"), QStringLiteral("1/2T5T7/8T"),
            QStringLiteral("1/2T4T3/4T"), QStringLiteral("29:41T28:07T27:50T"),
            QStringLiteral("Q02"), QString());
        review->show();
        doubleClickRow(review, 1);
        save(review, folder, QStringLiteral("review"));
        must(click(review, "ExplanationButton"));
        save(review, folder, QStringLiteral("review-explanation"));
        // As a student enlarges (or maximises) it.
        review->resize(review->size() * 1.35);
        save(review, folder, QStringLiteral("review-enlarged"));
        closeAllWindows();
    }
    return 0;
}
