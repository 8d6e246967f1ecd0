// The yardsticks for the CPU benchmark: a bare Qt window that wakes ten times
// a second, or, with --idle, one that never wakes on its own.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(165, 165);
    window.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {});
    if (!idle)
        timer.start(100);
    return QApplication::exec();
}
