#include "dial/DialInput.h"

#include "core/Clock.h"
#include "dial/key_bindings.h"
#include "dial/DialRequests.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace pimbrel {

namespace {

constexpr int NOTCH = 120; // eighths of a degree in one wheel notch
constexpr size_t TYPED_LENGTH = 2;
constexpr int MINUTE_STEP = 1;
constexpr int SHIFT_MINUTE_STEP = 10;

bool ctrl(Qt::KeyboardModifiers modifiers) { return modifiers.testFlag(Qt::ControlModifier); }
bool shift(Qt::KeyboardModifiers modifiers) { return modifiers.testFlag(Qt::ShiftModifier); }

// Within the platform's double-click distance on both axes, as the toolkit
// measures it.
bool near(QPointF a, QPointF b)
{
    const qreal distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    return std::abs(a.x() - b.x()) <= distance && std::abs(a.y() - b.y()) <= distance;
}

// The value of the one decimal digit a key typed, full-width forms and other
// scripts' digits included. A superscript two and the like are digits of
// another kind and cannot be read as minutes.
std::optional<int> typed_digit(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    if (chars.size() != 1 || !QChar::isDigit(chars.front()))
        return std::nullopt;
    return QChar::digitValue(chars.front());
}

} // namespace

DialInput::DialInput(DialRequests& requests, const Geometry& geometry, const Clock& clock, QWidget* canvas,
                     QWidget* window)
    : QObject(window)
    , requests_(requests)
    , geometry_(geometry)
    , clock_(clock)
    , canvas_(canvas)
    , window_(window)
{
    canvas->setMouseTracking(true); // hover needs motion without a button held
    canvas->installEventFilter(this);
    window->installEventFilter(this);
}

bool DialInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas_)
        return canvas_event(event);
    if (watched == window_)
        return window_event(event);
    return false;
}

bool DialInput::canvas_event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& e = static_cast<const QMouseEvent&>(*event);
        if (e.button() == Qt::LeftButton) {
            if (!repeats_press(e))
                on_left_down(e);
        } else if (e.button() == Qt::RightButton) {
            series_place_.reset();
            on_right_down(e);
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // Stands for the second press. A left one is dropped, as is every
        // later press of the series, so that a double or triple click acts
        // once; a right one is a press like any other.
        const auto& e = static_cast<const QMouseEvent&>(*event);
        if (e.button() == Qt::LeftButton) {
            repeats_press(e);
        } else if (e.button() == Qt::RightButton) {
            series_place_.reset();
            on_right_down(e);
        }
        return true;
    }
    case QEvent::MouseMove: {
        const auto& e = static_cast<const QMouseEvent&>(*event);
        end_series_beyond(e.globalPosition());
        if (e.buttons().testFlag(Qt::LeftButton))
            on_left_drag(e);
        else
            on_motion(e);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& e = static_cast<const QMouseEvent&>(*event);
        if (e.button() == Qt::LeftButton)
            on_left_up();
        return true;
    }
    case QEvent::Leave:
        on_leave();
        return false;
    case QEvent::Wheel:
        wheel(static_cast<const QWheelEvent&>(*event));
        return true;
    default:
        return false;
    }
}

bool DialInput::window_event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& e = static_cast<const QKeyEvent&>(*event);
    if (e.key() == Qt::Key_Escape)
        requests_.execute(Command::Escape);
    else
        on_key(e);
    return true;
}

void DialInput::wheel(const QWheelEvent& event)
{
    // Some systems turn Shift+wheel into a horizontal scroll.
    const QPoint angle = event.angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0)
        return;
    // A turn back the other way starts afresh rather than paying off the rest.
    if ((delta > 0) != (wheel_rest_ > 0))
        wheel_rest_ = 0;
    wheel_rest_ += delta;
    while (wheel_rest_ >= NOTCH || wheel_rest_ <= -NOTCH) {
        const int notch = wheel_rest_ > 0 ? NOTCH : -NOTCH;
        wheel_rest_ -= notch;
        on_notch(notch > 0, event.modifiers());
    }
}

bool DialInput::repeats_press(const QMouseEvent& event)
{
    const QPointF place = event.globalPosition();
    // Unsigned: a time stamp from before the last press starts a new series.
    const quint64 since = event.timestamp() - series_time_;
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool repeats = series_place_ && since < interval && near(place, *series_place_);
    series_place_ = place;
    series_time_ = event.timestamp();
    return repeats;
}

