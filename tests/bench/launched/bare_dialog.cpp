// The floor of start-up and memory: the least Qt program that shows a dialog. Given --whole-screen, the
// dialog fills the screen, as the login does.

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Bare");
    (new QFormLayout(&dialog))->addRow("Usuario", new QLineEdit);
    if (QApplication::arguments().contains("--whole-screen"))
        dialog.setWindowState(Qt::WindowMaximized);
    return dialog.exec();
}
