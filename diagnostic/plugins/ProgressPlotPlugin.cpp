#include "ProgressPlotPlugin.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

QWidget *ProgressPlotPlugin::newChart(QWidget *parent)
{
    auto *view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void ProgressPlotPlugin::draw(QWidget *chartView, const QList<progress::Series> &all)
{
    auto *view = qobject_cast<QChartView *>(chartView);
    if (!view || all.isEmpty())
        return;

    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Per cent right, per section"));
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto *dates = new QDateTimeAxis;
    // Each test is a point at the moment it was taken, so two tests of one
    // day are two points.
    dates->setFormat(QStringLiteral("yyyy-MM-dd"));
    dates->setTitleText(QStringLiteral("Date of the test"));
    auto *percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setTickCount(6);
    percent->setLabelFormat(QStringLiteral("%.0f %%"));
    percent->setTitleText(QStringLiteral("Per cent right"));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);

    QDateTime first = all.first().points.first().at;
    QDateTime last = first;
    for (const progress::Series &section : all) {
        auto *line = new QLineSeries;
        line->setName(section.section);
        line->setPointsVisible(true);
        // Each section keeps its colour from one opening to the next.
        line->setColor(QColor::fromRgb(QRgb(section.colour)));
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

    view->setChart(chart);
}
