#pragma once

#include "Judge.h"
#include "ProgramPlugin.h"

// The answer judge from its plugin (answer_judge in the plugins folder),
// loaded the first time an answer is judged; without the plugin, answers are
// compared as text (TextJudge). Both programs judge through it, so they load
// the one plugin, never a copy of the judge.
class LoadedJudge final : public Judge
{
public:
    judge::Result judge(const judge::Asked &asked, const QString &typed) const override;
    QString readAs(const judge::Asked &asked, const QString &typed) const override;

    // Its plugin, loaded by the first verdict.
    ProgramPlugin<Judge> &plugin() const { return mPlugin; }

private:
    mutable ProgramPlugin<Judge> mPlugin { QStringLiteral("answer_judge") };
    TextJudge mText;
};
