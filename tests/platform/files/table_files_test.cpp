#include "platform/files/code_pages.h"
#include "platform/files/dbf_file.h"
#include "platform/files/sheet_reader.h"
#include "platform/files/table_files.h"
#include "support/other_readers.h"
#include "support/printers.h"

namespace talmira {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class TableFiles : public FileTest {
protected:
    QString written(const QString& code, const DataTable& table = awkwardTable()) const
    {
        const QString file = path("tabla." + code.toLower());
        writeTableFile(file, *tableFormat(code), table);
        return file;
    }
};

TEST_F(TableFiles, TextIsWindows1252WithSpanishValues)
{
    const auto lines = [&](const QString& code) {
        return python("print(open(path, encoding='cp1252').read())", written(code));
    };
    EXPECT_THAT(lines("TXT"), ElementsAre("\"ÑANDÚ \"\"€\"\"\"\t-1234,56\t9000000001\t29/02/2024",
                                          "\"007\"\t0,10\t0\t", "\"=1+1\"\t99999,99\t-7\t31/12/1999"));
    EXPECT_EQ(lines("TXB").value(1), R"("007" 0,10 0 "")");
    EXPECT_THAT(lines("DAT"), ElementsAre("ÑANDÚ \"€\"   -1234,56900000000129/02/2024",
                                          "007             0,10         0          ",
                                          "=1+1        99999,99        -731/12/1999"));
}

TEST_F(TableFiles, OthersReadOurDbf)
{
    const QString script = "import dbfread\nfor row in dbfread.DBF(path): print(*row.values(), sep='|')";
    EXPECT_THAT(python(script, written("DBF")), ElementsAre("ÑANDÚ \"€\"|-1234.56|9000000001|2024-02-29",
                                                            "007|0.1|0|None", "=1+1|99999.99|-7|1999-12-31"));
    EXPECT_EQ(readDbf(path("tabla.dbf")).rows, awkwardTable().rows);

    const DataTable moments{{{"FECHA_DE_ALTA", dateTime()}, {"FECHA_DE_ALTA_REAL", digits(1)}},
                            {{DateTime({2024, 3, 5}, {13, 45, 7}), -25}, {DateTime(), 0}}};
    EXPECT_THAT(python(script, written("DBF", moments)), ElementsAre("2024-03-05 13:45:07|-25", "None|0"));
    EXPECT_THAT(readDbf(path("tabla.dbf")).columnNames(), ElementsAre("FECHA_DE_A", "FECHA_DE_2"));
    EXPECT_EQ(readDbf(path("tabla.dbf")).rows, moments.rows);
}

TEST_F(TableFiles, ReadsADosTableWithDeletedRowsAndMemos)
{
    python(R"(import struct
field = lambda name, kind, width: struct.pack('<11sc4xB15x', name, kind, width)
head = struct.pack('<B3xIHH17xB2x', 0x83, 2, 129, 16, 2)
fields = field(b'NOMBRE', b'C', 4) + field(b'ACTIVO', b'L', 1) + field(b'NOTA', b'M', 10)
open(path + '.dbf', 'wb').write(head + fields + '\r*BAJAF           VIÑAT         1'.encode('cp850'))
open(path + '.DBT', 'wb').write(bytes(512) + 'añejo\x1a'.encode('cp850')))",
           path("vieja"));
    EXPECT_THAT(readDbf(path("vieja.dbf")).rows, ElementsAre(DataRow{"VIÑA", "S", "añejo"}));
}

