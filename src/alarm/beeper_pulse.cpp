#include "alarm/Beeper.h"
#include "alarm/Tone.h"
#include "core/diagnostics.h"

#include <dlfcn.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pimbrel {

namespace {

constexpr std::uint32_t SAMPLE_RATE = 44100;
// The server-side buffer. A tone starts within a few tens of milliseconds
// and drain returns about when it has been heard; the buffer still holds
// enough that a busy machine, which may leave this thread or the sound
// server waiting for tens of milliseconds, does not cut gaps into a tone.
constexpr pa_usec_t BUFFER_USEC = 100'000;
constexpr std::uint32_t SERVER_DEFAULT = static_cast<std::uint32_t>(-1);
// A queued tone is passed on in parts this long, so that the thread feeding
// it can look up between two of them: a part waits for room at most this long.
constexpr std::uint32_t PART_SAMPLES = SAMPLE_RATE / 100;
constexpr auto PART_BYTES = static_cast<std::uint32_t>(PART_SAMPLES * sizeof(std::int16_t));
// Loaded only when an alarm is near: the client and the sound file libraries
// it pulls in take a megabyte and more that a countdown does not need.
constexpr const char* PULSE_LIBRARY = "libpulse-simple.so.0";

// The PulseAudio client, opened for one beeper and closed with it. Debian
// builds its libraries never to be unloaded (NODELETE): once an alarm has
// loaded them they stay, and closing only drops the connection.
class PulseLibrary
{
public:
    // Nothing, with the reason logged, when the library cannot be loaded.
    static std::unique_ptr<PulseLibrary> open()
    {
        std::unique_ptr<PulseLibrary> lib(new PulseLibrary(dlopen(PULSE_LIBRARY, RTLD_NOW | RTLD_LOCAL)));
        if (lib->handle_ && lib->find(lib->simple_new, "pa_simple_new") && lib->find(lib->simple_free, "pa_simple_free")
            && lib->find(lib->simple_write, "pa_simple_write") && lib->find(lib->simple_drain, "pa_simple_drain")
            && lib->find(lib->simple_flush, "pa_simple_flush") && lib->find(lib->error_text, "pa_strerror"))
            return lib;
        const char* why = dlerror();
        log_event(LogTopic::Alarm, LogLevel::Failure,
                  std::string("no sound: cannot load ") + PULSE_LIBRARY + ": " + (why ? why : "unknown error"));
        return nullptr;
    }
    ~PulseLibrary()
    {
        if (handle_)
            dlclose(handle_);
    }
    PulseLibrary(const PulseLibrary&) = delete;
    PulseLibrary& operator=(const PulseLibrary&) = delete;

    decltype(&pa_simple_new) simple_new = nullptr;
    decltype(&pa_simple_free) simple_free = nullptr;
    decltype(&pa_simple_write) simple_write = nullptr;
    decltype(&pa_simple_drain) simple_drain = nullptr;
    decltype(&pa_simple_flush) simple_flush = nullptr;
    decltype(&pa_strerror) error_text = nullptr;

private:
    explicit PulseLibrary(void* handle) : handle_(handle) {}

    template <class Fn>
    bool find(Fn& fn, const char* name)
    {
        fn = reinterpret_cast<Fn>(dlsym(handle_, name));
        return fn != nullptr;
    }

