/*
 * Passes one beeper from its maker to borrowers, one loan at a time, under a mutex. After claim(),
 * borrow() blocks until fill() or take(). Emptying the slot raises the generation, which outdates
 * earlier claims and loans.
 */
#include "alarm/BeeperSlot.h"

#include <utility>

namespace pimbrel {

std::optional<std::uint64_t> BeeperSlot::claim()
{
    const std::lock_guard lock(mutex_);
    if (state_ != State::Empty)
        return std::nullopt;
    state_ = State::Filling;
    return generation_;
}

void BeeperSlot::fill(std::uint64_t generation, std::shared_ptr<Beeper> beeper)
{
    {
        const std::lock_guard lock(mutex_);
        // Claimed at 4, taken, then claimed again at 5: a late fill for 4 finds Filling too, and
        // only the generation keeps it out.
        if (generation == generation_ && state_ == State::Filling) {
            beeper_ = std::move(beeper);
            state_ = State::Full;
        }
    }
    changed_.notify_all();
    // A beeper the slot did not keep goes here, outside the lock.
}

std::optional<BeeperSlot::Loan> BeeperSlot::borrow()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::Filling; });
    // A null beeper also makes the slot Full, so borrowers must check the loan's pointer.
    if (state_ != State::Full || lent_)
        return std::nullopt;
    lent_ = true;
    return Loan{beeper_, generation_};
}

void BeeperSlot::give_back(const Loan& loan, bool failed)
{
    // Declared before the lock, so the beeper is let go after unlocking.
    std::shared_ptr<Beeper> dropped;
    const std::lock_guard lock(mutex_);
    if (loan.generation != generation_)
        return;
    lent_ = false;
    if (failed) {
        dropped = std::move(beeper_);
        state_ = State::Empty;
        ++generation_;
    }
}

std::shared_ptr<Beeper> BeeperSlot::take()
{
    std::shared_ptr<Beeper> beeper;
    {
        const std::lock_guard lock(mutex_);
        beeper = std::move(beeper_);
        state_ = State::Empty;
        lent_ = false;
        ++generation_;
    }
    changed_.notify_all();
    return beeper;
}

} // namespace pimbrel
