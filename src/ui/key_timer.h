#pragma once

#include <QTimer>

namespace talmira {

/// Types keys once, after a delay, as if the user had pressed them.
class DaxTimer {
public:
    DaxTimer();

    /// The keys are characters, and key names in braces: "12{TAB}{CTRL+F5}". Replaces what was pending.
    void start(const QString& keys, int milliseconds);
    void stop() { m_timer.stop(); }

    /// Whether keys are pending.
    bool estado() const { return m_timer.isActive(); }
    QString teclas() const { return m_keys; }

private:
    QTimer m_timer;
    QString m_keys;
};

} // namespace talmira
