/*
 * Sends text to a printer in one of two ways, painted through Qt or as raw bytes piped to lp, and
 * turns a failure of either into the same exception.
 */
#include "platform/text_printing.h"

#include "platform/desktop.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace talmira {

namespace {

[[noreturn]] void printerFailed()
{
    throw std::runtime_error("No se pudo enviar el texto a la impresora.");
}

} // namespace

void printText(QPrinter& printer, const QString& text)
{
    QPainter painter;
    if (!painter.begin(&printer))
        printerFailed();
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    painter.drawText(painter.viewport(), Qt::TextWordWrap | Qt::TextExpandTabs, text);
    // Ending the painter can fail too, so its result is checked like that of begin().
    if (!painter.end())
        printerFailed();
}

void printRaw(const QByteArray& bytes)
{
    if (!pipeToProgram("lp", {"-s", "-o", "raw"}, bytes))
        printerFailed();
}

} // namespace talmira
