#include "Judge.h"

namespace judge {

QString plain(const QString &text)
{
    QString result;
    for (const QChar c : text)
        if (!c.isSpace())
            result += c;
    while (result.endsWith(QLatin1Char('.')))
        result.chop(1);
    return result.toCaseFolded();
}

} // namespace judge

judge::Verdict TextJudge::verdict(
    const QString &, const QString &correct, const QString &typed) const
{
    if (typed.trimmed().isEmpty())
        return judge::Verdict::NotAnswered;
    return judge::plain(typed) == judge::plain(correct) ? judge::Verdict::Right
                                                        : judge::Verdict::NotJudged;
}
