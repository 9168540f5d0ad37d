/*
 * Builds the coloured band at the head of a screen as a grid of labels, then fills in their texts.
 * The constructor decides from info.band which values exist; setValues can be called at any time
 * afterwards and skips those left null.
 */
#include "forms/widgets/header_band.h"

#include "forms/icons.h"

#include <QGridLayout>
#include <QLabel>

namespace talmira {

namespace {

// The role becomes the object name, by which Look picks colours and type, so renaming one changes
// its appearance. Plain text keeps markup in a title from being interpreted.
QLabel* label(QWidget* band, const char* role, const QString& text = {}, const QString& tip = {})
{
    auto* label = new QLabel(text, band);
    label->setObjectName(role);
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(tip);
    return label;
}

} // namespace

HeaderBand::HeaderBand(const ScreenInfo& info, QWidget* parent)
    : QFrame(parent), m_title(label(this, "title")), m_company(label(this, "company", {}, info.companyTip))
{
    setObjectName("band");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 10, 16, 10);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(0);

    QLabel* picture = label(this, "picture");
    picture->setPixmap(icon(info.picture).pixmap(QSize(28, 28), devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(42, 42);
    grid->addWidget(picture, 0, 0, 2, 1);
    grid->addWidget(m_title, 0, 1);
    grid->addWidget(m_company, 1, 1);
    grid->setColumnStretch(1, 1);

    const auto addValue = [this, grid](const char* caption, const QString& tip) {
        // Read before anything is added, so it is the next free column: caption above, value
        // below.
        const int column = grid->columnCount();
        QLabel* value = label(this, "value", {}, tip);
        grid->addWidget(label(this, "caption", caption), 0, column, Qt::AlignBottom);
        grid->addWidget(value, 1, column);
        return value;
    };
    // info.band must hold a value by now.
    const Band band = *info.band;
    m_company->setVisible(band != Band::TitleOnly);
    if (band == Band::TitleOnly)
        return;
    if (band != Band::Company)
        m_user = addValue("Usuario", info.userTip);
    if (band == Band::Station || band == Band::StationAndDate)
        m_station = addValue("Puesto", "Nombre de la Estación de Trabajo");
    if (band == Band::UserAndDate || band == Band::StationAndDate)
        m_date = addValue("Fecha", "Fecha del Puesto");
}

void HeaderBand::setTitle(const QString& title)
{
    m_title->setText(title);
}

void HeaderBand::setValues(const HeaderValues& values)
{
    m_company->setText(values.company);
    if (m_user)
        m_user->setText(values.user);
    if (m_station)
        m_station->setText(values.station);
    // The date comes from today() at each call, not from the values passed in.
    if (m_date)
        m_date->setText(today().toString(u"dd/MM/yy"));
}

} // namespace talmira
