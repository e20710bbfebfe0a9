// The program's timer: Enabled and Interval as the forms use them. An interval of 0 or
// less means the timer does not run (a bare QTimer at 0 would fire continuously). Setting
// either to what it already is changes nothing; a change starts the count afresh.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Running() const { return timer_.isActive(); }
    // Milliseconds to the next tick; -1 when not running.
    int RemainingMs() const;

    std::function<void()> OnTimer;

private:
    void Apply();
    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};
