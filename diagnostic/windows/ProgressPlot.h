#pragma once

#include "Progress.h"

#include <QList>
#include <QtPlugin>

class QWidget;

// The progress window's chart, drawn with Qt Charts in a plugin the program
// loads when that window first opens: nothing else of the program needs Qt
// Charts, nor the OpenGL libraries it brings.
class ProgressPlot
{
public:
    virtual ~ProgressPlot() = default;

    // An empty chart view, a child of `parent`.
    virtual QWidget *newChart(QWidget *parent) = 0;
    // Draws one line per section on a view from newChart(): per cent right
    // over the dates of the tests.
    virtual void draw(QWidget *chart, const QList<progress::Series> &series) = 0;
};

#define ProgressPlot_iid "example.corvanta.ProgressPlot/1.0"
Q_DECLARE_INTERFACE(ProgressPlot, ProgressPlot_iid)
