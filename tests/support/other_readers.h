#pragma once

// Other people's programs, which read back the files that we write and write those that we read.

#include "platform/files/data_table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talmira {

/// What a program prints, line by line. Its failure fails the test.
QStringList outputOf(const QString& program, const QStringList& arguments);
/// Runs a script in which `path` names the file.
QStringList python(const QString& script, const QString& path);

/// Every sheet of a workbook as LibreOffice shows it after loading it, a row a line, cells joined by ";",
/// each line after its sheet's name and ": ", the sheets in the order of their names.
QStringList libreOfficeSheets(const QString& path);

/// The values that formats tend to spoil: Ñ, negative decimals, the empty date, "007" and "=1+1".
DataTable awkwardTable();

class FileTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

} // namespace talmira
