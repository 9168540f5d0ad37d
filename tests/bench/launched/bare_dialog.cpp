// The floor of start-up and memory: the least Qt program that shows a dialog.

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
    return dialog.exec();
}
