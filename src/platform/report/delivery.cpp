#include "platform/report/delivery.h"

#include "forms/icons.h"
#include "forms/messages.h"
#include "platform/report/painting.h"
#include "platform/report/rtf.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace talmira {
namespace {

std::function<void(const ReportSettings&, const ReportDocument&)> reportInterceptor;

void preview(const ReportDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    QPrintPreviewDialog window(&printer, frontWindow(), Qt::Window);
    window.setWindowTitle("Vista previa - " + document.name);
    window.setWindowIcon(icon("reporte"));
    QObject::connect(&window, &QPrintPreviewDialog::paintRequested, &window,
                     [&](QPrinter* target) { guarded([&] { printDocument(*target, document); }); });
    // Qt starts with the whole page in view, too small to read.
    if (auto* pages = window.findChild<QPrintPreviewWidget*>())
        pages->setZoomFactor(1);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

struct FileKind {
    QString filter;
    QString suffix;
};
const FileKind rtf{"Texto con formato (*.rtf)", "rtf"};
const FileKind pdf{"Documento PDF (*.pdf)", "pdf"};

QString askForFile(const ReportSettings& settings, const FileKind& kind)
{
    if (!settings.file.isEmpty())
        return settings.file;
    static const QRegularExpression unfit(R"([@\\/:*?"<>|])");
    QFileDialog dialog(frontWindow(), "Guardar reporte", {}, kind.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kind.suffix);
    dialog.selectFile(QString(settings.name).remove(unfit) + '.' + kind.suffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

ReportDelivery choosePrinter(const ReportSettings& settings)
{
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, {.name = settings.name, .landscape = settings.landscape});
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // A station without a printer keeps the pages as a PDF, to print or send from elsewhere.
        const QString path = askForFile(settings, pdf);
        if (path.isEmpty())
            return {};
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
    } else if (QPrintDialog(printer.get(), frontWindow()).exec() != QDialog::Accepted) {
        return {};
    }
    return [printer](const ReportDocument& document) { printDocument(*printer, document); };
}

ReportDelivery chooseFile(const ReportSettings& settings)
{
    const QString path = askForFile(settings, rtf);
    if (path.isEmpty())
        return {};
    return [path](const ReportDocument& document) { writeRtf(document, path); };
}

} // namespace

ReportOutput reportOutput(const QString& code)
{
    return code == "PRN" ? ReportOutput::Printer : code == "FIL" ? ReportOutput::File : ReportOutput::Screen;
}

std::optional<ReportOutput> askReportOutput(const QString& title)
{
    QDialog dialog(frontWindow());
    dialog.setWindowTitle(title);
    auto* outputs = new QComboBox;
    outputs->setMinimumWidth(180);
    outputs->addItem(icon("pantalla"), "Pantalla", int(ReportOutput::Screen));
    outputs->addItem(icon("imprimir"), "Impresora", int(ReportOutput::Printer));
    outputs->addItem(icon("exportar"), "Archivo", int(ReportOutput::File));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Ok", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setVerticalSpacing(16);
    layout->addRow("Listar por ", outputs);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return ReportOutput(outputs->currentData().toInt());
}

ReportDelivery openDelivery(const ReportSettings& settings)
{
    if (reportInterceptor)
        return [settings](const ReportDocument& document) { reportInterceptor(settings, document); };
    const ReportDelivery send = settings.output == ReportOutput::Printer ? choosePrinter(settings)
                                : settings.output == ReportOutput::File  ? chooseFile(settings)
                                                                         : preview;
    if (!send)
        return {};
    return [send](const ReportDocument& document) {
        if (document.pages.empty())
            inform("No hay datos para listar.");
        else
            send(document);
    };
}

void setReportInterceptor(std::function<void(const ReportSettings&, const ReportDocument&)> interceptor)
{
    reportInterceptor = std::move(interceptor);
}

} // namespace talmira
