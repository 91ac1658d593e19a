/*
 * Forwards each verdict and reading to the plugin's judge whenever mPlugin.use() yields one, else
 * to the text-only TextJudge.
 */
#include "LoadedJudge.h"

judge::Result LoadedJudge::judge(const judge::Asked &asked, const QString &typed) const
{
    if (const Judge *loadedJudge = mPlugin.use())
        return loadedJudge->judge(asked, typed);
    return mText.judge(asked, typed);
}

QString LoadedJudge::readAs(const judge::Asked &asked, const QString &typed) const
{
    if (const Judge *loadedJudge = mPlugin.use())
        return loadedJudge->readAs(asked, typed);
    return mText.readAs(asked, typed);
}