void DialInput::end_series_beyond(QPointF screen_point)
{
    // As with the toolkit's own double click, straying ends the series.
    if (series_place_ && !near(screen_point, *series_place_))
        series_place_.reset();
}

void DialInput::on_left_down(const QMouseEvent& event)
{
    // A press whose release never came (the window hid meanwhile) must not
    // leave a drag armed for the next one.
    drag_origin_.reset();
    window_->activateWindow();
    window_->setFocus(Qt::MouseFocusReason);

    switch (region_at(geometry_, event.position().x(), event.position().y())) {
    case Region::Help:
        requests_.execute(Command::ShowHelp);
        return;
    case Region::Hide:
        requests_.execute(Command::Hide);
        return;
    case Region::Outside:
        return;
    case Region::Hint:
    case Region::Notice:
    case Region::Dial:
        break;
    }
    if (requests_.execute(ctrl(event.modifiers()) ? Command::CtrlPress : Command::Press))
        return;
    drag_origin_ = event.globalPosition().toPoint() - window_->pos();
    drag_moved_ = false;
}

void DialInput::on_left_drag(const QMouseEvent& event)
{
    if (!drag_origin_)
        return;
    const QPoint place = event.globalPosition().toPoint() - *drag_origin_;
    if (!drag_moved_) {
        if (std::abs(place.x() - window_->x()) < DRAG_THRESHOLD && std::abs(place.y() - window_->y()) < DRAG_THRESHOLD)
            return;
        drag_moved_ = true;
    }
    requests_.move_window(place.x(), place.y());
}

void DialInput::on_left_up()
{
    if (!drag_origin_)
        return;
    drag_origin_.reset();
    if (drag_moved_)
        requests_.window_dropped();
    else
        requests_.show_reminder("Ctrl + Click");
}

void DialInput::on_right_down(const QMouseEvent& event)
{
    if (region_at(geometry_, event.position().x(), event.position().y()) != Region::Dial)
        return;
    requests_.execute(ctrl(event.modifiers()) ? Command::CtrlRightPress : Command::RightPress);
}

void DialInput::on_motion(const QMouseEvent& event)
{
    Region hover = region_at(geometry_, event.position().x(), event.position().y());
    if (hover != Region::Help && hover != Region::Hide)
        hover = Region::Outside;
    if (hover == hover_)
        return;
    hover_ = hover;
    emit hoverChanged();
}

void DialInput::on_leave()
{
    if (hover_ == Region::Outside)
        return;
    hover_ = Region::Outside;
    emit hoverChanged();
}

void DialInput::on_notch(bool up, Qt::KeyboardModifiers modifiers)
{
    if (ctrl(modifiers)) {
        requests_.execute(up ? Command::OpacityUp : Command::OpacityDown);
        return;
    }
    const int step = shift(modifiers) ? SHIFT_MINUTE_STEP : MINUTE_STEP;
    requests_.add_minutes(up ? step : -step);
}

void DialInput::on_key(const QKeyEvent& event)
{
    // By key code, so that Caps Lock, Shift and Ctrl change nothing.
    if (const std::optional<Command> command = command_for_key(event.key())) {
        requests_.execute(*command);
        return;
    }
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        on_notch(true, event.modifiers());
        return;
    case Qt::Key_Down:
    case Qt::Key_Left:
        on_notch(false, event.modifiers());
        return;
    case Qt::Key_Backspace:
        if (!typed_.empty())
            typed_.pop_back();
        typed_until_ = clock_.now() + TYPING_WINDOW;
        apply_typed();
        return;
    default:
        break;
    }
    const std::optional<int> digit = typed_digit(event.text());
    if (!digit)
        return;
    const double now = clock_.now();
    if (now > typed_until_)
        typed_.clear();
    typed_.push_back(static_cast<char>('0' + *digit));
    if (typed_.size() > TYPED_LENGTH)
        typed_.erase(0, typed_.size() - TYPED_LENGTH);
    typed_until_ = now + TYPING_WINDOW;
    apply_typed();
}

void DialInput::apply_typed() { requests_.set_minutes(typed_.empty() ? 0 : std::stoi(typed_)); }

} // namespace pimbrel
