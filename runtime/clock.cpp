#include "clock.h"

#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace rt {
namespace {

class TimerFdAlarm final : public Alarm {
public:
    TimerFdAlarm()
        : m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
        , m_notifier(m_fd, QSocketNotifier::Read)
    {
        Q_ASSERT(m_fd >= 0);
        connect(&m_notifier, &QSocketNotifier::activated, this, &TimerFdAlarm::expired);
    }
    ~TimerFdAlarm() override
    {
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

    void arm(Nanoseconds deadline) override
    {
        itimerspec spec{};
        // A zero it_value would disarm the timer; a deadline at the epoch is long past anyway.
        const auto ns = std::max<long long>(deadline.count(), 1);
        spec.it_value.tv_sec = time_t(ns / 1'000'000'000);
        spec.it_value.tv_nsec = long(ns % 1'000'000'000);
        timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &spec, nullptr);
    }

private:
    void expired()
    {
        std::uint64_t expirations = 0;
        if (::read(m_fd, &expirations, sizeof expirations) == sizeof expirations)
            emit rang();
    }

    int m_fd;
    QSocketNotifier m_notifier;
};

class SimulatedAlarm final : public Alarm {
public:
    explicit SimulatedAlarm(SimulatedClock &clock) : m_clock(clock)
    {
        m_post.setSingleShot(true);
        connect(&m_post, &QTimer::timeout, this, [this] {
            m_clock.advanceTo(m_deadline);
            emit rang();
        });
    }
    void arm(Nanoseconds deadline) override
    {
        m_deadline = deadline;
        m_post.start(0);
    }

private:
    SimulatedClock &m_clock;
    Nanoseconds m_deadline{0};
    QTimer m_post;
};

} // namespace

Nanoseconds RealClock::now() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::chrono::seconds(ts.tv_sec) + Nanoseconds(ts.tv_nsec);
}

std::unique_ptr<Alarm> RealClock::makeAlarm() { return std::make_unique<TimerFdAlarm>(); }

std::unique_ptr<Alarm> SimulatedClock::makeAlarm() { return std::make_unique<SimulatedAlarm>(*this); }

} // namespace rt
