#pragma once

#include "ProblemMaker.h"

#include <QObject>

// The problem types with GiNaC, as the practice program loads them the first
// time it shows a problem.
class ProblemTypesPlugin final : public QObject, public ProblemMaker
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ProblemMaker_iid)
    Q_INTERFACES(ProblemMaker)

public:
    std::unique_ptr<practice::ProblemSource> open(const QString &practiceFile) const override;
};
