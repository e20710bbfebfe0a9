#include "sound_server.h"

#include <pulse/pulseaudio.h>

#include <QObject>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A new stream's first few milliseconds are lost while the server fits it into its sink: a
// lead of silence comes first, so that the clip is heard from its start.
constexpr int kSilentLeadMs = 50;
// The stream's buffer: a spoken cue is handed over whole in one go, a long clip about once a
// second, and the server's sink may sleep as long between its wake-ups. A clip's sound needs
// no low latency; a stop takes effect at once all the same, as the server drops what a
// closed stream still held.
constexpr int kBufferMs = 2000;

class TSoundServerOutput final : public IClipOutput {
public:
    ~TSoundServerOutput() override;
    void Start(std::shared_ptr<const TWaveClip> clip) override;
    void Stop() override;

private:
    // One clip on its way to the server: its connection, its stream and how much of it the
    // stream has taken. Lives on the loop's thread.
    struct TClip {
        TSoundServerOutput* Output = nullptr;
        std::uint64_t Id = 0;
        std::shared_ptr<const TWaveClip> Samples;
        std::size_t LeadBytes = 0;
        std::size_t Written = 0;  // lead and samples
        pa_context* Context = nullptr;
        pa_stream* Stream = nullptr;
        pa_operation* Drain = nullptr;
    };

    bool StartLoop();
    void Ask(std::shared_ptr<const TWaveClip> clip, std::uint64_t id);
    void Ended(std::uint64_t id);

    // On the loop's thread.
    static void OnAsked(pa_mainloop_api* api, pa_defer_event* event, void* self);
    static void OnContextState(pa_context* context, void* clip);
    static void OnStreamState(pa_stream* stream, void* clip);
    static void OnWritable(pa_stream* stream, std::size_t bytes, void* clip);
    static void OnDrained(pa_stream* stream, int success, void* clip);
    static TClip* Current(void* clip);
    void Begin(std::shared_ptr<const TWaveClip> samples, std::uint64_t id);
    void OpenStream();
    void Write(std::size_t bytes);
    void Finish();
    void Close();

    // The window's thread: the notices arrive here, where only the clip that plays now may end.
    QObject receiver_;
    std::uint64_t current_ = 0;
    bool running_ = false;

    pa_threaded_mainloop* loop_ = nullptr;
    pa_defer_event* asked_ = nullptr;  // runs OnAsked on the loop's thread
    // Under the loop's lock: what the window asked for last, and the clip that plays.
    bool askedNew_ = false;
    std::shared_ptr<const TWaveClip> askedClip_;
    std::uint64_t askedId_ = 0;
    std::unique_ptr<TClip> playing_;
};

TSoundServerOutput::~TSoundServerOutput() {
    if (!loop_) return;
    // The loop's thread only ever waits in its poll, never on the server's answer: it ends
    // at once, whatever the server does.
    pa_threaded_mainloop_stop(loop_);
    Close();
    pa_threaded_mainloop_get_api(loop_)->defer_free(asked_);
    pa_threaded_mainloop_free(loop_);
    // Notices still on their way die with the receiver.
}

bool TSoundServerOutput::StartLoop() {
    if (loop_) return true;
    pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
    if (!loop) return false;
    pa_threaded_mainloop_set_name(loop, "wave clips");
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
    asked_ = api->defer_new(api, OnAsked, this);
    api->defer_enable(asked_, 0);
    if (pa_threaded_mainloop_start(loop) < 0) {
        api->defer_free(asked_);
        pa_threaded_mainloop_free(loop);
        return false;
    }
    loop_ = loop;
    return true;
}

void TSoundServerOutput::Start(std::shared_ptr<const TWaveClip> clip) {
    const std::uint64_t id = ++current_;
    running_ = true;
    if (!StartLoop()) {
        QMetaObject::invokeMethod(&receiver_, [this, id] { Ended(id); }, Qt::QueuedConnection);
        return;
    }
    Ask(std::move(clip), id);
}

void TSoundServerOutput::Stop() {
    running_ = false;
    if (loop_) Ask(nullptr, 0);
}

// Hands the clip (none: a stop) to the loop's thread, which closes the one before and opens
// this one's connection: the window's thread does none of the server's work.
void TSoundServerOutput::Ask(std::shared_ptr<const TWaveClip> clip, std::uint64_t id) {
    pa_threaded_mainloop_lock(loop_);
    askedNew_ = true;
    askedClip_ = std::move(clip);
    askedId_ = id;
    pa_threaded_mainloop_get_api(loop_)->defer_enable(asked_, 1);
    pa_threaded_mainloop_unlock(loop_);
}

void TSoundServerOutput::Ended(std::uint64_t id) {
    if (id != current_ || !running_) return;
    running_ = false;
    if (OnEnd) OnEnd();
}

void TSoundServerOutput::OnAsked(pa_mainloop_api* api, pa_defer_event* event, void* self) {
    api->defer_enable(event, 0);
    auto& output = *static_cast<TSoundServerOutput*>(self);
    if (!std::exchange(output.askedNew_, false)) return;
    output.Close();
    if (std::shared_ptr<const TWaveClip> clip = std::exchange(output.askedClip_, nullptr))
        output.Begin(std::move(clip), output.askedId_);
}

