#pragma once

#include <QDialog>

class QProgressBar;

namespace talmira {

/// A small window with a progress bar. Its owner shows it and ends it; the user cannot close it.
class BarraDeProgreso : public QDialog {
    Q_OBJECT

public:
    explicit BarraDeProgreso(QWidget* parent = nullptr);

    void set_title(const QString& title);
    void set_max(int maximum);
    /// 0 shows as 1.
    void set_progress(int value);

    void reject() override {}

private:
    QProgressBar* m_bar;
};

} // namespace talmira
