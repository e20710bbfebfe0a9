#include "media_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <utility>

#include "base/files.h"

namespace {

std::uint16_t U16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

std::uint32_t U32(std::string_view s, std::size_t at) { return U16(s, at) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16; }

constexpr std::uint16_t kPcmTag = 1, kFloatTag = 3, kExtensibleTag = 0xFFFE;

// 24-bit samples widened to 32 bits, which the sound output takes.
QByteArray Widened24(std::string_view samples) {
    QByteArray out(static_cast<qsizetype>(samples.size() / 3 * 4), '\0');
    for (std::size_t i = 0, o = 0; i + 3 <= samples.size(); i += 3, o += 4) {
        out[static_cast<qsizetype>(o)] = 0;
        out[static_cast<qsizetype>(o + 1)] = samples[i];
        out[static_cast<qsizetype>(o + 2)] = samples[i + 1];
        out[static_cast<qsizetype>(o + 3)] = samples[i + 2];
    }
    return out;
}

// A new stream's first few milliseconds are lost while the sound server fits it into a sink
// that plays already (about 20 ms on PulseAudio): a lead of silence comes first, so that the
// clip is heard from its start.
constexpr int kSilentLeadMs = 50;
// The server's stream drops what it still holds when it is closed, and a clip's end is known
// only from what the server has played: a tail of silence after the last sample keeps the
// stream playing until that sample has been heard.
constexpr int kSilentTailMs = 200;
// How often the sound thread asks the server how far the clip has played.
constexpr int kPollMs = 10;

QByteArray Silence(const QAudioFormat& format, int ms) {
    const qsizetype frames = format.sampleRate() * qsizetype{ms} / 1000;
    // Unsigned 8-bit samples are silent at their middle value.
    const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0';
    return QByteArray(frames * format.bytesPerFrame(), silence);
}

// Whether the sound server has an output device, as the sound thread last found it. Only that
// thread asks Qt: Qt's first question connects to the server and waits for its answer, which
// a server that has hung never gives.
enum class TDevices { Unknown, None, Some };

// On the sound thread: one QAudioSink at a time, fed with the clip's samples. Ended gets the
// clip's number when the server has played its last sample or the sink has failed.
class SinkPlayer : public QObject {
public:
    SinkPlayer(std::function<void(quint64)> ended, std::shared_ptr<std::atomic<TDevices>> devices)
        : ended_(std::move(ended)), devices_(std::move(devices)) {
        poll_ = new QTimer(this);
        poll_->setInterval(kPollMs);
        connect(poll_, &QTimer::timeout, this, [this] {
            if (sink_ && sink_->processedUSecs() >= lengthUs_) Finish();
        });
    }

    void Start(quint64 id, const TWaveClip& clip) {
        Close();
        id_ = id;
        const QByteArray lead = Silence(clip.Format, kSilentLeadMs);
        // Played up to here, the clip's last sample has been heard.
        lengthUs_ = clip.Format.durationForBytes(static_cast<qint32>(lead.size())) + clip.LengthUs();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        devices_->store(device.isNull() ? TDevices::None : TDevices::Some);
        if (device.isNull()) return Finish();
        sink_ = new QAudioSink(device, clip.Format, this);
        auto* source = new QBuffer(sink_);
        source->setData(lead + clip.Samples + Silence(clip.Format, kSilentTailMs));
        source->open(QIODevice::ReadOnly);
        connect(sink_, &QAudioSink::stateChanged, this, [this, sink = sink_](QAudio::State state) {
            if (sink == sink_ && state == QAudio::StoppedState && sink->error() != QAudio::NoError) Finish();
        });
        sink_->start(source);
        if (!sink_) return;  // failed and finished already
        if (sink_->state() == QAudio::StoppedState) return Finish();
        poll_->start();
    }

    void Close() {
        poll_->stop();
        QAudioSink* sink = std::exchange(sink_, nullptr);
        if (!sink) return;
        sink->disconnect(this);
        sink->stop();
        // A sink's destructor runs the event loop: deleted later, it does so outside this call.
        sink->deleteLater();
    }

private:
    void Finish() {
        Close();
        ended_(id_);
    }

    std::function<void(quint64)> ended_;
    std::shared_ptr<std::atomic<TDevices>> devices_;
    QTimer* poll_ = nullptr;
    QAudioSink* sink_ = nullptr;
    quint64 id_ = 0;
    qint64 lengthUs_ = 0;
};

// The notices' way back from the sound thread to the window's thread, cut when the output goes.
struct NoticeLink {
    std::mutex Lock;
    QObject* Receiver = nullptr;
};

// Plays through the sound server (Qt's audio sink, which talks to PulseAudio directly, no
// media pipeline in the way) on a thread of its own: a server that answers slowly, or not at
// all, can hold up that thread and never the window.
class SoundThreadOutput : public IClipOutput {
public:
    SoundThreadOutput() : link_(std::make_shared<NoticeLink>()) { link_->Receiver = &receiver_; }

    ~SoundThreadOutput() override {
        {
            std::lock_guard<std::mutex> hold(link_->Lock);
            link_->Receiver = nullptr;
        }
        if (!thread_) return;
        // A thread that finishes deletes what was left to it for deleting: the worker and its sinks.
        worker_->deleteLater();
        thread_->quit();
        // A thread held up in the sound server is left to end with the program, rather than
        // hold up the window that closes.
        if (thread_->wait(QDeadlineTimer(3000))) delete thread_;
    }

