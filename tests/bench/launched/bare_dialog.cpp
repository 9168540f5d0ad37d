// The floor of start-up and memory: the least Qt program that shows a dialog. Given --whole-screen, the
// dialog fills the screen, as the login does. Built as bare_checked_dialog, it first checks the whole SQLite
// file of TALMIRA_SQLITE_FILE, as the program does with a small one, and given --hash it hashes a password
// with Argon2id at the cost that the login pays.

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>

#ifdef CHECKS_FILE
#include <sodium.h>
#include <sqlite3.h>
#endif

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
#ifdef CHECKS_FILE
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(qgetenv("TALMIRA_SQLITE_FILE"), &database, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK
        || sqlite3_exec(database, "PRAGMA quick_check", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_close(database);
    if (QApplication::arguments().contains("--hash")) {
        char hash[crypto_pwhash_STRBYTES];
        if (sodium_init() < 0 || crypto_pwhash_str(hash, "SECRETO", 7, 5, size_t(7) << 20) != 0)
            return 1;
    }
#endif
    QDialog dialog;
    dialog.setWindowTitle("Bare");
    (new QFormLayout(&dialog))->addRow("Usuario", new QLineEdit);
    if (QApplication::arguments().contains("--whole-screen"))
        dialog.setWindowState(Qt::WindowMaximized);
    return dialog.exec();
}
