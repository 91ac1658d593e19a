// corvanta-problem: problems made from the practice database's problem types,
// for content authors writing a type.
//
//   corvanta-problem [--db FILE] PROBEID [SEED ...]
//
// Prints, for each seed (by default 0 to 4), the problem text, the answer with
// its form and the answer judge's verdict on it, the common mistakes and how
// the judge takes each, and the worked solution. The
// database (by default the one the build generates) is opened read-only; a
// type that cannot be read is reported with its file and line.

#include "AnswerJudge.h"
#include "Database.h"
#include "ProblemTypes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Problems made from the practice database's problem types."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"),
        QStringLiteral("The practice database (default: the one the build generates)."),
        QStringLiteral("FILE"), QStringLiteral(DELIVERED_DIR "/PracticeDB.sqlite"));
    parser.addOption(dbOption);
    parser.addPositionalArgument(QStringLiteral("PROBEID"), QStringLiteral("The problem type."));
    parser.addPositionalArgument(
        QStringLiteral("SEED"), QStringLiteral("Seeds (default: 0 to 4)."));
    parser.process(app);

    QTextStream out(stdout), err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        err << parser.helpText();
        return 2;
    }
    Database db(parser.value(dbOption), Database::Access::ReadOnly);
    if (!db.connect()) {
        err << db.problem() << "\n";
        return 1;
    }
    const ProblemTypes types(db);
    for (const QString &refusal : types.refusals())
        err << refusal << "\n";
    QList<quint32> seeds;
    for (const QString &seed : args.mid(1)) {
        bool ok = false;
        seeds << seed.toUInt(&ok);
        if (!ok) {
            err << "not a seed: " << seed << "\n";
            return 2;
        }
    }
    if (seeds.isEmpty())
        seeds = { 0, 1, 2, 3, 4 };
    for (const quint32 seed : seeds) {
        const auto problem = types.make(args[0], seed);
        if (!problem) {
            err << args[0] << " seed " << seed << ": no problem made\n";
            return 1;
        }
        const judge::Result result = judge::judge(problem->asked, problem->asked.correct);
        out << "seed " << seed << ": " << problem->text << "\n"
            << "  answer: " << problem->asked.correct << "  [" << problem->asked.form << "] judged "
            << (result.verdict == judge::Verdict::Right ? QStringLiteral("right") : result.note)
            << "\n";
        for (const QString &line : problem->asked.mistakes.split(u'\n', Qt::SkipEmptyParts)) {
            const QString typed = line.section(u'\t', 0, 0);
            const judge::Result onMistake = judge::judge(problem->asked, typed);
            out << "  mistake: " << typed << " | " << line.section(u'\t', 1) << "  judged "
                << (onMistake.mistake.isEmpty() ? onMistake.note
                                                : QStringLiteral("as this mistake"))
                << "\n";
        }
        for (const QString &step : problem->steps)
            out << "  " << step << "\n";
    }
    return 0;
}
