// The program's wave-clip player over Qt Multimedia: one clip plays at a time, and every end
// of a clip (played out, replaced by the next, stopped, missing, failed to open) calls OnEnd
// exactly once, so that whoever waits for the end is never left waiting. Without an audio
// output device a clip ends at once.
#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "base/services.h"

// The sound output the player drives, with Qt Multimedia's notices as they come. The program
// plays on Qt Multimedia; tests put a double in its place, since a headless machine has no
// audio output to play a clip to its end.
class IClipOutput {
public:
    virtual ~IClipOutput() = default;
    virtual bool HasAudioDevice() const = 0;
    virtual void SetSource(const QUrl& source) = 0;
    virtual QMediaPlayer::Error Error() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;

    std::function<void(QMediaPlayer::MediaStatus)> OnStatus;
    std::function<void(QMediaPlayer::Error)> OnError;
};

class TMediaPlayer : public QObject, public IMediaPlayer {
public:
    // Without an output the player plays on Qt Multimedia.
    explicit TMediaPlayer(QObject* parent = nullptr, std::unique_ptr<IClipOutput> output = nullptr);
    // Uninstalls itself from the services when it is the installed player.
    ~TMediaPlayer() override;

    void Play(const std::string& file) override;
    void Stop() override;

    // Plays on `output` from now on (ends the clip that plays).
    void SetOutput(std::unique_ptr<IClipOutput> output);

    // An audio output device to hear clips on exists.
    static bool AudioOutputAvailable();

    const std::string& FileName() const { return fileName_; }
    bool Playing() const override { return playing_; }

private:
    void Ended();
    bool StartOutput();
    void DetachOutput();

    std::unique_ptr<IClipOutput> output_;
    std::string fileName_;
    bool playing_ = false;
};
