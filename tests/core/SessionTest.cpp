// The countdown session: start-up from the settings file, what each user
// action changes, saves and flashes, and the alarm.
#include "core/Session.h"
#include "support/fake_clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace pimbrel::test {
namespace {

// Public: the tables of cases below reach it from their lambdas.
class SessionTest : public ::testing::Test
{
public:
    // A session on the settings file `text`, or on no file.
    void start(const std::string& text = "")
    {
        // Empty text writes nothing but also removes nothing, so a later start() without text
        // would read the file an earlier one left. A test that wants the defaults must call it
        // before any file exists.
        if (!text.empty())
            spill(path(), text);
        // Replaces the session of an earlier start(), which is how the tables try many files in
        // one test. The clock is not set back here; a test that needs a known time after a restart
        // sets it itself.
        session = std::make_unique<Session>(path().string(), clock);
    }
    std::filesystem::path path() const { return dir.path() / "timer_config.json"; }
    // Searches the raw text of the file, so a number is best looked for with the comma after it:
    // "minutes": 7 alone would also match 75.
    bool saved(const std::string& member) const { return slurp(path()).find(member) != std::string::npos; }

    // Uses the fake clock's time and the default facts; a test that needs other facts calls
    // execute() directly.
    Change run(Command command) { return session->execute(command, clock.now()); }
    // Moves the clock in one jump and polls once, so a countdown that ran out somewhere inside the
    // jump is noticed only at its end.
    Change poll_after(double seconds)
    {
        clock.advance(seconds);
        return session->poll(clock.now());
    }
    std::string flash() const { return session->flash_at(clock.now()); }
    // The flash text now showing lasts exactly `seconds` from now.
    void expect_flash_lasts(double seconds) const
    {
        // The clock stays where it is and only the time asked about moves, so a test can go on
        // from the same moment afterwards. The text still shows a microsecond before the end and
        // is gone at the end itself.
        const double now = clock.now();
        EXPECT_NE(session->flash_at(now), "");
        EXPECT_EQ(session->flash_at(now + seconds - 1e-6), session->flash_at(now));
        EXPECT_EQ(session->flash_at(now + seconds), "");
    }
    // A one-minute countdown run out, the alarm up.
    void raise_alarm()
    {
        // Needs a set time of one minute and a timer that is not running: on a running one this
        // press would pause it. 61 seconds then pass the 60 second deadline. A failed ASSERT here
        // leaves only this helper, and the calling test carries on.
        run(Command::StartPause);
        poll_after(61);
        ASSERT_TRUE(session->alarm_active());
    }

