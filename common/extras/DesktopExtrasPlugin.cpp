#include "DesktopExtrasPlugin.h"

#include "HardwareAddress.h"

#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QNetworkInterface>

#include <mpg123.h>

namespace {

// An MP3 file decoded whole to signed 16-bit samples; empty when it is
// missing or not MP3 audio.
struct Decoded
{
    QByteArray samples;
    long rate = 0;
    int channels = 0;
};

Decoded decodeMp3(const QString &filePath)
{
    Decoded decoded;
    mpg123_handle *handle = mpg123_new(nullptr, nullptr);
    if (!handle)
        return decoded;
    // Its failures are told by the return value, not on the terminal.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Samples as the audio sink takes them, at the file's own rate.
    mpg123_format_none(handle);
    for (const long rate :
        { 8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L })
        mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    int encoding = 0;
    if (mpg123_open(handle, QFile::encodeName(filePath).constData()) == MPG123_OK
        && mpg123_getformat(handle, &decoded.rate, &decoded.channels, &encoding) == MPG123_OK) {
        unsigned char buffer[16384];
        size_t done = 0;
        int rc;
        do {
            rc = mpg123_read(handle, buffer, sizeof buffer, &done);
            decoded.samples.append(reinterpret_cast<const char *>(buffer), qsizetype(done));
        } while (rc == MPG123_OK);
        if (rc != MPG123_DONE)
            decoded.samples.clear();
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return decoded;
}

} // namespace

DesktopExtrasPlugin::DesktopExtrasPlugin()
{
    mpg123_init();
}

DesktopExtrasPlugin::~DesktopExtrasPlugin() = default;

QString DesktopExtrasPlugin::firstHardwareAddress()
{
    QList<InterfaceAddress> interfaces;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        interfaces.append({ interface.flags().testFlag(QNetworkInterface::IsLoopBack),
            interface.hardwareAddress() });
    }
    return chooseHardwareAddress(interfaces);
}

bool DesktopExtrasPlugin::loadSound(const QString &filePath)
{
    Decoded decoded = decodeMp3(filePath);
    if (decoded.samples.isEmpty())
        return false;
    mSamples = std::move(decoded.samples);
    mFormat.setSampleRate(int(decoded.rate));
    mFormat.setChannelCount(decoded.channels);
    mFormat.setSampleFormat(QAudioFormat::Int16);
    return true;
}

void DesktopExtrasPlugin::playSound()
{
    if (mSamples.isEmpty())
        return;
    // From the beginning, also while it is still playing; a system without
    // an audio device stays silent.
    if (mSink)
        mSink->stop();
    else
        mSink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), mFormat);
    mPlaying.close();
    mPlaying.setBuffer(&mSamples);
    mPlaying.open(QIODevice::ReadOnly);
    mSink->start(&mPlaying);
}