TEST_F(TableFiles, EveryAmountThatABinaryFieldCanHoldIsReadAndWhatIsNoAmountIsDamage)
{
    python(R"(import os, struct
head = struct.pack('<B3xIHH17xB2x', 0x30, 2, 65, 9, 3)
def table(name, kind, form, values):
    field = struct.pack('<11sc4xB15x', b'LITROS', kind, 8)
    rows = b''.join(b' ' + struct.pack(form, value) for value in values)
    open(os.path.join(path, name + '.dbf'), 'wb').write(head + field + b'\r' + rows)
table('moneda', b'Y', '<q', [2**63 - 1, -2**63])
table('sana', b'B', '<d', [-12.5, 0.001])
for name, value in [('enorme', 1e300), ('nan', float('nan')), ('infinita', float('-inf'))]:
    table(name, b'B', '<d', [0, value]))",
           path("."));
    EXPECT_THAT(readDbf(path("moneda.dbf")).rows,
                ElementsAre(DataRow{*Decimal::parse(u"922337203685477.5807")},
                            DataRow{*Decimal::parse(u"-922337203685477.5808")}));
    EXPECT_THAT(readDbf(path("sana.dbf")).rows,
                ElementsAre(DataRow{Decimal(-125) / 10}, DataRow{Decimal(1) / 1000}));
    for (const QString name : {"enorme", "nan", "infinita"}) {
        const QString file = QDir::toNativeSeparators(path(name + ".dbf"));
        EXPECT_THAT([&] { readDbf(file); },
                    ThrowsMessage<FileError>(HasSubstr(file.toStdString() + " está dañado")));
    }
}

TEST_F(TableFiles, OthersReadOurExcelFiles)
{
    const QString script = R"(import xlrd
book = xlrd.open_workbook(path)
print(book.biff_version)
for row in book.sheet_by_index(0).get_rows():
    print(*[xlrd.xldate_as_datetime(c.value, 0).date() if c.ctype == 3 else repr(c.value) for c in row]))";
    for (const auto& [code, version] : {std::pair("XLS", "80"), {"XL5", "70"}}) {
        EXPECT_THAT(python(script, written(code)),
                    ElementsAre(version, "'NOMBRE' 'LITROS' 'CODIGO' 'FECHA'",
                                "'ÑANDÚ \"€\"' -1234.56 9000000001.0 2024-02-29", "'007' 0.1 0.0 ''",
                                "'=1+1' 99999.99 -7.0 1999-12-31"));
    }
}

TEST_F(TableFiles, AFullExcelSheetKeepsItsLastRowAndItsLongText)
{
    DataTable table{{{"A", longText()}}, std::vector<DataRow>(65535, {QString(50, u'Ñ')})};
    table.rows.front() = {QString(9000, u'x') + "FIN"};
    table.rows.back() = {"ÚLTIMA"};
    EXPECT_THAT(python(R"(import xlrd
cells = xlrd.open_workbook(path).sheet_by_index(0).col_values(0)
print(len(cells), len(cells[1]), cells[1][-4:], cells[-1]))",
                       written("XLS", table)),
                ElementsAre("65536 9003 xFIN ÚLTIMA"));
    const SheetCells cells = readFirstSheet(path("tabla.xls"));
    EXPECT_EQ(cells.at(1, 0), table.rows.front().front());
    EXPECT_EQ(cells.at(65535, 0), "ÚLTIMA");
}

TEST_F(TableFiles, GnumericReadsEverySpreadsheetFormat)
{
    for (const QString code : {"XLS", "XL5", "WK1", "WKS"}) {
        DataTable table = awkwardTable();
        // A Lotus label is read as a DOS code page, which has no euro sign.
        if (code.startsWith("WK"))
            table.rows[0][0] = "ÑANDÚ \"¿\"";
        outputOf("ssconvert", {written(code, table), path("leida.xlsx")});
        const SheetCells cells = readFirstSheet(path("leida.xlsx"));
        for (int column = 0; column < table.columnCount(); ++column) {
            EXPECT_EQ(cells.at(0, column), table.columns[column].name) << code;
            for (int row = 0; row < table.rowCount(); ++row) {
                const Value& value = table.rows[row][column];
                EXPECT_EQ(cells.at(row + 1, column), value == QDate() ? Value() : value) << code;
            }
        }
    }
}

TEST_F(TableFiles, WhatAFormatCannotHoldLeavesTheOldFileWhole)
{
    const struct {
        QString code;
        int rows;
        int length;
    } cases[] = {{"WKS", 2048, 1}, {"WK1", 8192, 1}, {"XL5", 16384, 1}, {"XLS", 65536, 1},
                 {"DBF", 1, 255},  {"WK1", 1, 240},  {"XL5", 1, 256}};
    for (const auto& refused : cases) {
        const QString file = written(refused.code, {{{"A", longText()}}, {{"viejo"}}});
        const QByteArray before = readWholeFile(file);
        const DataTable table{{{"A", longText()}},
                              std::vector<DataRow>(refused.rows, {QString(refused.length, u'x')})};
        EXPECT_THAT([&] { written(refused.code, table); }, ThrowsMessage<FileError>(HasSubstr("admite")));
        EXPECT_EQ(readWholeFile(file), before);
    }
    EXPECT_THROW(writeTableFile(path("no/existe.txt"), TableFormat::TXT, awkwardTable()), FileError);
}

