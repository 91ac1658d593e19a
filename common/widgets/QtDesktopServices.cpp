#include "QtDesktopServices.h"

#include "HardwareAddress.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QNetworkInterface>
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
    box.exec();
}

bool QtDesktopServices::askYesNo(QWidget *parent, const QString &question)
{
    QMessageBox box(
        QMessageBox::Question, mProgramName, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtDesktopServices::openLink(const QString &link)
{
    QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

void QtDesktopServices::quit(int code)
{
    QCoreApplication::exit(code);
}

QDateTime QtDesktopServices::now()
{
    return QDateTime::currentDateTime();
}

QString QtDesktopServices::firstHardwareAddress()
{
    QList<InterfaceAddress> interfaces;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        interfaces.append({ interface.flags().testFlag(QNetworkInterface::IsLoopBack),
            interface.hardwareAddress() });
    }
    return chooseHardwareAddress(interfaces);
}

bool QtDesktopServices::loadSound(const QString &filePath)
{
    if (!QFileInfo(filePath).isFile())
        return false;
    mAudio = std::make_unique<QAudioOutput>();
    mPlayer = std::make_unique<QMediaPlayer>();
    mPlayer->setAudioOutput(mAudio.get());
    // A file that turns out not to play leaves the program silent, never stuck.
    QObject::connect(mPlayer.get(), &QMediaPlayer::errorOccurred, mPlayer.get(),
        [this] { mSoundBroken = true; });
    mPlayer->setSource(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
    return true;
}

void QtDesktopServices::playSound()
{
    if (!mPlayer || mSoundBroken)
        return;
    mPlayer->setPosition(0);
    mPlayer->play();
}
