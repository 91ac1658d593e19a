#pragma once

#include "AnswerJudge.h"

#include <QObject>

// The answer judge, with GiNaC, as the diagnostic program loads it the first
// time it judges an answer: the sign-in and the test windows never load GiNaC
// nor run its start-up work.
class AnswerJudgePlugin final : public QObject, public AnswerJudge
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Judge_iid)
    Q_INTERFACES(Judge)
};