void TSoundServerOutput::Begin(std::shared_ptr<const TWaveClip> samples, std::uint64_t id) {
    auto clip = std::make_unique<TClip>();
    clip->Output = this;
    clip->Id = id;
    clip->LeadBytes = static_cast<std::size_t>(samples->Rate) * kSilentLeadMs / 1000 *
                      static_cast<std::size_t>(samples->Channels) * sizeof(std::int16_t);
    clip->Samples = std::move(samples);
    clip->Context = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Wickplot");
    playing_ = std::move(clip);
    if (!playing_->Context) return Finish();
    pa_context_set_state_callback(playing_->Context, OnContextState, playing_.get());
    // Never start a server of our own: without one the clip ends at once.
    if (pa_context_connect(playing_->Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) Finish();
}

// The clip a callback was given, when it is the one that plays; callbacks of a closed clip
// are cleared, so this is a check, not a filter.
TSoundServerOutput::TClip* TSoundServerOutput::Current(void* clip) {
    auto* c = static_cast<TClip*>(clip);
    return c->Output->playing_.get() == c ? c : nullptr;
}

void TSoundServerOutput::OnContextState(pa_context* context, void* clip) {
    TClip* c = Current(clip);
    if (!c) return;
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        c->Output->OpenStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        c->Output->Finish();
        break;
    default:
        break;
    }
}

void TSoundServerOutput::OpenStream() {
    TClip& c = *playing_;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(c.Samples->Rate),
                              static_cast<std::uint8_t>(c.Samples->Channels)};
    // A wave file's channels come in the order of the WAVE_FORMAT_EXTENSIBLE speaker mask.
    pa_channel_map map;
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX);
    c.Stream = pa_stream_new(c.Context, "wave clip", &spec, &map);
    if (!c.Stream) return Finish();
    pa_stream_set_state_callback(c.Stream, OnStreamState, &c);
    pa_stream_set_write_callback(c.Stream, OnWritable, &c);
    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(pa_usec_t{kBufferMs} * 1000, &spec));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(c.Stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        Finish();
}

void TSoundServerOutput::OnStreamState(pa_stream* stream, void* clip) {
    TClip* c = Current(clip);
    if (!c) return;
    const pa_stream_state_t state = pa_stream_get_state(stream);
    // No output device, or the device or the server went away while the clip played.
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) c->Output->Finish();
}

void TSoundServerOutput::OnWritable(pa_stream*, std::size_t bytes, void* clip) {
    if (TClip* c = Current(clip)) c->Output->Write(bytes);
}

void TSoundServerOutput::Write(std::size_t bytes) {
    TClip& c = *playing_;
    const std::size_t sampleBytes = c.Samples->Samples.size() * sizeof(std::int16_t);
    const std::size_t total = c.LeadBytes + sampleBytes;
    while (bytes > 0 && c.Written < total) {
        std::size_t n;
        if (c.Written < c.LeadBytes) {
            n = std::min(bytes, c.LeadBytes - c.Written);
            const std::vector<char> silence(n, '\0');
            if (pa_stream_write(c.Stream, silence.data(), n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return Finish();
        } else {
            const std::size_t at = c.Written - c.LeadBytes;
            n = std::min(bytes, sampleBytes - at);
            const char* from = reinterpret_cast<const char*>(c.Samples->Samples.data()) + at;
            if (pa_stream_write(c.Stream, from, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return Finish();
        }
        c.Written += n;
        bytes -= n;
    }
    if (c.Written < total || c.Drain) return;
    // Handed over whole: the server answers the drain once the last sample has played.
    pa_stream_set_write_callback(c.Stream, nullptr, nullptr);
    c.Drain = pa_stream_drain(c.Stream, OnDrained, &c);
    if (!c.Drain) Finish();
}

void TSoundServerOutput::OnDrained(pa_stream*, int, void* clip) {
    TClip* c = Current(clip);
    if (!c) return;
    // Done: nothing left to cancel when the clip closes.
    pa_operation_unref(std::exchange(c->Drain, nullptr));
    // Played out, or the stream failed on the way: either way the clip has ended.
    c->Output->Finish();
}

void TSoundServerOutput::Finish() {
    if (!playing_) return;
    const std::uint64_t id = playing_->Id;
    QMetaObject::invokeMethod(&receiver_, [this, id] { Ended(id); }, Qt::QueuedConnection);
    Close();
}

// Callbacks first, so that closing calls none of ours; a callback of libpulse's that runs
// this holds its own reference to the object it reports on.
void TSoundServerOutput::Close() {
    std::unique_ptr<TClip> clip = std::move(playing_);
    if (!clip) return;
    if (clip->Drain) {
        pa_operation_cancel(clip->Drain);
        pa_operation_unref(clip->Drain);
    }
    if (clip->Stream) {
        pa_stream_set_state_callback(clip->Stream, nullptr, nullptr);
        pa_stream_set_write_callback(clip->Stream, nullptr, nullptr);
        pa_stream_disconnect(clip->Stream);
        pa_stream_unref(clip->Stream);
    }
    if (clip->Context) {
        pa_context_set_state_callback(clip->Context, nullptr, nullptr);
        pa_context_disconnect(clip->Context);
        pa_context_unref(clip->Context);
    }
}

}  // namespace

std::unique_ptr<IClipOutput> MakeSoundServerOutput() { return std::make_unique<TSoundServerOutput>(); }
