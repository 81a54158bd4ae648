// How steadily a 40 ms Qt timer ticks on Windows: counts the ticks of ten seconds and the spread of
// their periods, and prints one line. By default a precise timer, the kind that drives the game's
// blocks (Qt serves it with the multimedia timer); with the argument "coarse" a coarse one, which
// Qt serves with the plain system timers, as it does a precise one when no multimedia timer is
// left. Built for Windows by bench/windows/wine-timer-probe and run there under Wine.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    constexpr int interval = 40;
    constexpr int seconds = 10;
    QTimer timer;
    const bool coarse = argc > 1 && QByteArray(argv[1]) == "coarse";
    timer.setTimerType(coarse ? Qt::CoarseTimer : Qt::PreciseTimer);
    timer.setInterval(interval);
    QElapsedTimer clock;
    std::vector<double> periods;
    qint64 last = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        periods.push_back((now - last) / 1e6);
        last = now;
        if (now >= seconds * 1000000000LL)
            application.quit();
    });
    clock.start();
    timer.start();
    application.exec();

    std::vector<double> sorted = periods;
    std::sort(sorted.begin(), sorted.end());
    const double mean = clock.nsecsElapsed() / 1e6 / periods.size();
    std::printf(
        "%s timer: ticks %zu in %d s (%.2f a second), mean period %.2f ms, median %.2f ms, p99 %.2f ms\n",
        coarse ? "coarse" : "precise", periods.size(), seconds, periods.size() / double(seconds), mean,
        sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100]);
    return 0;
}
