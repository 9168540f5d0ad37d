/*
 * Shows progress in a dialog that sizes itself to its bar.
 */
#include "ui/progress_form.h"

#include <QBoxLayout>
#include <QProgressBar>

namespace talmira {

BarraDeProgreso::BarraDeProgreso(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_bar(new QProgressBar)
{
    setWindowTitle("Form1");
    // The keyboard stays with the screen, whose cancel check waits for an Esc.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_bar->setMinimumWidth(340);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_bar);
}

void BarraDeProgreso::set_title(const QString& title)
{
    setWindowTitle(title);
}

void BarraDeProgreso::set_max(int maximum)
{
    // At least 1, because a `QProgressBar` with both ends at 0 shows a busy indicator instead of
    // progress.
    m_bar->setMaximum(std::max(maximum, 1));
}

void BarraDeProgreso::set_progress(int value)
{
    // The upper limit is the current maximum, so `set_max` comes before the values that need it:
    // with a maximum of 50, 80 shows as 50.
    m_bar->setValue(std::clamp(value, 1, m_bar->maximum()));
}

} // namespace talmira
