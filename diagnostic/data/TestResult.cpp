/*
 * Builds what the student reads after a test is stored. Each question's mark from marks() is
 * paired with the last answer saved for it, and the score, flag count, time used and practice
 * groups are added. Answers are matched to questions by number, ignoring case.
 */
#include "TestResult.h"

#include "RecordLists.h"
#include "Report.h"

#include <QHash>

namespace results {

TestResult testResult(const Judge &judge, const TestRecord &record, const SectionQuestions &section,
    std::optional<qint64> start)
{
    // The last answer saved per question, as typed.
    const QStringList saved = recordlists::questionNumbers(record.questions);
    const QStringList choices = recordlists::parts(record.choices);
    // A later save of the same number replaces an earlier one, so each key ends up with the last
    // answer saved.
    QHash<QString, QString> lastAnswer;
    for (qsizetype i = 0; i < saved.size(); ++i)
        lastAnswer.insert(saved.at(i).toUpper(), recordlists::part(choices, i));

    TestResult result;
    const QList<QuestionMark> all = marks(judge, record, section);
    for (const QuestionMark &mark : all)
        result.lines.append(
            { mark.number, lastAnswer.value(mark.number.toUpper()), mark.verdict, mark.note });
    result.score = score(all);
    result.flagged = flaggedQuestions(record);
    result.secondsUsed = report::secondsUsed(record, report::rows(record, start), start);
    result.start = start;
    result.practice = suggestions(all, record.section.isEmpty() ? record.code : record.section);
    return result;
}

} // namespace results
