// The record list codec. Whatever a student types comes back exactly from the
// stored list, and any stored text, however it was made, splits into one part
// per terminator without surprises.

#include "FuzzSupport.h"
#include "RecordLists.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes as a stored list, as a damaged or foreign database might hold it.
    const QString stored = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList storedParts = recordlists::parts(stored);
    FUZZ_REQUIRE_EQUAL(storedParts.size(), stored.count(QLatin1Char('T')) + 1);
    qsizetype decodedLength = 0;
    for (const QString &part : storedParts)
        decodedLength += part.size();
    // Decoding only ever shortens: "%54" and "%25" become one character.
    FUZZ_REQUIRE(decodedLength <= stored.size() - (storedParts.size() - 1));
    FUZZ_REQUIRE(recordlists::part(storedParts, storedParts.size()).isNull());
    FUZZ_REQUIRE(recordlists::part(storedParts, -1).isNull());

    const QStringList numbers = recordlists::questionNumbers(stored);
    FUZZ_REQUIRE_EQUAL(numbers.size(), stored.size() / 3);
    FUZZ_REQUIRE_EQUAL(numbers.join(QString()), stored.left(3 * numbers.size()));

    // The same bytes as the values a student typed, stored one after another.
    FuzzedDataProvider input(data, size);
    QStringList values;
    QString list;
    while (input.remaining_bytes() > 0) {
        const QString value = fuzz::text(input);
        const QString entry = recordlists::entry(value);
        // One terminator per entry, at its end: no value can split a list.
        FUZZ_REQUIRE(entry.endsWith(QLatin1Char('T')));
        FUZZ_REQUIRE_EQUAL(entry.count(QLatin1Char('T')), 1);
        values << value;
        list += entry;
    }
    const QStringList parts = recordlists::parts(list);
    FUZZ_REQUIRE_EQUAL(parts.size(), values.size() + 1);
    FUZZ_REQUIRE_EQUAL(parts.mid(0, values.size()), values);
    FUZZ_REQUIRE(parts.last().isEmpty());
    for (qsizetype i = 0; i < values.size(); ++i)
        FUZZ_REQUIRE_EQUAL(recordlists::part(parts, i), values.at(i));
    return 0;
}