    ScratchDir dir;
    // Starts at a round 1000.0 so that deadlines and blink phases can be worked out by hand. It is
    // declared before the session because the session goes on reading it, and members are
    // destroyed in reverse order.
    FakeClock clock{1000.0};
    std::unique_ptr<Session> session;
};

TEST_F(SessionTest, ReadsMinutesOfAnyStoredKind)
{
    // Numbers lose their fraction and are held to 0 to 99. Text counts only if it is a whole
    // number, with spaces around it allowed: "7.5" falls back to the default of 5, while twenty
    // nines are still a number and stop at 99. Values of other kinds, true among them, also give
    // 5.
    const std::pair<const char*, int> cases[] = {
        {"7.9", 7},  {"250", 99},    {"-4", 0},      {"\"12\"", 12}, {"\" 42 \"", 42},
        {"null", 5}, {"\"abc\"", 5}, {"\"7.5\"", 5}, {"[3]", 5},     {"{}", 5},
        {"true", 5}, {"1e300", 99},  {"\"\"", 5},    {"\"-3\"", 0},  {"\"99999999999999999999\"", 99},
    };
    for (const auto& [stored, minutes] : cases) {
        SCOPED_TRACE(stored);
        start(std::string("{\"minutes\": ") + stored + "}");
        EXPECT_EQ(session->timer().set_minutes(), minutes);
        EXPECT_EQ(session->timer().state(), TimerState::Idle);
    }
}

TEST_F(SessionTest, ReadsFlagsByTheirTruthValue)
{
    // Zero, null and empty text, lists or objects are false, and the rest are true, even the text
    // "no" and a list holding only 0. Since topmost is true by default, the null row also shows
    // that a stored null is not treated as a missing key.
    const std::pair<const char*, bool> cases[] = {
        {"true", true},  {"false", false}, {"null", false}, {"0", false},  {"0.0", false}, {"2", true},
        {"\"\"", false}, {"\"no\"", true}, {"[]", false},   {"[0]", true}, {"{}", false},
    };
    for (const auto& [stored, want] : cases) {
        SCOPED_TRACE(stored);
        start(std::string("{\"muted\": ") + stored + ", \"topmost\": " + stored + "}");
        EXPECT_EQ(session->choices().muted, want);
        EXPECT_EQ(session->choices().topmost, want);
    }
}

TEST_F(SessionTest, DefaultsWithoutAFileAndKeepsAnUnknownLanguageUntilSet)
{
    start();
    EXPECT_EQ(session->timer().set_minutes(), 5);
    EXPECT_EQ(session->choices(), Choices{});
    EXPECT_DOUBLE_EQ(session->window_opacity(), 1.0);

    start(R"({"help_lang": "de", "opacity": 0.5})");
    // An unknown language reads as no choice at all, while the file keeps its "de".
    EXPECT_EQ(session->choices().help_lang, std::nullopt);
    EXPECT_DOUBLE_EQ(session->window_opacity(), 0.5);
    // Muting saves, but only its own key, so the unknown language survives a write of the file.
    run(Command::Mute);
    EXPECT_TRUE(saved("\"help_lang\": \"de\""));
    // A language the program does not have is refused: neither the choice nor the file changes.
    // "ko" below is accepted and replaces "de".
    session->set_help_lang("fr");
    EXPECT_TRUE(saved("\"help_lang\": \"de\""));
    session->set_help_lang("ko");
    EXPECT_EQ(session->choices().help_lang, "ko");
    EXPECT_TRUE(saved("\"help_lang\": \"ko\""));
}

TEST_F(SessionTest, ToggleFlashesWhatHappened)
{
    // With zero minutes there is nothing to count down, so the command answers with a flash and
    // the timer stays idle.
    start(R"({"minutes": 0})");
    EXPECT_TRUE(run(Command::StartPause).shows);
    EXPECT_EQ(flash(), "SET TIME");
    EXPECT_EQ(session->timer().state(), TimerState::Idle);

    session->set_minutes(5, clock.now());
    run(Command::StartPause);
    EXPECT_EQ(flash(), "START");
    expect_flash_lasts(1.4);
    clock.advance(10);
    // The timer's own query runs on the session's clock, as the steps do.
    EXPECT_DOUBLE_EQ(session->timer().remaining_seconds(), 290.0);
    // The change carries a snapshot taken after the step, so it already reads paused, with 300 -
    // 10 = 290 seconds left.
    const Change paused = run(Command::StartPause);
    EXPECT_EQ(flash(), "PAUSE");
    EXPECT_EQ(paused.shot.state, TimerState::Paused);
    EXPECT_EQ(paused.shot.seconds, 290);
    // Resetting from a pause drops the 290 seconds left and goes back to the full set time of 300.
    run(Command::Reset);
    EXPECT_EQ(flash(), "RESET");
    EXPECT_EQ(session->timer().state(), TimerState::Idle);
    EXPECT_DOUBLE_EQ(session->timer().remaining_seconds(), 300.0);
}

TEST_F(SessionTest, FinishRaisesTheAlarmOnceAndShowsTheWindowOpaque)
{
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "with sound");
        // The first pass leaves the clock more than a minute on; each pass starts again from the
        // same time.
        clock.set(1000.0);
        start(std::string(R"({"minutes": 1, "opacity": 0.4, "muted": )") + (muted ? "true}" : "false}"));
        run(Command::StartPause);
        // 0.05 seconds short of the deadline: the poll must neither raise the alarm nor ask a
        // window or the sound to act.
        const Change before = poll_after(59.95);
        EXPECT_FALSE(session->alarm_active());
        EXPECT_FALSE(before.dial);
        EXPECT_EQ(before.sound, Sound::Keep);

        // The clock is now 60.05 seconds past the start, the first poll after the deadline.
        const Change raised = poll_after(0.1);
        EXPECT_TRUE(session->alarm_active());
        EXPECT_EQ(raised.shot.phase, Phase::Alarm);
        EXPECT_TRUE(raised.dial);
        EXPECT_TRUE(session->view().dial);
        EXPECT_EQ(raised.sound, muted ? Sound::Keep : Sound::Start);
        // The chosen opacity is still 0.4, but the window's has gone from 0.4 to 1.0, so the
        // window has to be told.
        EXPECT_TRUE(raised.opacity);
        EXPECT_DOUBLE_EQ(session->window_opacity(), 1.0);

