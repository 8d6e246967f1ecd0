#include "alarm/Beeper.h"
#include "alarm/Tone.h"
#include "core/diagnostics.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstdint>
#include <string>

namespace pimbrel {

namespace {

constexpr std::uint32_t SAMPLE_RATE = 44100;
// The server-side buffer. A tone starts within a few tens of milliseconds
// and drain returns about when it has been heard; the buffer still holds
// enough that a busy machine, which may leave this thread or the sound
// server waiting for tens of milliseconds, does not cut gaps into a tone.
constexpr pa_usec_t BUFFER_USEC = 100'000;
constexpr std::uint32_t SERVER_DEFAULT = static_cast<std::uint32_t>(-1);

class PulseBeeper final : public Beeper
{
public:
    // Connects once for the whole run; a failed connection makes every
    // tone fail, which ends the run.
    PulseBeeper()
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, SAMPLE_RATE, 1};
        const pa_buffer_attr buffer{SERVER_DEFAULT, static_cast<std::uint32_t>(pa_usec_to_bytes(BUFFER_USEC, &format)),
                                    SERVER_DEFAULT, SERVER_DEFAULT, SERVER_DEFAULT};
        int error = 0;
        stream_ =
            pa_simple_new(nullptr, "Pimbrel", PA_STREAM_PLAYBACK, nullptr, "Alarm", &format, nullptr, &buffer, &error);
        if (!stream_)
            log_event(LogTopic::Alarm, LogLevel::Failure,
                      std::string("no sound: cannot reach the PulseAudio server: ") + pa_strerror(error));
        else
            log_event(LogTopic::Alarm, LogLevel::Note, "sounding through PulseAudio");
    }
    ~PulseBeeper() override
    {
        if (stream_)
            pa_simple_free(stream_);
    }
    PulseBeeper(const PulseBeeper&) = delete;
    PulseBeeper& operator=(const PulseBeeper&) = delete;

    bool play(double hz, int ms) override
    {
        if (!stream_)
            return false;
        const auto samples = sine_tone(hz, ms, SAMPLE_RATE);
        int error = 0;
        if (pa_simple_write(stream_, samples.data(), samples.size() * sizeof(samples[0]), &error) == 0
            && pa_simple_drain(stream_, &error) == 0)
            return true;
        log_event(LogTopic::Alarm, LogLevel::Failure, std::string("the sound stopped: ") + pa_strerror(error));
        return false;
    }

private:
    pa_simple* stream_ = nullptr;
};

} // namespace

std::shared_ptr<Beeper> make_platform_beeper() { return std::make_shared<PulseBeeper>(); }

} // namespace pimbrel