    void* handle_;
};

class PulseBeeper final : public Beeper
{
public:
    // Connects once for as long as it is kept; a failed connection makes
    // every tone fail, which ends the run.
    explicit PulseBeeper(std::unique_ptr<PulseLibrary> lib) : lib_(std::move(lib))
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, SAMPLE_RATE, 1};
        // pa_usec_to_bytes() would need libpulse itself, which the simple
        // client only pulls in.
        constexpr auto BUFFER_BYTES =
            static_cast<std::uint32_t>(BUFFER_USEC * SAMPLE_RATE / 1'000'000 * sizeof(std::int16_t));
        // Playback starts as soon as a part has come, not once the buffer is
        // full: the silence before a queued tone may be shorter than that.
        const pa_buffer_attr buffer{SERVER_DEFAULT, BUFFER_BYTES, PART_BYTES, SERVER_DEFAULT, SERVER_DEFAULT};
        int error = 0;
        stream_ = lib_->simple_new(nullptr, "Pimbrel", PA_STREAM_PLAYBACK, nullptr, "Alarm", &format, nullptr, &buffer,
                                   &error);
        if (!stream_)
            log_event(LogTopic::Alarm, LogLevel::Failure,
                      std::string("no sound: cannot reach the PulseAudio server: ") + lib_->error_text(error));
        else
            log_event(LogTopic::Alarm, LogLevel::Note, "sounding through PulseAudio");
    }
    ~PulseBeeper() override
    {
        if (stream_)
            lib_->simple_free(stream_);
    }
    PulseBeeper(const PulseBeeper&) = delete;
    PulseBeeper& operator=(const PulseBeeper&) = delete;

    bool play(double hz, int ms) override
    {
        if (!stream_)
            return false;
        const auto samples = sine_tone(hz, ms, SAMPLE_RATE);
        int error = 0;
        if (lib_->simple_write(stream_, samples.data(), samples.size() * sizeof(samples[0]), &error) == 0
            && lib_->simple_drain(stream_, &error) == 0)
            return true;
        return failed(error);
    }

    // The tone is placed by the silence before it, written at once: the
    // stream plays it out at the server's pace, so the tone sounds at its
    // moment whenever this thread or the program's event loop is next given
    // a processor. The server's own delay is the same as for any tone.
    bool cue(double hz, int ms, double lead) override
    {
        if (!stream_)
            return false;
        tone_ = sine_tone(hz, ms, SAMPLE_RATE);
        passed_ = 0;
        const auto silence = static_cast<std::size_t>(std::max(0.0, lead) * SAMPLE_RATE);
        return silence == 0 || write_silence(silence);
    }

    bool feed_cued() override
    {
        if (!stream_ || tone_.empty() || passed_ >= tone_.size())
            return false;
        const std::size_t part = std::min<std::size_t>(PART_SAMPLES, tone_.size() - passed_);
        int error = 0;
        if (lib_->simple_write(stream_, tone_.data() + passed_, part * sizeof(std::int16_t), &error) != 0)
            return give_up(error);
        passed_ += part;
        return passed_ < tone_.size();
    }

    bool finish_cued() override
    {
        if (!stream_)
            return false;
        while (feed_cued()) {}
        const bool whole = !tone_.empty();
        tone_.clear();
        int error = 0;
        if (!whole)
            return false;
        return lib_->simple_drain(stream_, &error) == 0 || failed(error);
    }

    void drop_cued() override
    {
        tone_.clear();
        int error = 0;
        if (stream_)
            lib_->simple_flush(stream_, &error);
    }

private:
    bool write_silence(std::size_t samples)
    {
        const std::vector<std::int16_t> silence(samples, 0);
        int error = 0;
        return lib_->simple_write(stream_, silence.data(), samples * sizeof(std::int16_t), &error) == 0
            || give_up(error);
    }

    // A queued tone that cannot be passed on is dropped.
    bool give_up(int error)
    {
        tone_.clear();
        return failed(error);
    }

    bool failed(int error)
    {
        log_event(LogTopic::Alarm, LogLevel::Failure, std::string("the sound stopped: ") + lib_->error_text(error));
        return false;
    }

    std::unique_ptr<PulseLibrary> lib_;
    pa_simple* stream_ = nullptr;
    // A queued tone's samples, and how many of them the stream has been given.
    std::vector<std::int16_t> tone_;
    std::size_t passed_ = 0;
};

} // namespace

std::shared_ptr<Beeper> make_platform_beeper()
{
    auto lib = PulseLibrary::open();
    if (!lib)
        return nullptr;
    return std::make_shared<PulseBeeper>(std::move(lib));
}

} // namespace pimbrel
