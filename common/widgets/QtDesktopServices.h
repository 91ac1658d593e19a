#pragma once

#include "DesktopServices.h"

#include <memory>

class QMediaPlayer;
class QAudioOutput;

// The desktop services as the real platform gives them.
class QtDesktopServices final : public DesktopServices
{
public:
    QtDesktopServices();
    ~QtDesktopServices() override;

    void message(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &question) override;
    void openLink(const QString &link) override;
    void quit(int code) override;
    QDateTime now() override;
    QString firstHardwareAddress() override;
    bool loadSound(const QString &filePath) override;
    void playSound() override;

private:
    std::unique_ptr<QAudioOutput> mAudio;
    std::unique_ptr<QMediaPlayer> mPlayer;
    bool mSoundBroken = false;
};
