#include "media_player.h"

#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "base/files.h"

namespace {

std::string ClipFaultText(const std::string& file, TClipFault fault) {
    switch (fault) {
    case TClipFault::Missing:
        return "Sound clip " + file + " not found !";
    case TClipFault::Unreadable:
        return "Sound clip " + file + " cannot be read !";
    default:
        return "Sound clip " + file + " cannot be played: it is not a wave clip of ten minutes or less !";
    }
}

}  // namespace

// The way back from a reading thread to the player, cut when the player goes: a thread held
// up on the disk is never waited for.
struct TMediaPlayer::TReadLink {
    std::mutex Lock;
    TMediaPlayer* Player = nullptr;
};

TMediaPlayer::TMediaPlayer(QObject* parent, std::unique_ptr<IClipOutput> output)
    : QObject(parent), link_(std::make_shared<TReadLink>()) {
    link_->Player = this;
    bound_.SetEnabled(false);
    bound_.OnTimer = [this] { Stop(); };
    SetOutput(std::move(output));
}

TMediaPlayer::~TMediaPlayer() {
    if (&MediaPlayer() == this) InstallMediaPlayer(nullptr);
    {
        std::lock_guard<std::mutex> hold(link_->Lock);
        link_->Player = nullptr;
    }
    DetachOutput();
}

// An output that goes, and its late notices, no longer reach the player.
void TMediaPlayer::DetachOutput() {
    if (output_) output_->OnEnd = nullptr;
}

void TMediaPlayer::SetOutput(std::unique_ptr<IClipOutput> output) {
    Stop();
    DetachOutput();
    output_ = output ? std::move(output) : MakeSoundServerOutput();
    output_->OnEnd = [this] { Ended(); };
}

void TMediaPlayer::Play(const std::string& file) {
    Stop();
    fileName_ = file;
    playing_ = true;
    handedOver_ = false;
    const std::uint64_t clip = ++clip_;
    bound_.SetInterval(kLatencyMarginMs);
    bound_.SetEnabled(true);
    if (ReadFaulty(file)) return WasRead(clip, {TClipFault::Unreadable, nullptr, 0});
    StartReading(file, clip);
}

void TMediaPlayer::StartReading(const std::string& file, std::uint64_t clip) {
    try {
        std::thread([link = link_, file, clip] {
            const TClipRead read = ReadWaveClip(file);
            std::lock_guard<std::mutex> hold(link->Lock);
            if (TMediaPlayer* player = link->Player)
                QMetaObject::invokeMethod(player, [player, clip, read] { player->WasRead(clip, read); }, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to read on: the clip ends, silent, as without a sound server.
        Ended();
    }
}

void TMediaPlayer::WasRead(std::uint64_t clip, const TClipRead& read) {
    // A clip replaced or stopped while it was read is dropped.
    if (clip != clip_ || !playing_) return;
    CountBytesRead(read.BytesRead);
    if (read.Fault != TClipFault::None) {
        const std::string file = fileName_;
        Ended();
        // Once for a name until it plays: a cue that cannot play is tried at every fix.
        // The box runs the event loop, so it comes last, when the clip has ended.
        if (reported_.insert(file).second) ShowMessage(TMsgKind::Warning, ClipFaultText(file, read.Fault));
        return;
    }
    reported_.erase(fileName_);
    // The bound counts from the clip's start on the output.
    bound_.SetEnabled(false);
    bound_.SetInterval(static_cast<int>(read.Clip->LengthUs() / 1000) + kLatencyMarginMs);
    bound_.SetEnabled(true);
    handedOver_ = true;
    output_->Start(read.Clip);
}

void TMediaPlayer::Stop() {
    if (!playing_) return;
    if (handedOver_) output_->Stop();
    Ended();
}

void TMediaPlayer::Ended() {
    if (!playing_) return;
    playing_ = false;
    handedOver_ = false;
    bound_.SetEnabled(false);
    if (OnEnd) OnEnd();
}
