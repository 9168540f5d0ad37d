#include "platform/files/dbf_file.h"
#include "platform/files/sheet_reader.h"
#include "platform/files/table_files.h"
#include "platform/files/zip_archive.h"
#include "runtime/calculations/formulas.h"
#include "runtime/map_objects/map_clipboard.h"
#include "stress/stress.h"
#include "support/other_readers.h"

#include <QClipboard>
#include <QGuiApplication>

namespace talmira {
namespace {

class StressReaders : public FileTest {
protected:
    QByteArray damaged(QByteArray bytes)
    {
        for (int blows = 1 + dice.below(4); blows > 0 && !bytes.isEmpty(); --blows) {
            // Headers lie at the start.
            const int place = dice.below(dice.oneIn(3) ? std::min<int>(bytes.size(), 100) : bytes.size());
            const int luck = dice.below(20);
            if (luck == 0)
                bytes.truncate(place);
            else if (luck == 1)
                bytes.remove(place, 1 + dice.below(40));
            else if (luck < 5)
                bytes.insert(place, dice.oneOf(awkwardTexts()).toUtf8());
            else if (luck < 10)
                bytes.replace(place, 4,
                              QByteArray(4, dice.oneOf("\x7F\x80\xFF"
                                                       "9")));
            else
                bytes[place] = char(dice.below(256));
        }
        return bytes;
    }

    /// A reader may refuse a file, but only with a FileError.
    void feed(const std::function<void()>& damage, const std::function<void(const QString&)>& reader)
    {
        const QByteArray sound = readWholeFile(file);
        reader(file);
        for (int input = 0; input < strayInputs(); ++input) {
            const HangAlarm alarm;
            write(sound);
            damage();
            try {
                reader(file);
            } catch (const FileError&) {
            }
        }
    }

    void feed(TableFormat format, const std::function<void(const QString&)>& reader)
    {
        writeTableFile(file, format, awkwardTable());
        feed([&] { write(damaged(readWholeFile(file))); }, reader);
    }

    /// Not `replaceFile`, which waits for the disk.
    void write(const QByteArray& content) const
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QFile::WriteOnly));
        out.write(content);
    }

    QString jumble(const QStringList& words)
    {
        QString text;
        for (int length = dice.below(12); length > 0; --length)
            text += dice.oneOf(dice.oneIn(6) ? awkwardTexts() : words);
        return text;
    }

    Dice dice = diceOfThisTest();
    const QString file = path("damaged.xlsx");
};

TEST_F(StressReaders, Dbf)
{
    feed(TableFormat::DBF, readDbf);
}

TEST_F(StressReaders, XlsAndText)
{
    for (const TableFormat format : {TableFormat::XLS, TableFormat::XL5, TableFormat::TXT})
        feed(format, readFirstSheet);
}

TEST_F(StressReaders, Xlsx)
{
    python(R"(
import datetime, openpyxl
book = openpyxl.Workbook()
book.active.append(["Nombre", "Litros", "Fecha", "Activo"])
book.active.append(["Ñandú", -12.5, datetime.datetime(2024, 3, 15, 10, 30), True])
book.active.append(["=1+1", 1e15, datetime.date(1900, 1, 1), None])
book.save(path))",
           file);
    // Mostly inside a part, for a checksum stops what is done to the package.
    feed(
        [&] {
            if (dice.oneIn(5))
                return write(damaged(readWholeFile(file)));
            ZipArchive package(file);
            const QString part = dice.oneOf(package.names().filter(dice.oneIn(2) ? "sheet1" : "xl/"));
            package.write(part, damaged(package.read(part)));
            package.commit();
        },
        readFirstSheet);
}

TEST_F(StressReaders, Formulas)
{
    const QStringList words = QString("m1 M2 m3 vol + - * / ^ ( ) 0 1 2.5 9999999 . e").split(u' ');
    const std::vector<Decimal> operands = {0, 1, -1, Decimal(1) / 1000, 999'999'999};
    for (int input = 0; input < strayInputs(); ++input) {
        const HangAlarm alarm;
        const QString formula = jumble(words);
        EXPECT_NO_THROW(xevalf1(dice.oneOf(operands), dice.oneOf(operands), 3, formula, 0))
            << qPrintable(formula);
    }
}

TEST_F(StressReaders, Clipboard)
{
    for (int input = 0; input < strayInputs(); ++input) {
        const HangAlarm alarm;
        const QString text = "[objetos-orvenda]" + jumble({"\n", "\r\n", "\n\n", "D", "*", "12", "-"});
        QGuiApplication::clipboard()->setText(text);
        for (const qint64 code : pegarSeleccion().codes)
            EXPECT_GT(code, 0);
        dropDataArray(text);
    }
}

} // namespace
} // namespace talmira
