// The floor for the desktop benchmarks: the least a dial with a seconds
// readout must do. It counts 99 minutes down and shows MM:SS, the colon
// blinking on the half seconds between the whole ones (three small repaints
// a second, text included), and a tray icon with the minutes left, renewed
// when they change. Nothing else: no shape, no translucency, no settings.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int SIZE = 165;
constexpr int TRAY_PX = 22;
constexpr long long COUNTDOWN_MS = 99LL * 60 * 1000;
const QRect DIGITS{20, 60, 125, 45};
const QRect COLON{75, 60, 15, 45};

class BareDial final : public QWidget
{
public:
    BareDial()
    {
        setWindowTitle(QStringLiteral("bare dial"));
        setFixedSize(SIZE, SIZE);
        QFont big = font();
        big.setPixelSize(36);
        setFont(big);
        started_.start();
        tray_.show();
        renew_tray();
        digits_.setTimerType(Qt::PreciseTimer);
        colon_.setTimerType(Qt::PreciseTimer);
        connect(&digits_, &QTimer::timeout, this, [this] {
            renew_tray();
            update(DIGITS);
        });
        // The colon changes on the half seconds, a quarter second off the
        // digits: three wake-ups a second, as the dial has.
        connect(&colon_, &QTimer::timeout, this, [this] {
            colon_lit_ = !colon_lit_;
            update(COLON);
        });
        digits_.start(1000);
        QTimer::singleShot(250, this, [this] { colon_.start(500); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::red);
        const long long left = seconds_left();
        painter.drawText(
            DIGITS, Qt::AlignCenter,
            QStringLiteral("%1 %2").arg(left / 60, 2, 10, QLatin1Char('0')).arg(left % 60, 2, 10, QLatin1Char('0')));
        if (colon_lit_)
            painter.drawText(COLON, Qt::AlignCenter, QStringLiteral(":"));
    }

private:
    long long seconds_left() const { return (COUNTDOWN_MS - started_.elapsed() + 999) / 1000; }

    void renew_tray()
    {
        const long long minutes = (seconds_left() + 59) / 60;
        if (minutes == shown_minutes_)
            return;
        shown_minutes_ = minutes;
        QPixmap pixmap(TRAY_PX, TRAY_PX);
        pixmap.fill(Qt::black);
        QPainter painter(&pixmap);
        painter.setPen(Qt::white);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(minutes));
        painter.end();
        tray_.setIcon(QIcon(pixmap));
    }

    QElapsedTimer started_;
    QTimer digits_;
    QTimer colon_;
    QSystemTrayIcon tray_;
    long long shown_minutes_ = -1;
    bool colon_lit_ = true;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BareDial dial;
    dial.show();
    return QApplication::exec();
}
