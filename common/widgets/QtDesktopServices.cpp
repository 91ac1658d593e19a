/*
 * Carries out the desktop services with Qt's dialogs, QDesktopServices, QProcess and the local
 * clock, and titles every box with the program name. Address and sound calls go to the extras
 * plugin through mExtras.use(). When it yields no plugin, they give an empty address, false and no
 * sound.
 */
#include "QtDesktopServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

QtDesktopServices::QtDesktopServices(QString programName)
    : mProgramName(std::move(programName))
{
}

QtDesktopServices::~QtDesktopServices() = default;

void QtDesktopServices::message(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, mProgramName, text, QMessageBox::Ok, parent);
    // Texts come from database files and from what the student typed: shown as
    // typed, never read as markup that could carry a link.
    box.setTextFormat(Qt::PlainText);
    // An address or a problem in it can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

bool QtDesktopServices::askYesNo(QWidget *parent, const QString &question)
{
    QMessageBox box(
        QMessageBox::Question, mProgramName, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    // With Yes as the default, Return answers yes.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString QtDesktopServices::saveFileName(
    QWidget *parent, const QString &caption, const QString &suggested)
{
    // Only CSV files are offered in the filter; an empty result means the person cancelled.
    return QFileDialog::getSaveFileName(
        parent, caption, suggested, QStringLiteral("CSV files (*.csv)"));
}

QString QtDesktopServices::askText(QWidget *parent, const QString &question)
{
    // Trimmed, so an answer of only spaces comes back empty, the same as a cancel.
    return QInputDialog::getText(parent, mProgramName, question).trimmed();
}

bool QtDesktopServices::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtDesktopServices::openLink(const QString &link)
{
    // Tolerant parsing repairs common mistakes in the address instead of rejecting it; openUrl's
    // result tells whether a handler took the link.
    return QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

void QtDesktopServices::quit(int code)
{
    // exit() ends the event loop once control returns to it, so the current handler finishes
    // first.
    QCoreApplication::exit(code);
}

QDateTime QtDesktopServices::now()
{
    return QDateTime::currentDateTime();
}

QString QtDesktopServices::firstHardwareAddress()
{
    DesktopExtras *loaded = extras();
    return loaded ? loaded->firstHardwareAddress() : QString();
}

bool QtDesktopServices::loadSound(const QString &filePath)
{
    DesktopExtras *loaded = extras();
    return loaded && loaded->loadSound(filePath);
}

void QtDesktopServices::playSound()
{
    if (DesktopExtras *loaded = extras())
        loaded->playSound();
}
