#include "media_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>

#include "base/files.h"
#include "qt_text.h"

namespace {

// Qt Multimedia's player, made on the first clip that can be heard.
class QtClipOutput : public IClipOutput {
public:
    ~QtClipOutput() override {
        delete player_;
        delete audio_;
    }
    bool HasAudioDevice() const override { return TMediaPlayer::AudioOutputAvailable(); }
    void SetSource(const QUrl& source) override { Player()->setSource(source); }
    QMediaPlayer::Error Error() const override { return player_ ? player_->error() : QMediaPlayer::NoError; }
    void Play() override { Player()->play(); }
    void Stop() override {
        if (player_) player_->stop();
    }

private:
    QMediaPlayer* Player() {
        if (!player_) {
            player_ = new QMediaPlayer;
            audio_ = new QAudioOutput;
            player_->setAudioOutput(audio_);
            QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
                if (OnStatus) OnStatus(status);
            });
            QObject::connect(player_, &QMediaPlayer::errorOccurred, [this](QMediaPlayer::Error error, const QString&) {
                if (OnError) OnError(error);
            });
        }
        return player_;
    }

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
};

}  // namespace

TMediaPlayer::TMediaPlayer(QObject* parent, std::unique_ptr<IClipOutput> output) : QObject(parent) {
    SetOutput(std::move(output));
}

TMediaPlayer::~TMediaPlayer() {
    if (&MediaPlayer() == this) InstallMediaPlayer(nullptr);
    DetachOutput();
}

// An output that goes, and its late notices, no longer reach the player.
void TMediaPlayer::DetachOutput() {
    if (!output_) return;
    output_->OnStatus = nullptr;
    output_->OnError = nullptr;
}

void TMediaPlayer::SetOutput(std::unique_ptr<IClipOutput> output) {
    Stop();
    DetachOutput();
    output_ = output ? std::move(output) : std::make_unique<QtClipOutput>();
    output_->OnStatus = [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) Ended();
    };
    output_->OnError = [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError) Ended();
    };
}

void TMediaPlayer::Play(const std::string& file) {
    Stop();
    fileName_ = file;
    playing_ = true;
    if (!FileExists(file) || !output_->HasAudioDevice() || !StartOutput()) Ended();
}

bool TMediaPlayer::AudioOutputAvailable() { return !QMediaDevices::audioOutputs().isEmpty(); }

void TMediaPlayer::Stop() {
    if (!playing_) return;
    output_->Stop();
    Ended();
}

void TMediaPlayer::Ended() {
    if (!playing_) return;
    playing_ = false;
    if (OnEnd) OnEnd();
}

bool TMediaPlayer::StartOutput() {
    output_->SetSource(QUrl::fromLocalFile(ToQt(fileName_)));
    // A source that cannot be opened may already have ended the clip through a notice.
    if (!playing_ || output_->Error() != QMediaPlayer::NoError) return false;
    output_->Play();
    return true;
}
