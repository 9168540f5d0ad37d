/*
 * Loads the chart module at run time and makes drawings with the function found in it.
 */
#include "platform/chart_drawing.h"

#include "platform/late_library.h"

#include <QCoreApplication>
#include <QFile>

namespace talmira {

std::unique_ptr<ChartDrawing> ChartDrawing::make()
{
    using Maker = ChartDrawing* (*)();
    static const QByteArray module =
        QFile::encodeName(QCoreApplication::applicationDirPath() + '/' + CHART_MODULE);
    // A static whose initialiser throws stays unset, so a later call tries again.
    static const auto maker =
        reinterpret_cast<Maker>(lateFunction(module.constData(), "talmiraChartDrawing"));
    return std::unique_ptr<ChartDrawing>(maker());
}

} // namespace talmira