        // The alarm stays up on later ticks, raised once, until an action ends it.
        const Change later = poll_after(30);
        EXPECT_TRUE(session->alarm_active());
        EXPECT_FALSE(later.dial);
        EXPECT_EQ(later.sound, Sound::Keep);
        const Change ended = run(Command::StartPause);
        EXPECT_FALSE(session->alarm_active());
        EXPECT_EQ(session->timer().state(), TimerState::Idle);
        // Stop is sent in the muted pass too, where no sound was started, so whoever plays the
        // sound must accept a stop with nothing playing.
        EXPECT_EQ(ended.sound, Sound::Stop);
        EXPECT_TRUE(ended.opacity);
        EXPECT_DOUBLE_EQ(session->window_opacity(), 0.4);
    }
}

TEST_F(SessionTest, EndingAnAlarmByToggleShowsNoFlashAndByResetOrStopFlashes)
{
    start(R"({"minutes": 1})");
    // Each way ends the alarm, but they differ in what else they do: start/pause starts no new
    // countdown, the right clicks don't reset or remind as they would without an alarm, and the
    // wheel still adds its minute, 1 + 1 = 2.
    const struct
    {
        const char* way;
        std::function<Change(SessionTest&)> end;
        const char* flash;
    } ways[] = {
        {"start/pause", [](SessionTest& t) { return t.run(Command::StartPause); }, ""},
        {"reset", [](SessionTest& t) { return t.run(Command::Reset); }, "RESET"},
        {"a click", [](SessionTest& t) { return t.run(Command::Press); }, "STOP"},
        {"a click with Ctrl", [](SessionTest& t) { return t.run(Command::CtrlPress); }, "STOP"},
        {"a right click", [](SessionTest& t) { return t.run(Command::RightPress); }, ""},
        {"a right click with Ctrl", [](SessionTest& t) { return t.run(Command::CtrlRightPress); }, ""},
        {"the wheel", [](SessionTest& t) { return t.session->add_minutes(1, t.clock.now()); }, "2 MIN"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Gives each row the one-minute countdown that raise_alarm() needs, whatever the row
        // before did to the set time.
        session->set_minutes(1, clock.now());
        raise_alarm();
        clock.advance(2); // the START flash has expired
        const Change ended = w.end(*this);
        EXPECT_FALSE(session->alarm_active());
        EXPECT_EQ(session->timer().state(), TimerState::Idle);
        EXPECT_EQ(ended.sound, Sound::Stop);
        // Set also for the ways that leave no flash, so it can't be worked out from the flash
        // text.
        EXPECT_TRUE(ended.shows);
        EXPECT_EQ(flash(), w.flash);
        EXPECT_FALSE(ended.passed) << "a press that ends the alarm does nothing else";
    }
}

// With no alarm up, a press does what its button and Ctrl say, and touches
// neither the sound nor the window; a plain click is the dial's own (a drag).
TEST_F(SessionTest, PressesWithoutAnAlarm)
{
    start(R"({"minutes": 1})");
    // The order of the rows matters because they share one session: the click with Ctrl starts the
    // countdown, and the right click with Ctrl then has a running timer to reset to idle.
    const struct
    {
        Command press;
        bool passed;
        const char* flash;
        TimerState state;
    } cases[] = {
        {Command::Press, true, "", TimerState::Idle},
        {Command::RightPress, false, "Ctrl + R-Click", TimerState::Idle},
        {Command::CtrlPress, false, "START", TimerState::Running},
        {Command::CtrlRightPress, false, "RESET", TimerState::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.press));
        clock.advance(2); // the last flash has expired
        const Change change = run(c.press);
        // Only the plain press is passed on; the other three are used up by the session.
        EXPECT_EQ(change.passed, c.passed);
        EXPECT_EQ(change.sound, Sound::Keep);
        EXPECT_FALSE(change.opacity);
        EXPECT_EQ(flash(), c.flash);
        EXPECT_EQ(session->timer().state(), c.state);
    }
}