// A Lotus label holds one byte a character: what its code page lacks would come out as "?".
TEST_F(TableFiles, ALotusFileRefusesACharacterItsCodePageLacksAndSaysWhere)
{
    const struct {
        DataTable table;
        const char* where;
    } cases[] = {
        {awkwardTable(), "el carácter «€» que tiene la fila 1 de la columna "},
        {{{{"Año – mes", longText()}}, {{"ñ"}}},
         "el carácter «–» que tiene el nombre de la columna Año – mes"},
        {{{{"A", longText()}}, {{"x"}, {"ok"}, {"uva 🍇"}}},
         "el carácter «🍇» que tiene la fila 3 de la columna A."},
    };
    for (const QString code : {"WK1", "WKS"}) {
        const QString file = written(code, {{{"A", longText()}}, {{"viejo"}}});
        const QByteArray before = readWholeFile(file);
        for (const auto& [table, where] : cases) {
            EXPECT_THAT([&] { written(code, table); },
                        ThrowsMessage<FileError>(
                            HasSubstr(QString("El formato %1 no admite %2").arg(code, where).toStdString())));
            EXPECT_EQ(readWholeFile(file), before);
        }
    }
}

// The text files, DBF and Excel 5 hold one byte a character, in Windows-1252.
TEST_F(TableFiles, AWindows1252FileRefusesACharacterItLacksAndSaysWhere)
{
    const DataTable inName{{{"Año ✓", longText()}}, {{"ñ"}}};
    const DataTable inRow{{{"A", longText()}, {"B", longText()}}, {{"€ – “”", "Œ"}, {"ok", "uva 🍇"}}};
    const DataTable inFirstRow{{{"A", longText()}}, {{"Kőbánya"}}};
    const struct {
        std::vector<QString> codes;
        DataTable table;
        const char* where;
    } cases[] = {
        {{"TXT", "TXB", "DAT", "DBF", "XL5"}, inRow, "el carácter «🍇» que tiene la fila 2 de la columna B."},
        {{"TXT", "TXB", "DAT", "DBF", "XL5"},
         inFirstRow,
         "el carácter «ő» que tiene la fila 1 de la columna A."},
        {{"DBF", "XL5"}, inName, "el carácter «✓» que tiene el nombre de la columna Año ✓."},
    };
    for (const auto& [codes, table, where] : cases) {
        for (const QString& code : codes) {
            const QString file = written(code, {{{"A", longText()}}, {{"viejo"}}});
            const QByteArray before = readWholeFile(file);
            EXPECT_THAT([&] { written(code, table); },
                        ThrowsMessage<FileError>(
                            HasSubstr(QString("El formato %1 no admite %2").arg(code, where).toStdString())));
            EXPECT_EQ(readWholeFile(file), before) << code;
        }
    }
}

