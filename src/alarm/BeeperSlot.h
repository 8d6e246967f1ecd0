#pragma once

#include "alarm/Beeper.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace pimbrel {

// Holds one beeper made ahead of an alarm, so that the first tone need not
// wait for the sound server. The player fills and empties it from the event
// loop; a run borrows what it holds. Shared, as a run may outlive the player.
class BeeperSlot
{
public:
    // A beeper lent to a run; `beeper` is null when none could be made.
    struct Loan
    {
        std::shared_ptr<Beeper> beeper;
        std::uint64_t generation;
    };

    // Claims the empty slot for a beeper about to be made; nothing when the
    // slot is already full or being filled. Hand what it returns to fill().
    std::optional<std::uint64_t> claim();
    // Puts what the claim made in the slot, or lets it go when the slot was
    // emptied in the meantime.
    void fill(std::uint64_t generation, std::shared_ptr<Beeper> beeper);
    // Waits while a claim is being filled, then lends what the slot holds;
    // nothing when it is empty or already lent.
    std::optional<Loan> borrow();
    // Ends a loan; a beeper that failed is dropped, so the next claim makes
    // a new one.
    void give_back(const Loan& loan, bool failed);
    // Empties the slot and hands over its beeper, which may still be lent.
    std::shared_ptr<Beeper> take();

private:
    enum class State { Empty, Filling, Full };

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Empty;
    bool lent_ = false;
    std::shared_ptr<Beeper> beeper_;
    // Counts the times the slot was emptied: a late fill or return of an
    // earlier filling is told apart by it.
    std::uint64_t generation_ = 0;
};

} // namespace pimbrel
