#pragma once

// Driving the diagnostic program's windows as a student does, for the long
// sessions of the benchmarks.

#include "RecordingServices.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMetaObject>

namespace drive {

// The tutor's window shown with `code` typed, on `program` (the program, or
// the centre's view of it).
template<typename TutorWindow, typename Program>
TutorWindow *tutorWithCode(Program &program, const QString &code)
{
    auto *window = new TutorWindow(program);
    window->show();
    must(typeInto(window, "CodeField", code));
    return window;
}

// In the tutor's window with the code typed: its "OK", the class shown.
template<typename TutorWindow> void openClass(TutorWindow *window)
{
    must(click(window, "CodeButton"));
    must(window->isOpen());
    QCoreApplication::processEvents();
}

// From the home window: "Diagnose", a section of the popup (1 to 9), "Start
// Diagnosis": the test window it opens.
inline QWidget *startTest(QWidget *home, int section)
{
    must(click(home, "DiagnoseButton"));
    home->findChild<QComboBox *>(QStringLiteral("Section"))->setCurrentIndex(section);
    must(click(home, "StartDiagnosisButton"));
    settle();
    QWidget *test = visibleWindow("DWindow");
    must(test);
    return test;
}

// In the test window: "Start Section", three answers saved a second apart,
// then EXIT and SAVE answered Yes, and "Home" on the result.
inline void answerAndSave(QWidget *test, RecordingServices &services)
{
    must(click(test, "StartButton"));
    for (int answer = 0; answer < 3; ++answer) {
        must(typeInto(test, "StudentAnswerField", QString::number(answer)));
        must(click(test, "SaveAnswerButton"));
        QMetaObject::invokeMethod(test, "Timer1_Action");
        must(click(test, "NextButton"));
    }
    services.answers = { true };
    must(click(test, "ExitButton"));
    settle();
    QWidget *result = visibleWindow("ResultWindow");
    must(result);
    must(click(result, "HomeButton"));
    settle();
}

} // namespace drive
