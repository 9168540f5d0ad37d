/*
 * Sends mail through a shell script found as sendmail on the PATH, which writes its arguments and
 * the message to files instead of delivering anything. The tests compare the arguments with the
 * expected recipients and have Python's mail parser read the message. Others replace the script by
 * one that fails, or check that a bad recipient never gets as far as starting it.
 */
#include "runtime/system/mail.h"

#include "runtime/system/files.h"
#include "support/printers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace talmira {
namespace {

/// Puts a `sendmail` of its own first on the path.
struct Mail : testing::Test {
    Mail()
    {
        // $0 is the script's own path, so the two files land beside it under names that the tests
        // can build from command.
        install(R"(echo "$@" > "$0.arguments"; cat > "$0.message")");
        // The old PATH stays behind the folder, since the script's cat and the python3 below must
        // still be found.
        qputenv("PATH", folder.path().toLocal8Bit() + ':' + path);
    }
    ~Mail() override { qputenv("PATH", path); }

    void install(const QByteArray& script)
    {
        WriteFileFromString(command, "#!/bin/sh\n" + script);
        // WriteFileFromString sets no execute permission, without which the script could not be
        // started as a command.
        QFile::setPermissions(command, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// What another program's mail parser makes of the message.
    QString parsed() const
    {
        QProcess python;
        python.setStandardInputFile(command + ".message");
        // UTF-8 mode keeps the accents intact under any locale. An absent header prints as None.
        python.start("python3",
                     {"-X", "utf8", "-c",
                      "import email, email.policy, sys\n"
                      "m = email.message_from_file(sys.stdin, policy=email.policy.default)\n"
                      "print(m['To'], m['Cc'], m['Bcc'], m['Subject'], m.get_content(), sep='|', end='')"});
        python.waitForFinished();
        return python.readAllStandardOutput();
    }

    // Read before the constructor's body changes the variable, so the destructor can restore it.
    // command is built from folder and has to stay declared after it.
    const QByteArray path = qgetenv("PATH");
    const QTemporaryDir folder;
    const QString command = folder.filePath("sendmail");
};

TEST_F(Mail, ReachesEveryRecipientAndASubjectAddsNoHeader)
{
    ASSERT_TRUE(xmLogin());
    xmSend({.to = R"(ana@example.com; "Pérez, Luis" <luis@example.com>)",
            .copy = "bodega",
            .blindCopy = "jefe@example.com",
            .subject = "Análisis de la viña\r\nBcc: x@example.com",
            .text = "Año\n.\nfin"});
    xmLogout();

    // The blind copy is handed over as a recipient but must not show in the message, where Bcc
    // reads None. The -- keeps recipients from being read as options, and -i keeps the line with a
    // lone dot from ending the text.
    EXPECT_EQ(ReadStringfromFile(command + ".arguments").toStdString(),
              "-i -- ana@example.com luis@example.com bodega jefe@example.com\n");
    EXPECT_EQ(parsed(), "ana@example.com, luis@example.com|bodega|None|Análisis de la viña Bcc: "
                        "x@example.com|Año\r\n.\r\nfin");
    // After the logout, sending is an error.
    EXPECT_THROW(xmSend({.to = "ana@example.com"}), std::runtime_error);
}

TEST_F(Mail, ARecipientMustBeAnAddress)
{
    // In the last case the part in angle brackets begins with a dash, so the check has to look at
    // the address and not just at the start of the text.
    for (const char* to :
         {"", "-oQ/tmp", "a@example.com\nBcc: x@example.com", "|sh", "/tmp/file", "Ana <-C>"})
        EXPECT_THROW(DaxMail().newMessage({.to = to}), std::runtime_error) << to;
    EXPECT_FALSE(QFile::exists(command + ".arguments"));
}

TEST_F(Mail, ARefusalIsReportedUnlessTheMailerIsClosed)
{
    install("exit 75");
    DaxMail mail = getMailApplication().value();
    EXPECT_THROW(mail.newMessage({.to = "ana@example.com"}), std::runtime_error);
    // The script still fails with 75, but once the mailer is closed a new message is passed over
    // without an error.
    mail.exitMailApplication();
    EXPECT_NO_THROW(mail.newMessage({.to = "ana@example.com"}));
}

} // namespace
} // namespace talmira
