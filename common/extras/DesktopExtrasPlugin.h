#pragma once

#include "DesktopExtras.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QObject>

#include <memory>

class QAudioSink;

// The desktop extras as Qt and the system give them. The intro sound is
// decoded once, whole (a few seconds of audio), and played through an audio
// sink: no media pipeline is built for it, which would take some fifty
// megabytes for the rest of the run.
class DesktopExtrasPlugin final : public QObject, public DesktopExtras
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DesktopExtras_iid)
    Q_INTERFACES(DesktopExtras)

public:
    DesktopExtrasPlugin();
    ~DesktopExtrasPlugin() override;

    QString firstHardwareAddress() override;
    bool loadSound(const QString &filePath) override;
    void playSound() override;

private:
    QByteArray mSamples;
    QAudioFormat mFormat;
    QBuffer mPlaying;
    std::unique_ptr<QAudioSink> mSink;
};
