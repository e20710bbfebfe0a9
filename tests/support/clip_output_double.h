// A sound output for the media player in tests: it records what the player asks of it and
// gives Qt Multimedia's notices when the test says so, as an audio device would.
#pragma once

#include <string>
#include <vector>

#include "media_player.h"

class ClipOutputDouble : public IClipOutput {
public:
    bool AudioDevice = true;
    // The error the source leaves after SetSource, as when Qt cannot open it at once.
    QMediaPlayer::Error OpenError = QMediaPlayer::NoError;
    std::vector<std::string> Calls;  // "source <file>", "play", "stop"

    bool HasAudioDevice() const override { return AudioDevice; }
    void SetSource(const QUrl& source) override {
        error_ = OpenError;
        Calls.push_back("source " + source.toLocalFile().toStdString());
        if (error_ != QMediaPlayer::NoError) Fail(error_);
    }
    QMediaPlayer::Error Error() const override { return error_; }
    void Play() override { Calls.push_back("play"); }
    void Stop() override { Calls.push_back("stop"); }

    void Notice(QMediaPlayer::MediaStatus status) {
        if (OnStatus) OnStatus(status);
    }
    void Fail(QMediaPlayer::Error error) {
        error_ = error;
        if (OnError) OnError(error);
    }

private:
    QMediaPlayer::Error error_ = QMediaPlayer::NoError;
};
