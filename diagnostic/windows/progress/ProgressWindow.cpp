#include "ProgressWindow.h"

#include "App.h"
#include "Controls.h"
#include "Progress.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

#include <algorithm>

ProgressWindow::ProgressWindow(App &app)
    : mApp(app)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("Progress"));
    setTitleBarBoxes(true, true, true);
    setFixedWindowSize(760, 480);

    ProgressChart = new QChartView(this);
    ProgressChart->setObjectName(QStringLiteral("ProgressChart"));
    ProgressChart->setAccessibleName(controls::spokenName(ProgressChart->objectName()));
    // Only read: Tab passes it by.
    ProgressChart->setFocusPolicy(Qt::NoFocus);
    ProgressChart->setGeometry(0, 0, 760, 440);
    ProgressChart->setRenderHint(QPainter::Antialiasing);
    NoTestsLabel = controls::label(this, "NoTestsLabel",
        QStringLiteral("No judged test yet: once you have taken a test, its score shows here."),
        { 0, 0, 760, 440 });
    NoTestsLabel->setAlignment(Qt::AlignCenter);
    CloseButton
        = controls::button(this, "CloseButton", QStringLiteral("Close"), { 670, 446, 80, 28 });
    setReturnButton(CloseButton);

    connect(CloseButton, &QPushButton::clicked, this, &ProgressWindow::CloseButton_Action);

    controlsReady();
    Event_Open();
}

void ProgressWindow::Event_Open()
{
    const QList<progress::Series> all = progress::series(mApp.store().progressTests().value);
    NoTestsLabel->setVisible(all.isEmpty());
    ProgressChart->setVisible(!all.isEmpty());
    if (all.isEmpty())
        return;

    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Per cent right, per section"));
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto *dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("yyyy-MM-dd"));
    dates->setTitleText(QStringLiteral("Date of the test"));
    auto *percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setTickCount(6);
    percent->setLabelFormat(QStringLiteral("%.0f %%"));
    percent->setTitleText(QStringLiteral("Right"));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);

    QDateTime first = all.first().points.first().at;
    QDateTime last = first;
    for (const progress::Series &section : all) {
        auto *line = new QLineSeries;
        line->setName(section.section);
        line->setPointsVisible(true);
        for (const progress::Point &point : section.points) {
            line->append(double(point.at.toMSecsSinceEpoch()), point.percent);
            first = std::min(first, point.at);
            last = std::max(last, point.at);
        }
        chart->addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(percent);
    }
    // A day either side, so that points on the first and last date are not
    // drawn on the frame, and a single date still spans an axis.
    dates->setRange(first.addDays(-1), last.addDays(1));
    dates->setTickCount(std::clamp(int(first.daysTo(last)) + 3, 3, 7));

    ProgressChart->setChart(chart);
}

void ProgressWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseButton->click();
        return;
    }
    Window::keyPressEvent(event);
}

void ProgressWindow::CloseButton_Action()
{
    closeWindow();
}
