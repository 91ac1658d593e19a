/*
 * Checks that the home window's concept area can hold each delivered text without scrolling. The
 * test opens an InfoWindow on a TestProgram. It measures the welcome text first. It then presses
 * Diagnose and picks every section from the popup, measuring the concept text each one loads. It
 * ends by requiring that no message was shown.
 */
#include "App.h"
#include "RecordingServices.h"
#include "Sections.h"
#include "TestProgram.h"
#include "TestSupport.h"
#include "home/InfoWindow.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTextEdit>

// The home window's text area shows text only and cannot be scrolled, so the
// delivered welcome and concept texts must fit it whole.
class HomeTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void deliveredTextsFitTheTextArea()
    {
        TestProgram<App> program;
        App &app = program.app;
        auto *home = new InfoWindow(app);
        home->show();
        auto *area = control<QTextEdit>(home, "ConceptArea");
        auto *popup = control<QComboBox>(home, "Section");
        QVERIFY(area && popup);

        auto checkFits = [area](const QString &what) {
            QVERIFY2(!area->toPlainText().isEmpty(), qPrintable(what));
            // The document's laid-out height must not exceed the viewport's. On failure the
            // message names the text and gives its measured height.
            QVERIFY2(area->document()->size().height() <= area->viewport()->height(),
                qPrintable(
                    what + " does not fit: " + QString::number(area->document()->size().height())));
        };
        checkFits("the welcome text");
        QVERIFY(click(home, "DiagnoseButton"));
        // Diagnose must be pressed first: it is what makes the section popup usable.
        for (const Section &section : sections::all()) {
            popup->setCurrentText(section.displayName);
            checkFits(section.displayName);
        }
        QVERIFY(program.services.messages.isEmpty());
        closeAllWindows();
    }
};

QTEST_MAIN(HomeTextsTest)
#include "tst_hometexts.moc"
