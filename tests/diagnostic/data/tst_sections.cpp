/*
 * Checks the section catalogue in three ways. A display name finds a section with all of its
 * names, plus the concept and time row names built from its one-letter code. all() keeps a fixed
 * order with unique codes. Unknown names or codes find nothing.
 */
#include "Sections.h"

#include <QTest>

class SectionsTest : public QObject
{
    Q_OBJECT
private slots:
    // The rows show conceptRow as "Q", the code, then "Concepts", and timeRow as "WT" then the
    // code. For example, code F gives QFConcepts and WTF. The practice set names follow no such
    // pattern.
    void choiceGivesEveryNameOfTheSection_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("practiceSet");
        QTest::addColumn<QString>("conceptRow");
        QTest::addColumn<QString>("timeRow");
        // Only storedName keeps "&"; the display and test names spell out "and".
        QTest::newRow("W keeps its ampersand at home only") << "Logic and Word Problems"
                                                            << "W"
                                                            << "Logic & Word Problems"
                                                            << "Logic and Word Problems"
                                                            << "LogicDB"
                                                            << "QWConcepts"
                                                            << "WTW";
        QTest::newRow("L practises equations") << "Linear Equations"
                                               << "L"
                                               << "Linear Equations"
                                               << "Linear Equations"
                                               << "EquationsDB"
                                               << "QLConcepts"
                                               << "WTL";
        QTest::newRow("E practises logs too") << "Exponents"
                                              << "E"
                                              << "Exponents"
                                              << "Exponents"
                                              << "ExponentsLogsDB"
                                              << "QEConcepts"
                                              << "WTE";
        QTest::newRow("Q shares the question letter") << "Quadratic Equations"
                                                      << "Q"
                                                      << "Quadratic Equations"
                                                      << "Quadratic Equations"
                                                      << "QuadraticsDB"
                                                      << "QQConcepts"
                                                      << "WTQ";
        // A lowercase choice still finds Fractions, so matching on display name ignores letter
        // case.
        QTest::newRow("letter case ignored") << "fractions"
                                             << "F"
                                             << "Fractions"
                                             << "Fractions"
                                             << "FractionsDB"
                                             << "QFConcepts"
                                             << "WTF";
    }

    void choiceGivesEveryNameOfTheSection()
    {
        QFETCH(QString, choice);
        // byDisplayName returns a pointer that is null when nothing matches. The QVERIFY stops the
        // test before that pointer is dereferenced.
        const Section *section = sections::byDisplayName(choice);
        QVERIFY(section);
        QTEST(section->code, "code");
        QTEST(section->storedName, "storedName");
        QTEST(section->testName, "testName");
        QTEST(section->practiceSet, "practiceSet");
        QTEST(sections::conceptRow(section->code), "conceptRow");
        QTEST(sections::timeRow(section->code), "timeRow");
        // A lowercase code returns the very same catalogue entry, so both lookups point into one
        // shared table.
        QCOMPARE(sections::byCode(section->code.toLower()), section);
    }

    void catalogueOrderAndUniqueCodes()
    {
        QStringList names, codes;
        for (const Section &section : sections::all()) {
            names << section.displayName;
            codes << section.code;
            // Every section's test name equals its display name, so W's ampersand exists only in
            // its stored name.
            QCOMPARE(section.testName, section.displayName);
        }
        QCOMPARE(names,
            (QStringList { "Fractions", "Percents", "Absolute Value", "Linear Equations",
                "Logic and Word Problems", "Quadratic Equations", "Exponents", "Complex Numbers",
                "System of Equations" }));
        // Nine sections, each with a one-letter code and no letter repeated, in the order listed
        // above.
        QCOMPARE(codes.join(""), QStringLiteral("FPALWQECS"));
    }

    void unknownChoicesMatchNothing()
    {
        // The placeholder text and the empty string match no section. "FP" shows that byCode
        // matches whole codes, not the leading letter.
        QVERIFY(!sections::byDisplayName("Choose Section"));
        QVERIFY(!sections::byDisplayName(""));
        QVERIFY(!sections::byCode("X"));
        QVERIFY(!sections::byCode(""));
        QVERIFY(!sections::byCode("FP"));
    }
};

QTEST_GUILESS_MAIN(SectionsTest)
#include "tst_sections.moc"
