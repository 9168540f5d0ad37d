#include "platform/report/delivery.h"

#include "forms/icons.h"
#include "forms/messages.h"
#include "forms/widgets/file_dialog.h"
#include "forms/widgets/owned_dialog.h"
#include "platform/desktop.h"
#include "platform/report/painting.h"
#include "platform/report/rtf.h"
#include "values/dates.h"
#include "values/run_folder.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace talmira {
namespace {

std::function<void(const ReportSettings&, const ReportDocument&)> reportInterceptor;

/// Qt makes the preview's toolbar icons anew with each window, and its pixmap cache keeps the names of their
/// pictures for good: every preview shows the icons of the first instead, which are drawn once.
void keepFirstIcons(const QWidget& window)
{
    static QHash<QString, QIcon> first;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->icon().isNull())
            continue;
        if (const auto known = first.constFind(action->text()); known != first.constEnd())
            action->setIcon(*known);
        else
            first.insert(action->text(), action->icon());
    }
}

void preview(const ReportDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    OwnedDialog<QPrintPreviewDialog> window(&printer, frontWindow(), Qt::Window);
    window->setWindowTitle("Vista previa - " + document.name);
    window->setWindowIcon(icon("reporte"));
    keepFirstIcons(*window);
    QObject::connect(window.get(), &QPrintPreviewDialog::paintRequested, window.get(),
                     [&](QPrinter* target) { guarded([&] { printDocument(*target, document); }); });
    // Qt starts with the whole page in view, too small to read.
    if (auto* pages = window->findChild<QPrintPreviewWidget*>())
        pages->setZoomFactor(1);
    // Most of the screen, even where the desktop does not maximise windows.
    if (const QScreen* screen = window->screen())
        window->resize(screen->availableGeometry().size() * 9 / 10);
    window->setWindowState(Qt::WindowMaximized);
    window.exec();
}

/// A report's name as a file's, without the characters that file systems refuse.
QString asFileName(QString name)
{
    static const QRegularExpression unfit(R"([@\\/:*?"<>|])");
    return name.remove(unfit);
}

/// A free name for the report in the user's documents folder, made if it is missing: the report's name and
/// the moment, never that of an earlier file. Empty when the folder cannot be made.
QString documentsPlaceFor(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (!QDir().mkpath(folder))
        return {};
    QString base = asFileName(name).simplified();
    const DateTime moment = now();
    base = (base.isEmpty() ? QString("Reporte") : base) + " " + moment.date().toString(u"yyyy-MM-dd") + " "
           + moment.time().toString(u"hh.mm.ss");
    QString path = QDir(folder).filePath(base + ".pdf");
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = QDir(folder).filePath(QString("%1 (%2).pdf").arg(base).arg(copy));
    return path;
}

/// The PDF that no viewer opened is the user's to find, so it leaves the run's folder, which the program's
/// end removes, for the documents folder, or for a place the user chooses when that cannot be written.
/// Empty when the user gives none.
QString keepForTheUser(const QString& pdf, const QString& name)
{
    if (const QString kept = documentsPlaceFor(name); !kept.isEmpty() && QFile::rename(pdf, kept))
        return kept;
    OwnedDialog<FileDialog> dialog(frontWindow(), "Guardar reporte", QString(), "PDF (*.pdf)");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix("pdf");
    while (dialog.exec() == QDialog::Accepted) {
        const QString chosen = dialog->selectedFiles().value(0);
        QFile::remove(chosen); // the dialog asked before it let an existing file be chosen
        if (QFile::rename(pdf, chosen))
            return chosen;
        warn("No se pudo guardar el reporte en " + QDir::toNativeSeparators(chosen) + ".");
    }
    return {};
}

/// A station without a printer still prints: its pages become a PDF that opens on the desktop.
ReportDelivery printToPdf(const ReportSettings& settings)
{
    return [settings](const ReportDocument& document) {
        // What a viewer opens needs no place of its own: it goes with the run's folder.
        QTemporaryFile file(runFolder() + "/reporte-XXXXXX.pdf");
        file.setAutoRemove(false);
        if (!file.open())
            throw std::runtime_error("No se pudo crear el PDF del reporte.");
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer, document);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file.fileName());
        file.close();
        printDocument(printer, document);
        if (openDocument(printer.outputFileName()))
            return;
        const QString kept = keepForTheUser(printer.outputFileName(), settings.name);
        if (kept.isEmpty()) {
            QFile::remove(printer.outputFileName());
            inform("No se abrió ningún visor de PDF y el reporte no se guardó.");
        } else {
            inform("El reporte quedó en " + QDir::toNativeSeparators(kept) + ".");
        }
    };
}

ReportDelivery choosePrinter(const ReportSettings& settings)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return printToPdf(settings);
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, {.name = settings.name, .landscape = settings.landscape});
    if (OwnedDialog<QPrintDialog>(printer.get(), frontWindow()).exec() != QDialog::Accepted)
        return {};
    return [printer](const ReportDocument& document) { printDocument(*printer, document); };
}

QString askForFile(QString name)
{
    OwnedDialog<FileDialog> dialog(frontWindow(), "Guardar reporte", QString(), "Texto con formato (*.rtf)");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix("rtf");
    dialog->selectFile(asFileName(name) + ".rtf");
    return dialog.exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

ReportDelivery chooseFile(const ReportSettings& settings)
{
    const QString path = settings.file.isEmpty() ? askForFile(settings.name) : settings.file;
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
    OwnedDialog<QDialog> dialog(frontWindow());
    dialog->setWindowTitle(title);
    auto* outputs = new QComboBox;
    outputs->setMinimumWidth(180);
    outputs->addItem(icon("pantalla"), "Pantalla", int(ReportOutput::Screen));
    outputs->addItem(icon("imprimir"), "Impresora", int(ReportOutput::Printer));
    outputs->addItem(icon("exportar"), "Archivo", int(ReportOutput::File));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Ok", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    auto* layout = new QFormLayout(dialog.get());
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
