#pragma once

#include <QString>

#include <span>

// The nine sections of the diagnostic program, fixed in the program. The code
// is the key that travels between the windows and into the database.
struct Section
{
    QString displayName; // a row of the home window's section popup
    QString code; // one capital letter; Questions.DName of its questions
    QString storedName; // what the home window keeps and hands over
    QString testName; // the test window's title; Questions.DSection
    QString practiceSet; // the practice gateway item of the section
};

namespace sections {

// In the order the home window lists them.
std::span<const Section> all();
// Look-ups compare without regard to letter case; nullptr when nothing matches.
const Section *byDisplayName(const QString &displayName);
const Section *byCode(const QString &code);

// Keys of a section's special rows in Questions.
inline QString conceptRow(const QString &code)
{
    return QStringLiteral("Q") + code + QStringLiteral("Concepts");
}
inline QString timeRow(const QString &code)
{
    return QStringLiteral("WT") + code;
}

} // namespace sections
