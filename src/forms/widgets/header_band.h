#pragma once

#include "forms/screen.h"

#include <QFrame>

class QLabel;

namespace talmira {

/// The band across the top of every screen: picture, title and company; and user, station and date as asked.
class HeaderBand : public QFrame {
public:
    HeaderBand(const ScreenInfo& info, QWidget* parent);

    void setTitle(const QString& title);
    void setValues(const HeaderValues& values);

private:
    QLabel* m_title;
    QLabel* m_company;
    QLabel* m_user = nullptr;
    QLabel* m_station = nullptr;
    QLabel* m_date = nullptr;
};

} // namespace talmira
