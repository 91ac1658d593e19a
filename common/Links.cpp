/*
 * Builds the addresses the program opens: a gateway link whose query carries a date-derived check
 * number, the day of the year, the year, two percent-encoded text values and the origin as a
 * number; a help page address; and a mailto link to the registration mailbox. Hosts, mailbox and
 * weights come from buildsettings, and openGatewayLink only hands the built link to
 * DesktopServices.
 */
#include "Links.h"

#include "BuildSettings.h"
#include "DesktopServices.h"

#include <string>

qint64 gatewayCheckNumber(QDate date)
{
    // Qt numbers Monday 1 to Sunday 7.
    int weekday = date.dayOfWeek();
    // With a Sunday start every day moves up by one and Sunday wraps round: Monday 1 becomes 2,
    // Saturday 6 becomes 7, Sunday 7 becomes 7 % 7 + 1 = 1.
    if (buildsettings::weekStartsOnSunday)
        weekday = weekday % 7 + 1;
    return qint64(buildsettings::weightDayOfYear) * date.dayOfYear()
           + qint64(buildsettings::weightDayOfWeek) * weekday
           + qint64(buildsettings::weightDayOfMonth) * date.day();
}

QString encodeLinkValue(const QString &value)
{
    static constexpr char structural[] = " &=#%+?";
    static constexpr char hex[] = "0123456789ABCDEF";
    QString encoded;
    encoded.reserve(value.size());
    // Works on the UTF-8 bytes, so a non-ASCII character becomes several escapes: é is C3 A9 and
    // encodes as %C3%A9, while a space gives %20.
    for (const char byte : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        const bool escape = c < 0x20 || c >= 0x7F || std::char_traits<char>::find(
                                                         structural, sizeof structural - 1, byte);
        if (escape) {
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(hex[c >> 4]);
            encoded += QLatin1Char(hex[c & 0xF]);
        } else {
            encoded += QLatin1Char(byte);
        }
    }
    return encoded;
}

QString gatewayLink(const QString &item, const QString &requester, LinkOrigin origin,
                    const QDateTime &at)
{
    const QDate date = at.date();
    return QStringLiteral("http://") + QLatin1String(buildsettings::gatewayHost)
           + QStringLiteral("/CloudGateway-Dev?p1=") + QString::number(gatewayCheckNumber(date))
           + QStringLiteral("&p2=") + QString::number(date.dayOfYear())
           + QStringLiteral("&p3=") + encodeLinkValue(item)
           + QStringLiteral("&p4=") + encodeLinkValue(requester)
           + QStringLiteral("&p5=") + QString::number(date.year())
           + QStringLiteral("&p6=") + QString::number(static_cast<int>(origin));
}

void openGatewayLink(DesktopServices &services, const QString &item, const QString &requester,
                     LinkOrigin origin, const QDateTime &at)
{
    services.openLink(gatewayLink(item, requester, origin, at));
}

QString helpPage(const QString &page)
{
    return QStringLiteral("http://") + QLatin1String(buildsettings::helpHost)
           + QLatin1Char('/') + page;
}

QString registrationMail(const QString &email)
{
    // The address is encoded so an & or # in it cannot cut the body short.
    return QStringLiteral("mailto:") + QLatin1String(buildsettings::registrationMailbox)
           + QStringLiteral("?subject=student.email&body=") + encodeLinkValue(email);
}
