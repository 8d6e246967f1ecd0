#include "app/LoopPoster.h"

#include <QMetaObject>
#include <QObject>

namespace pimbrel {

std::shared_ptr<LoopPoster> LoopPoster::create(QObject* target)
{
    return std::shared_ptr<LoopPoster>(new LoopPoster(target));
}

bool LoopPoster::post(std::function<void()> fn)
{
    // The check and the hand-over under one lock: close() cannot slip in
    // between and let the target go.
    const std::lock_guard lock(mutex_);
    if (target_ == nullptr)
        return false;
    QMetaObject::invokeMethod(
        target_,
        [self = shared_from_this(), fn = std::move(fn)] {
            if (self->open())
                fn();
        },
        Qt::QueuedConnection);
    return true;
}

void LoopPoster::close()
{
    const std::lock_guard lock(mutex_);
    target_ = nullptr;
}

bool LoopPoster::open() const
{
    const std::lock_guard lock(mutex_);
    return target_ != nullptr;
}

} // namespace pimbrel
