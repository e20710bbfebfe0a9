// The program's wave-clip player over Qt Multimedia: one clip plays at a time, and every end
// of a clip (played out, replaced by the next, stopped, missing, failed to open) calls OnEnd
// exactly once, so that whoever waits for the end is never left waiting. Without an audio
// output device a clip ends at once.
#pragma once

#include <QObject>
#include <QUrl>
#include <string>

#include "services.h"

class QAudioOutput;
class QMediaPlayer;

class TMediaPlayer : public QObject, public IMediaPlayer {
public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    // Uninstalls itself from the services when it is the installed player.
    ~TMediaPlayer() override;

    void Play(const std::string& file) override;
    void Stop() override;

    // An audio output device to hear clips on exists.
    static bool AudioOutputAvailable();

    const std::string& FileName() const { return fileName_; }
    bool Playing() const { return playing_; }

private:
    void Ended();
    bool StartPlayer();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    std::string fileName_;
    QUrl source_;
    bool playing_ = false;
};
