#include "media_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

#include "files.h"
#include "qt_text.h"

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() {
    if (&MediaPlayer() == this) InstallMediaPlayer(nullptr);
}

void TMediaPlayer::Play(const std::string& file) {
    Stop();
    fileName_ = file;
    playing_ = true;
    if (!FileExists(file) || !AudioOutputAvailable() || !StartPlayer()) Ended();
}

bool TMediaPlayer::AudioOutputAvailable() { return !QMediaDevices::audioOutputs().isEmpty(); }

void TMediaPlayer::Stop() {
    if (!playing_) return;
    if (player_) player_->stop();
    Ended();
}

void TMediaPlayer::Ended() {
    if (!playing_) return;
    playing_ = false;
    if (OnEnd) OnEnd();
}

// The backend is made on the first clip that can be heard.
bool TMediaPlayer::StartPlayer() {
    if (!player_) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
        // Notices of an earlier clip that arrive late are not this clip's end.
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (player_->source() != source_) return;
            if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) Ended();
        });
        connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
            if (error != QMediaPlayer::NoError && player_->source() == source_) Ended();
        });
    }
    source_ = QUrl::fromLocalFile(ToQt(fileName_));
    player_->setSource(source_);
    if (player_->error() != QMediaPlayer::NoError) return false;
    player_->play();
    return true;
}