TEST_F(SessionTest, MuteAndTopmostSaveAndFlash)
{
    start();
    // Muting asks for a stop even with no alarm up. Unmuting below asks for nothing, as no alarm
    // is there to sound.
    EXPECT_EQ(run(Command::Mute).sound, Sound::Stop);
    EXPECT_EQ(flash(), "MUTE");
    EXPECT_TRUE(saved("\"muted\": true"));
    EXPECT_EQ(run(Command::Mute).sound, Sound::Keep);
    EXPECT_EQ(flash(), "SOUND");
    EXPECT_TRUE(saved("\"muted\": false"));

    // The flag on_top only says that the window has to follow; the new value is read from
    // choices().topmost, which starts out true.
    const Change off = run(Command::OnTop);
    EXPECT_TRUE(off.on_top);
    EXPECT_FALSE(session->choices().topmost);
    EXPECT_EQ(flash(), "TOP OFF");
    EXPECT_TRUE(saved("\"topmost\": false"));
    run(Command::OnTop);
    EXPECT_EQ(flash(), "TOP ON");
    EXPECT_TRUE(saved("\"topmost\": true"));
}

TEST_F(SessionTest, MuteDuringAlarmStopsTheSoundAndKeepsTheVisualAlarm)
{
    start(R"({"minutes": 1})");
    raise_alarm();
    const Change muted = run(Command::Mute);
    // Muting ends the sound alone: the phase stays Alarm and the window stays opaque until an
    // action ends the alarm.
    EXPECT_EQ(muted.sound, Sound::Stop);
    EXPECT_TRUE(session->alarm_active());
    EXPECT_EQ(muted.shot.phase, Phase::Alarm);
    EXPECT_DOUBLE_EQ(session->window_opacity(), 1.0);
    EXPECT_EQ(flash(), "MUTE");
}

TEST_F(SessionTest, OpacityStepsStayOnTheGridAndStopAtTheBounds)
{
    start();
    // From 1.0 down to 0.3 takes 14 steps of 0.05, so the last two presses fall on the lower
    // bound. They still report an opacity change.
    for (int i = 1; i <= 16; ++i) {
        EXPECT_TRUE(run(Command::OpacityDown).opacity);
        // Rounded to hundredths, as the session's value must be: subtracting 0.05 again and again
        // would drift off the grid in binary fractions. Step 3 gives 0.85, and step 15 would give
        // 0.25 but is held at 0.3.
        const double want = std::max(0.3, std::round((1.0 - 0.05 * i) * 100) / 100);
        EXPECT_DOUBLE_EQ(session->choices().opacity, want) << i;
    }
    EXPECT_EQ(flash(), "30% OPAQUE");
    EXPECT_DOUBLE_EQ(session->window_opacity(), 0.3);
    EXPECT_TRUE(saved("\"opacity\": 0.3,"));
    for (int i = 0; i < 14; ++i)
        run(Command::OpacityUp);
    EXPECT_DOUBLE_EQ(session->choices().opacity, 1.0);
    EXPECT_EQ(flash(), "100% OPAQUE");
    session->set_opacity(0.85, clock.now());
    EXPECT_EQ(flash(), "85% OPAQUE");
    // The comma makes this fail if the file held a longer number such as 0.8500000000000001.
    EXPECT_TRUE(saved("\"opacity\": 0.85,"));
}

TEST_F(SessionTest, OpacityDuringAlarmWaitsForItsEnd)
{
    start(R"({"minutes": 1, "muted": true})");
    raise_alarm();
    // The choice is taken and saved at once, but the window stays at 1.0 while the alarm is up.
    // Ending the alarm then shows the new 0.6, not the opacity from before it.
    session->set_opacity(0.6, clock.now());
    EXPECT_DOUBLE_EQ(session->window_opacity(), 1.0);
    EXPECT_TRUE(saved("\"opacity\": 0.6,"));
    run(Command::RightPress);
    EXPECT_DOUBLE_EQ(session->window_opacity(), 0.6);
}

TEST_F(SessionTest, MinutesAreClampedSavedAndFlashed)
{
    start();
    // Each row goes on from the minutes the last one left: 42, then 42 + 100 held at 99, then -3
    // held at 0, then 0 + 7 = 7.
    const struct
    {
        std::function<Change(Session&, double)> set;
        int minutes;
    } cases[] = {
        {[](Session& s, double now) { return s.set_minutes(42, now); }, 42},
        {[](Session& s, double now) { return s.add_minutes(100, now); }, 99},
        {[](Session& s, double now) { return s.set_minutes(-3, now); }, 0},
        {[](Session& s, double now) { return s.add_minutes(7, now); }, 7},
    };
    for (const auto& c : cases) {
        const Change change = c.set(*session, clock.now());
        EXPECT_EQ(change.shot.set_minutes, c.minutes);
        // The flash and the file show the minutes after clamping, so asking for -3 answers "0
        // MIN".
        EXPECT_EQ(flash(), std::to_string(c.minutes) + " MIN");
        EXPECT_TRUE(saved("\"minutes\": " + std::to_string(c.minutes) + ","));
    }
}

