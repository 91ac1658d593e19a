/*
 * Reached only through the ProgressPlot interface, once Qt has loaded it as a plugin under
 * ProgressPlot_iid.
 */
#pragma once

#include "ProgressPlot.h"

#include <QObject>

// The progress window's chart with Qt Charts.
class ProgressPlotPlugin final : public QObject, public ProgressPlot
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ProgressPlot_iid)
    Q_INTERFACES(ProgressPlot)

public:
    QWidget *newChart(QWidget *parent) override;
    void draw(QWidget *chart, const QList<progress::Series> &series) override;
};
