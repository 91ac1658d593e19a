/*
 * Builds the links the programs open: a practice gateway link that carries a check number worked
 * out from the date along with the percent-encoded item and requester, a help site page, and a
 * registration mail. Hosts and weights come from the build settings.
 */
#include "Links.h"

#include "BuildSettings.h"

qint64 gatewayCheckNumber(QDate date)
{
    // Qt numbers Monday 1 to Sunday 7.
    int weekday = date.dayOfWeek();
    // Turns the count into one that starts on Sunday: Sunday 7 becomes 1, Monday 1 becomes 2 and
    // Saturday 6 becomes 7.
    if (buildsettings::weekStartsOnSunday)
        weekday = weekday % 7 + 1;
    // Each weight is widened to 64 bits before it is multiplied, so the three weighted terms are
    // summed without int overflow.
    return qint64(buildsettings::weightDayOfYear) * date.dayOfYear()
        + qint64(buildsettings::weightDayOfWeek) * weekday
        + qint64(buildsettings::weightDayOfMonth) * date.day();
}

QString encodeLinkValue(const QString &value)
{
    // Printable ASCII stays as it is, but for the characters that would change
    // the link's structure; everything else is percent-encoded as UTF-8.
    static const QByteArray keep = [] {
        QByteArray printable;
        // The range 0x21 to 0x7E leaves out space and the control characters, so those are encoded
        // too.
        for (char c = 0x21; c < 0x7F; ++c) {
            if (!QByteArrayView("&=#%+?").contains(c))
                printable += c;
        }
        return printable;
    }();
    // Percent-encoding leaves only ASCII, so reading the result as Latin-1 gives back exactly
    // those characters.
    return QString::fromLatin1(value.toUtf8().toPercentEncoding(keep));
}

QString gatewayLink(
    const QString &item, const QString &requester, LinkOrigin origin, const QDateTime &at)
{
    const QDate date = at.date();
    return QStringLiteral("http://") + QLatin1String(buildsettings::gatewayHost)
        + QStringLiteral("/CloudGateway-Dev?p1=") + QString::number(gatewayCheckNumber(date))
        + QStringLiteral("&p2=") + QString::number(date.dayOfYear()) + QStringLiteral("&p3=")
        + encodeLinkValue(item) + QStringLiteral("&p4=") + encodeLinkValue(requester)
        + QStringLiteral("&p5=") + QString::number(date.year()) + QStringLiteral("&p6=")
        + QString::number(static_cast<int>(origin));
}

QString helpPage(const QString &page)
{
    // An empty page gives the host followed by a single "/".
    return QStringLiteral("http://") + QLatin1String(buildsettings::helpHost) + QLatin1Char('/')
        + page;
}

QString registrationMail(const QString &email)
{
    return QStringLiteral("mailto:") + QLatin1String(buildsettings::registrationMailbox)
        + QStringLiteral("?subject=student.email&body=") + encodeLinkValue(email);
}
