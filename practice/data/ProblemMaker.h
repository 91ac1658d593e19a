#pragma once

#include "ProblemSource.h"

#include <QString>
#include <QtPlugin>

#include <memory>

// What makes problems from the problem types of a practice database. The
// practice program reaches it through a plugin loaded the first time a
// problem is shown, so that its start never loads GiNaC.
class ProblemMaker
{
public:
    virtual ~ProblemMaker() = default;

    // The problem types of the practice database `practiceFile`, read on a
    // connection of their own; none where the file cannot be read.
    virtual std::unique_ptr<practice::ProblemSource> open(const QString &practiceFile) const = 0;
};

#define ProblemMaker_iid "example.corvanta.ProblemMaker/1.0"
Q_DECLARE_INTERFACE(ProblemMaker, ProblemMaker_iid)
