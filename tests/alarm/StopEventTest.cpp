#include "alarm/StopEvent.h"

#include <gtest/gtest.h>

#include <thread>

namespace pimbrel {
namespace {

TEST(StopEventTest, TimedWaitEndsWhenSetOrTimedOut)
{
    StopEvent event;
    EXPECT_FALSE(event.wait(0.01));
    EXPECT_FALSE(event.is_set());

    // An hour-long wait returns only because another thread sets the event.
    std::thread setter([&event] { event.set(); });
    EXPECT_TRUE(event.wait(3600.0));
    setter.join();

    EXPECT_TRUE(event.is_set());
    EXPECT_TRUE(event.wait(0.0));
    event.set(); // setting twice is harmless
    EXPECT_TRUE(event.is_set());
}

} // namespace
} // namespace pimbrel
