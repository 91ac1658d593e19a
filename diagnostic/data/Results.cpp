/*
 * Marks a stored test against the bank and summarizes the outcome. SectionQuestions indexes a
 * section's questions by upper-cased number; marks hands each bank question, plus each saved
 * number the bank lacks, to a Judge using the record's answers and choices. score, symbol and
 * suggestions turn those marks into a fraction, a sign and subject groups, while flaggedQuestions
 * counts distinct flags.
 */
#include "Results.h"

#include "RecordLists.h"
#include "Subjects.h"

#include <QSet>

SectionQuestions::SectionQuestions(QList<QuestionRow> questions)
    : mQuestions(std::move(questions))
{
    // Numbers are indexed upper-cased, so lookups ignore letter case; with duplicate numbers the
    // later row replaces the earlier one in the index.
    for (qsizetype i = 0; i < mQuestions.size(); ++i)
        mByNumber.insert(mQuestions.at(i).number.toUpper(), i);
}

const QuestionRow *SectionQuestions::find(const QString &number) const
{
    const auto found = mByNumber.constFind(number.toUpper());
    // The pointer points into mQuestions and stays valid only while this object lives unchanged.
    return found == mByNumber.cend() ? nullptr : &mQuestions.at(*found);
}

namespace results {

QString Score::text() const
{
    const QString fraction = QStringLiteral("%1/%2").arg(right).arg(questions);
    // Example: 7 right of 10 gives "7/10", or "7/10 ?" when any mark was made without the judge.
    return provisional ? fraction + QStringLiteral(" ?") : fraction;
}

std::optional<double> Score::percent() const
{
    // No questions gives none rather than a division by zero; 7 of 10 gives 70.0.
    if (questions <= 0)
        return std::nullopt;
    return 100.0 * double(right) / double(questions);
}

judge::Asked asked(const QuestionRow *question, const QString &correct)
{
    // Without a bank row only the correct answer is known; text, form and mistakes are empty.
    if (!question)
        return { {}, correct, {}, {} };
    return { question->text, correct, question->form, question->mistakes };
}

judge::Result judged(const Judge &judge, const SectionQuestions &section, const QString &number,
    const QString &correct, const QString &typed)
{
    return judge.judge(asked(section.find(number), correct), typed);
}

QList<QuestionMark> marks(
    const Judge &judge, const TestRecord &record, const SectionQuestions &section)
{
    const QStringList saved = recordlists::questionNumbers(record.questions);
    const QStringList choices = recordlists::parts(record.choices);
    const QStringList answers = recordlists::parts(record.answers);

    // The position of each question's last save; questions the bank lacks in
    // the order the test first saved them.
    QHash<QString, qsizetype> lastSave;
    QStringList notInBank;
    for (qsizetype i = 0; i < saved.size(); ++i) {
        // Example: saves Q03, Q05, q03 map Q03 to position 2 and Q05 to 1; the number is
        // upper-cased so both spellings of Q03 count as one question.
        const QString number = saved.at(i).toUpper();
        // The contains check comes before the insert, so a number the bank lacks is listed once,
        // at its first save.
        if (!lastSave.contains(number) && !section.find(number))
            notInBank << saved.at(i);
        lastSave.insert(number, i);
    }

    const auto mark = [&](const QString &number, const QuestionRow *question) {
        // A question with no save keeps the NotAnswered verdict and note.
        QuestionMark m { number, judge::Verdict::NotAnswered,
            question ? question->webProbeId : QString(), judge::notes::notAnswered };
        const auto save = lastSave.constFind(number.toUpper());
        if (save == lastSave.cend())
            return m;
        QString correct = recordlists::part(answers, *save);
        // The correct answer stored with the save is preferred; the bank's answer is used only
        // when that entry is empty.
        if (correct.isEmpty() && question)
            correct = question->answer;
        const judge::Result result
            = judge.judge(asked(question, correct), recordlists::part(choices, *save));
        m.verdict = result.verdict;
        m.note = result.note;
        m.withoutJudge = result.withoutJudge;
        return m;
    };

    QList<QuestionMark> result;
    // Bank questions come first in the section's order, then the saved numbers the bank lacks.
    result.reserve(section.all().size() + notInBank.size());
    for (const QuestionRow &question : section.all())
        result << mark(question.number, &question);
    for (const QString &number : notInBank)
        result << mark(number, nullptr);
    return result;
}

Score score(const QList<QuestionMark> &marks)
{
    Score s;
    // Every mark counts toward the total, including numbers the bank lacks and unanswered ones.
    s.questions = marks.size();
    for (const QuestionMark &m : marks) {
        s.right += m.verdict == judge::Verdict::Right ? 1 : 0;
        s.provisional = s.provisional || m.withoutJudge;
    }
    return s;
}

QString symbol(judge::Verdict verdict)
{
    switch (verdict) {
    case judge::Verdict::Right:
        return QStringLiteral("✓");
    case judge::Verdict::Wrong:
        return QStringLiteral("✗");
    case judge::Verdict::NotAnswered:
        return QStringLiteral("–");
    case judge::Verdict::NotJudged:
        return QStringLiteral("?");
    }
    // Reached only for a verdict outside the four named cases; it gives empty text.
    return {};
}

qsizetype flaggedQuestions(const TestRecord &record)
{
    QSet<QString> flagged;
    for (const QString &number : recordlists::questionNumbers(record.flags))
        flagged.insert(number.toUpper());
    // Example: the flag list "Q07q07Q09" counts 2.
    return flagged.size();
}

QList<SuggestionGroup> suggestions(const QList<QuestionMark> &marks, const QString &otherSubject)
{
    QList<SuggestionGroup> groups;
    for (const QuestionMark &m : marks) {
        // Right answers and marks without a probe id give no suggestion.
        if (m.verdict == judge::Verdict::Right || m.webProbeId.isEmpty())
            continue;
        QString subject = subjects::subjectOfProbe(m.webProbeId);
        // A probe whose subject subjects::subjectOfProbe does not give goes under otherSubject.
        if (subject.isEmpty())
            subject = otherSubject;
        auto group = std::find_if(groups.begin(), groups.end(),
            [&subject](const SuggestionGroup &g) { return g.subject == subject; });
        // Groups keep the order in which their subjects first appear among the marks.
        if (group == groups.end())
            group = groups.insert(groups.end(), SuggestionGroup { subject, {} });
        group->problems << Suggestion { m.number, m.webProbeId };
    }
    return groups;
}

} // namespace results