// A text file ends a field at a tab and a row at a line end, quoted or not, and a Lotus label is one line: a
// value holding one is refused there, and goes through whole where the format keeps it.
TEST_F(TableFiles, ATabOrALineEndIsRefusedWhereItWouldSplitTheValueAndKeptWhereItFits)
{
    const struct {
        QChar separator;
        const char* name;
    } separators[] = {{u'\t', "el tabulador"}, {u'\n', "el salto de línea"}, {u'\r', "el retorno de carro"}};
    for (const auto& [separator, name] : separators) {
        const DataTable table{{{"A", longText()}, {"DESCRIPCI_N", longText(), "Descripción"}},
                              {{"uno", "ok"}, {"dos", QString("mitad%1mitad").arg(separator)}}};
        for (const QString code : {"TXT", "TXB", "DAT", "WK1", "WKS"}) {
            const QString file = written(code, {{{"A", longText()}}, {{"viejo"}}});
            const QByteArray before = readWholeFile(file);
            EXPECT_THAT(
                [&] { written(code, table); },
                ThrowsMessage<FileError>(HasSubstr(
                    QString("El formato %1 no admite %2 que tiene la fila 2 de la columna Descripción "
                            "(DESCRIPCI_N).")
                        .arg(code, name)
                        .toStdString())));
            EXPECT_EQ(readWholeFile(file), before) << code;
        }
    }

    const DataTable kept{{{"A", longText()}}, {{"línea 1\r\nlínea 2\tfin"}}};
    const struct {
        const char* code;
        const char* script;
    } readers[] = {
        {"DBF", "import dbfread\nfor row in dbfread.DBF(path): print(repr(row['A']))"},
        {"XLS", "import xlrd\nprint(repr(xlrd.open_workbook(path).sheet_by_index(0).cell_value(1, 0)))"},
        {"XL5", "import xlrd\nprint(repr(xlrd.open_workbook(path).sheet_by_index(0).cell_value(1, 0)))"},
    };
    for (const auto& [code, script] : readers)
        EXPECT_THAT(python(script, written(code, kept)), ElementsAre(R"('línea 1\r\nlínea 2\tfin')")) << code;
}

// What the user has to mend is named by its row, and by the heading that the user sees as well as the name.
TEST_F(TableFiles, ATextTooLongIsNamedByItsRowAndColumn)
{
    const struct {
        const char* code;
        int limit;
    } cases[] = {{"DBF", 254}, {"WK1", 239}, {"WKS", 239}, {"XL5", 255}, {"XLS", 32767}};
    for (const auto& [code, limit] : cases) {
        const DataTable table{{{"DESCRIPCI_N", longText(), "Descripción"}},
                              {{"corto"}, {QString(limit, u'x')}, {QString(limit + 1, u'x')}}};
        EXPECT_THAT(
            [&] { written(code, table); },
            ThrowsMessage<FileError>(HasSubstr(
                QString("El formato %1 admite textos de hasta %2 caracteres y la fila 3 de la columna "
                        "Descripción (DESCRIPCI_N) tiene uno de %3.")
                    .arg(code)
                    .arg(limit)
                    .arg(limit + 1)
                    .toStdString())));
    }
}

// The other side of the refusal: nothing that the code page has is refused, and others read it back.
TEST_F(TableFiles, EveryCharacterOfWindows1252ReachesOtherReaders)
{
    QByteArray upperHalf;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (!QByteArray("\x81\x8D\x8F\x90\x9D").contains(char(byte))) // Windows leaves them out
            upperHalf += char(byte);
    }
    const QString text = '<' + fromWindows1252(upperHalf) + '>';
    const DataTable table{{{"A" + fromWindows1252("\xD1\x80"), longText()}}, {{text}}};
    const struct {
        const char* code;
        const char* script;
    } readers[] = {
        {"TXT", "print(open(path, encoding='cp1252', newline='').read().strip()[1:-1])"},
        {"DBF", "import dbfread\nfor row in dbfread.DBF(path): print(*row.values())"},
        {"XL5", "import xlrd\nprint(xlrd.open_workbook(path).sheet_by_index(0).cell_value(1, 0))"},
    };
    for (const auto& [code, script] : readers)
        EXPECT_THAT(python(script, written(code, table)), ElementsAre(text)) << code;
}

TEST_F(TableFiles, ATruncatedOrForeignFileIsRefused)
{
    const QString file = path("mala");
    const QByteArray dbf = readWholeFile(written("DBF"));
    for (qsizetype size = 0; size < dbf.size() - 1; size += 7) {
        replaceFile(file, dbf.left(size));
        EXPECT_THROW(readDbf(file), FileError) << size;
    }
    EXPECT_THROW(readDbf(written("XLS")), FileError);
    EXPECT_THROW(readDbf(written("TXT")), FileError);
    EXPECT_THROW(readFirstSheet(written("DBF")), FileError);

    for (const QString name : {"entera.xlsx", "entera.xls"}) {
        outputOf("ssconvert", {written("XLS"), path(name)});
        const QByteArray whole = readWholeFile(path(name));
        for (qsizetype size = 8; size < whole.size() - 512; size += 301) {
            replaceFile(file, whole.left(size));
            EXPECT_THROW(readFirstSheet(file), FileError) << name << size;
        }
    }
}

} // namespace talmira
