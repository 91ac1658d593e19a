#include "Judge.h"

namespace judge {

QString plain(const QString &text)
{
    QString result;
    for (const QChar c : text)
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            result += c;
    while (result.endsWith(QLatin1Char('.')))
        result.chop(1);
    return result.toCaseFolded();
}

bool answered(const QString &typed)
{
    // Other_Format holds the zero-width space, the joiners, the word joiner,
    // the byte order mark, the soft hyphen and the direction marks.
    return std::any_of(typed.cbegin(), typed.cend(),
        [](QChar c) { return !c.isSpace() && c.category() != QChar::Other_Format; });
}

} // namespace judge

judge::Result TextJudge::judge(const judge::Asked &asked, const QString &typed) const
{
    if (!judge::answered(typed))
        return { judge::Verdict::NotAnswered, judge::notes::notAnswered, {}, {}, true };
    if (judge::plain(typed) == judge::plain(asked.correct))
        return { judge::Verdict::Right, judge::notes::right, {}, typed.trimmed(), true };
    return { judge::Verdict::NotJudged, judge::notes::textOnly, {}, typed.trimmed(), true };
}

QString TextJudge::readAs(const judge::Asked &, const QString &typed) const
{
    return typed.trimmed();
}
