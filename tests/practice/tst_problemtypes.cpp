#include "AnswerJudge.h"
#include "Database.h"
#include "ProblemTypes.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Every problem type of the delivered practice database, over many seeds:
// each problem made is one the student can answer, judged right with its own
// answer in its stated form and wrong, as that mistake, with each of its
// common mistakes; with a worked solution that ends on that answer; and none
// reads like a template gone wrong.
class TestProblemTypes : public QObject
{
    Q_OBJECT

private:
    static constexpr quint32 seeds = 1000;
    static constexpr int distinctAtLeast = 100;

    QString mFile = QStringLiteral(DELIVERED_DIR "/PracticeDB.sqlite");
    std::unique_ptr<Database> mDb;
    std::unique_ptr<ProblemTypes> mTypes;

    // What a template gone wrong leaves in a text: a sign before a negative
    // number, a term of 0, a coefficient or a denominator or a power of 1, a
    // hole not filled (unless the type's own problem writes braces, for sets).
    static QString artefact(const QString &text, bool writesBraces)
    {
        static const QList<QRegularExpression> wrong = {
            QRegularExpression(QStringLiteral("[-+] [-+]")),
            QRegularExpression(QStringLiteral("[-+]-")),
            QRegularExpression(QStringLiteral("[-+] 0(?![.\\d])")),
            QRegularExpression(QStringLiteral("(?<![\\w.])[01][a-z]\\b")),
            QRegularExpression(QStringLiteral("(?<![\\w.])-[01][a-z]\\b")),
            QRegularExpression(QStringLiteral("/1(?![.\\d])")),
            QRegularExpression(QStringLiteral("\\^1(?![.\\d])")),
        };
        static const QRegularExpression hole(QStringLiteral("[{}]"));
        if (const auto m = hole.match(text); !writesBraces && m.hasMatch())
            return m.captured();
        for (const auto &re : wrong)
            if (const auto m = re.match(text); m.hasMatch())
                return m.captured();
        return {};
    }

private slots:
    void initTestCase()
    {
        mDb = std::make_unique<Database>(mFile, Database::Access::ReadOnly);
        QVERIFY2(mDb->connect(), qPrintable(mDb->problem()));
        mTypes = std::make_unique<ProblemTypes>(*mDb);
    }

    void everyTypeIsRead()
    {
        QVERIFY2(mTypes->refusals().isEmpty(), qPrintable(mTypes->refusals().join(u'\n')));
        QVERIFY(!mTypes->probeIds().isEmpty());
        // Every problem of the catalogue is a type, and every type a problem of it.
        QStringList listed;
        auto rows = mDb->select(QStringLiteral("SELECT ProbeID FROM Probes ORDER BY ProbeID"));
        while (rows.next())
            listed << rows.text(QStringLiteral("ProbeID"));
        QCOMPARE(mTypes->probeIds(), listed);
    }

    // Seed 0 is the catalogue's own problem, word for word.
    void seedZeroIsTheCatalogueProblem_data()
    {
        QTest::addColumn<QString>("probeId");
        QTest::addColumn<QString>("question");
        auto rows = mDb->select(QStringLiteral(
            "SELECT p.ProbeID, p.Question FROM Probes p JOIN ProblemTypes t USING (ProbeID)"));
        while (rows.next())
            QTest::newRow(qPrintable(rows.text(QStringLiteral("ProbeID"))))
                << rows.text(QStringLiteral("ProbeID")) << rows.text(QStringLiteral("Question"));
    }
    void seedZeroIsTheCatalogueProblem()
    {
        QFETCH(QString, probeId);
        QFETCH(QString, question);
        const auto problem = mTypes->make(probeId, 0);
        QVERIFY(problem);
        QCOMPARE(problem->text, question);
        QCOMPARE(problem->seed, 0u);
    }

    void everySeedMakesAGoodProblem_data()
    {
        QTest::addColumn<QString>("probeId");
        for (const QString &id : mTypes->probeIds())
            QTest::newRow(qPrintable(id)) << id;
    }
    void everySeedMakesAGoodProblem()
    {
        QFETCH(QString, probeId);
        const auto *type = mTypes->type(probeId);
        QVERIFY(type);
        QSet<QString> texts;
        const auto own = type->make(0);
        const bool writesBraces = own && own->problem.text.contains(u'{');
        for (quint32 seed = 0; seed < seeds; ++seed) {
            const auto made = type->make(seed);
            const QString at = QStringLiteral("%1 seed %2").arg(probeId).arg(seed);
            QVERIFY2(made, qPrintable(at + QStringLiteral(": no problem made")));
            const practice::GeneratedProblem &p = made->problem;
            QVERIFY2(made->inRange, qPrintable(at + QStringLiteral(": a value outside its range")));
            QCOMPARE(p.probeId, probeId);
            QCOMPARE(p.asked.text, p.text);

            const judge::Result verdict = judge::judge(p.asked, p.asked.correct);
            QVERIFY2(verdict.verdict == judge::Verdict::Right,
                qPrintable(QStringLiteral("%1: \"%2\" for \"%3\" is %4")
                               .arg(at, p.asked.correct, p.text, verdict.note)));

            // Each common mistake is wrong, and recognised as that mistake.
            QStringList sentences;
            for (const QString &line : p.asked.mistakes.split(u'\n', Qt::SkipEmptyParts)) {
                const QString typed = line.section(u'\t', 0, 0), sentence = line.section(u'\t', 1);
                const judge::Result onMistake = judge::judge(p.asked, typed);
                QVERIFY2(
                    onMistake.verdict == judge::Verdict::Wrong && onMistake.mistake == sentence,
                    qPrintable(QStringLiteral("%1: the mistake \"%2\" for \"%3\" is %4 (%5)")
                                   .arg(at, typed, p.text, onMistake.note, onMistake.mistake)));
                sentences << sentence;
            }

            QVERIFY2(!p.steps.isEmpty(), qPrintable(at));
            QCOMPARE(p.steps.last(), QStringLiteral("Answer: ") + p.asked.correct);
            for (qsizetype k = 0; k + 1 < p.steps.size(); ++k)
                QVERIFY2(p.steps[k].startsWith(QStringLiteral("%1. ").arg(k + 1)),
                    qPrintable(at + QStringLiteral(": step \"%1\"").arg(p.steps[k])));

            for (const QString &shown :
                QStringList { p.text, p.asked.correct } + p.steps + sentences) {
                const QString bad = artefact(shown, writesBraces);
                QVERIFY2(bad.isEmpty(),
                    qPrintable(QStringLiteral("%1: \"%2\" in \"%3\"").arg(at, bad, shown)));
            }
            texts.insert(p.text);

            // The same seed makes the same problem.
            if (seed % 100 == 7) {
                const auto again = type->make(seed);
                QVERIFY(again);
                QCOMPARE(again->problem.text, p.text);
                QCOMPARE(again->problem.steps, p.steps);
            }
        }
        QVERIFY2(texts.size() >= distinctAtLeast,
            qPrintable(QStringLiteral("%1: %2 distinct problems in %3 seeds")
                           .arg(probeId)
                           .arg(texts.size())
                           .arg(seeds)));
    }

    // A type the database does not hold makes nothing.
    void unknownTypeMakesNothing() { QVERIFY(!mTypes->make(QStringLiteral("XX9999"), 0)); }
};

QTEST_GUILESS_MAIN(TestProblemTypes)
#include "tst_problemtypes.moc"