    // Until the sound thread has found out, a clip is tried: without a device it ends as soon
    // as the thread knows, and every clip after it at once.
    bool HasAudioDevice() const override { return devices_->load() != TDevices::None; }

    void Start(const TWaveClip& clip) override {
        if (!thread_) StartThread();
        const quint64 id = ++current_;
        running_ = true;
        QMetaObject::invokeMethod(worker_, [worker = worker_, id, clip] { worker->Start(id, clip); }, Qt::QueuedConnection);
    }

    void Stop() override {
        running_ = false;
        if (worker_) QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->Close(); }, Qt::QueuedConnection);
    }

private:
    void StartThread() {
        thread_ = new QThread;
        thread_->setObjectName("wave clips");
        // Runs on the sound thread; the notice is handled on this one, where only the clip
        // that plays now may end.
        worker_ = new SinkPlayer([link = link_, this](quint64 id) {
            std::lock_guard<std::mutex> hold(link->Lock);
            if (!link->Receiver) return;
            QMetaObject::invokeMethod(link->Receiver, [this, id] {
                if (id != current_ || !running_) return;
                running_ = false;
                if (OnEnd) OnEnd();
            }, Qt::QueuedConnection);
        }, devices_);
        worker_->moveToThread(thread_);
        thread_->start();
    }

    std::shared_ptr<NoticeLink> link_;
    std::shared_ptr<std::atomic<TDevices>> devices_ = std::make_shared<std::atomic<TDevices>>(TDevices::Unknown);
    QObject receiver_;
    QThread* thread_ = nullptr;
    SinkPlayer* worker_ = nullptr;
    quint64 current_ = 0;
    bool running_ = false;
};

}  // namespace

std::unique_ptr<IClipOutput> MakeSoundServerOutput() { return std::make_unique<SoundThreadOutput>(); }

qint64 TWaveClip::LengthUs() const {
    const qint64 frame = Format.bytesPerFrame(), rate = Format.sampleRate();
    if (frame <= 0 || rate <= 0) return 0;
    return Samples.size() / frame * 1000000 / rate;
}

std::optional<TWaveClip> ReadWaveClip(const std::string& file) {
    std::string bytes;
    if (!ReadFileBytes(file, bytes)) return std::nullopt;
    const std::string_view all(bytes);
    if (all.size() < 12 || all.substr(0, 4) != "RIFF" || all.substr(8, 4) != "WAVE") return std::nullopt;
    std::optional<std::string_view> fmt, data;
    for (std::size_t at = 12; at + 8 <= all.size();) {
        const std::string_view id = all.substr(at, 4);
        const std::size_t size = U32(all, at + 4), start = at + 8;
        // A clip cut short keeps the samples it holds.
        const std::string_view body = all.substr(start, std::min(size, all.size() - start));
        if (id == "fmt " && !fmt) fmt = body;
        if (id == "data" && !data) data = body;
        if (size >= all.size() - start) break;
        at = start + size + (size & 1);
    }
    if (!fmt || !data || fmt->size() < 16) return std::nullopt;
    std::uint16_t tag = U16(*fmt, 0);
    const std::uint16_t channels = U16(*fmt, 2), bits = U16(*fmt, 14);
    const std::uint32_t rate = U32(*fmt, 4);
    if (tag == kExtensibleTag && fmt->size() >= 26) tag = U16(*fmt, 24);
    QAudioFormat::SampleFormat sampleFormat = QAudioFormat::Unknown;
    if (tag == kPcmTag && bits == 8) sampleFormat = QAudioFormat::UInt8;
    if (tag == kPcmTag && bits == 16) sampleFormat = QAudioFormat::Int16;
    if (tag == kPcmTag && (bits == 24 || bits == 32)) sampleFormat = QAudioFormat::Int32;
    if (tag == kFloatTag && bits == 32) sampleFormat = QAudioFormat::Float;
    if (sampleFormat == QAudioFormat::Unknown || channels < 1 || channels > 8 || rate < 1 || rate > 384000)
        return std::nullopt;
    const std::size_t frame = channels * bits / 8u;
    const std::string_view samples = data->substr(0, data->size() / frame * frame);
    if (samples.empty()) return std::nullopt;
    TWaveClip clip;
    clip.Format.setSampleRate(static_cast<int>(rate));
    clip.Format.setChannelCount(channels);
    clip.Format.setSampleFormat(sampleFormat);
    clip.Samples = bits == 24 ? Widened24(samples) : QByteArray(samples.data(), static_cast<qsizetype>(samples.size()));
    return clip;
}

TMediaPlayer::TMediaPlayer(QObject* parent, std::unique_ptr<IClipOutput> output) : QObject(parent) {
    bound_.SetEnabled(false);
    bound_.OnTimer = [this] { Stop(); };
    SetOutput(std::move(output));
}

TMediaPlayer::~TMediaPlayer() {
    if (&MediaPlayer() == this) InstallMediaPlayer(nullptr);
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
    const std::optional<TWaveClip> clip = ReadWaveClip(file);
    if (!clip || !output_->HasAudioDevice()) return Ended();
    bound_.SetInterval(static_cast<int>(clip->LengthUs() / 1000) + kLatencyMarginMs);
    bound_.SetEnabled(true);
    output_->Start(*clip);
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
    bound_.SetEnabled(false);
    if (OnEnd) OnEnd();
}