TEST_F(SessionTest, NewFlashReplacesTheOldForItsOwnTimeThenTheStateShows)
{
    start();
    // This flash would end at 1001.4. The next one begins at 1001.0 and must last until 1002.4,
    // neither cut short by the old end nor followed by the old text.
    run(Command::Mute);
    clock.advance(1.0);
    run(Command::OnTop);
    EXPECT_EQ(flash(), "TOP OFF");
    expect_flash_lasts(1.4);
    // A reminder replaces the running flash in the same way and gets the same 1.4 seconds.
    session->show_reminder("CTRL+CLICK", clock.now());
    EXPECT_EQ(flash(), "CTRL+CLICK");
    clock.advance(1.4);
    EXPECT_EQ(flash(), "");
}

// The views show the choices again exactly when a step changed one.
TEST_F(SessionTest, AChangeSaysWhenTheChoicesChanged)
{
    start();
    // The rows run in order on one session. By the time the countdown starts the set time is 5 + 1
    // = 6 minutes, so the one-second poll is a plain tick and cannot raise the alarm.
    const std::pair<std::function<Change()>, bool> cases[] = {
        {[this] { return run(Command::Mute); }, true},
        {[this] { return run(Command::OnTop); }, true},
        {[this] { return run(Command::OpacityDown); }, true},
        {[this] { return session->set_opacity(0.5, clock.now()); }, true},
        {[this] { return session->add_minutes(1, clock.now()); }, true},
        {[this] { return run(Command::StartPause); }, false},
        {[this] { return poll_after(1); }, false},
        {[this] { return run(Command::Reset); }, false},
        {[this] { return run(Command::ShowHelp); }, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].first().choices, cases[i].second) << "case " << i;
}

