#include "forms/widgets/setup.h"

#include "database/connection.h"
#include "forms/icons.h"
#include "forms/messages.h"
#include "forms/widgets/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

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

    Connection::setLockWait(waitForLock);
}

} // namespace talmira
