#include "forms/widgets/style.h"

#include "database/connection.h"
#include "forms/icons.h"
#include "forms/messages.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>

#include <array>

namespace talmira {

namespace {

QPalette lightPalette()
{
    QPalette palette(QColor(0xf7, 0xf5, 0xf4), QColor(0xf7, 0xf5, 0xf4));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(0x2b, 0x25, 0x27));
        palette.setColor(QPalette::Disabled, role, QColor(0x85, 0x7c, 0x7f));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xfb, 0xf9, 0xf8));
    palette.setColor(QPalette::Highlight, wineColour);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

/// Fusion, with the arrow of a crowded menu bar taken from our own icons: Qt's bitmap for it would have
/// every installed image reader loaded, at each start, to find out what it is. The buttons of a window's
/// title are read once each; Fusion reads their pictures afresh for every window that opens.
class Look : public QProxyStyle {
public:
    Look() : QProxyStyle("Fusion") {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton)
            return icon("siguiente");
        if (which < SP_TitleBarMinButton || which > SP_TitleBarNormalButton)
            return QProxyStyle::standardIcon(which, option, widget);
        QIcon& titleButton = m_titleButtons[which - SP_TitleBarMinButton];
        if (titleButton.isNull())
            titleButton = QProxyStyle::standardIcon(which, option, widget);
        return titleButton;
    }

private:
    /// Minimise, maximise, close and restore, in the order of their numbers.
    mutable std::array<QIcon, 4> m_titleButtons;
};

} // namespace

void setUpForms()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Uruguay));
    auto* spanish = new QTranslator(qApp);
    if (spanish->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(spanish);

    QApplication::setStyle(new Look);
    QApplication::setPalette(lightPalette());
    QFont font = QApplication::font();
#ifdef Q_OS_WIN
    font.setFamilies({"Segoe UI", "Noto Sans", font.family()});
#else
    // One family, and only if it is there: a missing one costs a search of every installed font, and a
    // second one has fallbacks gathered for each size and weight.
    if (QFontDatabase::hasFamily("Noto Sans"))
        font.setFamily("Noto Sans");
#endif
    font.setPointSizeF(std::max(font.pointSizeF(), 10.0));
    QApplication::setFont(font);
    QApplication::setWindowIcon(icon("orva.ico"));
    if (QFile sheet(":/style.qss"); sheet.open(QFile::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));

    Connection::setLockWait(waitForLock);
}

} // namespace talmira