// What shows is the session's: each window command changes it, and the
// change says which window must follow. Facts only the windows know (a
// dial out of view, no tray) are handed in with the command.
TEST_F(SessionTest, WindowCommandsChangeWhatShows)
{
    start();
    // The first fact is whether the dial is in view, the second whether there is a tray. Facts
    // left at their defaults act as in view with a tray: the first row hides the dial, and the
    // close request with a tray does not quit.
    const Facts out_of_view{false, true};
    const Facts no_tray{true, false};
    const struct
    {
        const char* what;
        View before;
        Command command;
        Facts facts;
        View after;
        bool dial;
        bool help;
        bool quit;
    } cases[] = {
        // what, before, command, facts, after, the dial follows, help follows, quit
        {"the tray hides a dial in view", {true, false}, Command::ShowHide, {}, {false, false}, true, false, false},
        {"the tray shows a hidden dial", {false, false}, Command::ShowHide, {}, {true, false}, true, false, false},
        {"the tray brings a dial out of view",
         {true, false},
         Command::ShowHide,
         out_of_view,
         {true, false},
         true,
         false,
         false},
        {"a second launch", {false, true}, Command::Show, {}, {true, true}, true, false, false},
        {"HIDE", {true, true}, Command::Hide, {}, {false, true}, true, false, false},
        {"Esc closes help first", {true, true}, Command::Escape, {}, {true, false}, false, true, false},
        {"Esc then hides the dial", {true, false}, Command::Escape, {}, {false, false}, true, false, false},
        {"the close request with a tray", {true, true}, Command::Close, {}, {false, true}, true, false, false},
        {"the close request without one", {true, false}, Command::Close, no_tray, {true, false}, false, false, true},
        {"HELP", {true, false}, Command::ShowHelp, {}, {true, true}, false, true, false},
        {"HELP while open brings it forward", {true, true}, Command::ShowHelp, {}, {true, true}, false, true, false},
        {"H opens", {true, false}, Command::ToggleHelp, {}, {true, true}, false, true, false},
        {"H closes", {true, true}, Command::ToggleHelp, {}, {true, false}, false, true, false},
        {"help's own close", {true, true}, Command::CloseHelp, {}, {true, false}, false, true, false},
        {"quit", {true, false}, Command::Quit, {}, {true, false}, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The state before, reached through the commands themselves.
        if (session->view().dial != c.before.dial)
            run(c.before.dial ? Command::Show : Command::Hide);
        if (session->view().help != c.before.help)
            run(Command::ToggleHelp);
        // Calls execute() itself, since run() has no way to hand in the row's facts. The commands
        // above only set the scene, and their changes are not checked.
        const Change change = session->execute(c.command, clock.now(), c.facts);
        EXPECT_EQ(session->view().dial, c.after.dial);
        EXPECT_EQ(session->view().help, c.after.help);
        EXPECT_EQ(change.dial, c.dial);
        EXPECT_EQ(change.help, c.help);
        EXPECT_EQ(change.quit, c.quit);
        // Window commands answer through the windows alone: no flash is set and nothing new is
        // drawn on the dial.
        EXPECT_FALSE(change.shows);
        EXPECT_EQ(flash(), "");
    }
    // What shows is not one of the saved choices, so after all these commands the file has still
    // not been created.
    EXPECT_FALSE(std::filesystem::exists(path())) << "nothing to save";
}

TEST_F(SessionTest, BlinkPhaseFollowsTheClockEveryPointFourSeconds)
{
    start(R"({"minutes": 1, "muted": true})");
    run(Command::StartPause);
    // Also exactly the deadline, 1000 + 60: a poll at that very moment already raises the alarm.
    clock.set(1060.0); // 2650: even
    session->poll(clock.now());
    ASSERT_TRUE(session->alarm_active());
    // Divided by 0.4 the times fall in spans 2650, 2651, 2651 and 2652; even spans are lit and odd
    // ones dark. Each time goes straight to poll(), so the fake clock stays at 1060.
    const std::pair<double, bool> phases[] = {{1060.39, true}, {1060.4, false}, {1060.79, false}, {1060.8, true}};
    for (const auto& [t, lit] : phases)
        EXPECT_EQ(session->poll(t).shot.blink, lit) << t;
}

TEST_F(SessionTest, ColonBlinksEveryHalfSecondOnlyWhileRunning)
{
    start();
    run(Command::StartPause);
    const struct
    {
        double at;
        bool running;
        bool lit;
    } cases[] = {{1000.2, true, true}, {1000.7, true, false}, {1001.1, true, true}, {1001.6, false, true}};
    // In half seconds the times fall in spans 2000, 2001, 2002 and 2003, with even spans lit. The
    // last is odd and would be dark while running; the pause made just before it keeps the colon
    // lit.
    for (const auto& c : cases) {
        clock.set(c.at);
        if (!c.running)
            run(Command::StartPause);
        const Snapshot shot = session->snapshot(c.at);
        EXPECT_EQ(shot.state == TimerState::Running, c.running);
        EXPECT_EQ(shot.colon_lit, c.lit) << "at " << c.at;
    }
}

// What a step answered the user, for a screen reader to say again when
// nothing it tells of changed.
TEST_F(SessionTest, AStepThatFlashesItsAnswerSaysWhatItAnswered)
{
    start();
    // The answer is not the same as the flash: a reminder flashes but answers nothing, and muting
    // answers with the countdown. The rows share one session, so the tick falls in the countdown
    // that Space started and the reset ends it.
    const struct
    {
        const char* what;
        std::function<Change(SessionTest&)> step;
        Answer answer;
    } cases[] = {
        {"Space", [](SessionTest& t) { return t.run(Command::StartPause); }, Answer::Countdown},
        {"a tick", [](SessionTest& t) { return t.poll_after(1); }, Answer::None},
        {"reset", [](SessionTest& t) { return t.run(Command::Reset); }, Answer::Countdown},
        {"mute", [](SessionTest& t) { return t.run(Command::Mute); }, Answer::Countdown},
        {"an arrow", [](SessionTest& t) { return t.session->add_minutes(1, t.clock.now()); }, Answer::Countdown},
        {"digits", [](SessionTest& t) { return t.session->set_minutes(3, t.clock.now()); }, Answer::Countdown},
        {"]", [](SessionTest& t) { return t.run(Command::OpacityUp); }, Answer::Opacity},
        {"the tray's opacity", [](SessionTest& t) { return t.session->set_opacity(0.5, t.clock.now()); },
         Answer::Opacity},
        {"a reminder", [](SessionTest& t) { return t.session->show_reminder("CTRL+CLICK", t.clock.now()); },
         Answer::None},
        {"show help", [](SessionTest& t) { return t.run(Command::ShowHelp); }, Answer::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.step(*this).answer, c.answer) << c.what;
}

} // namespace
} // namespace pimbrel::test
