#pragma once

#include "runtime/export/export.h"
#include "support/other_readers.h"
#include "support/printers.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace talmira {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Closes the export after each test, and closes and notes the boxes shown during it.
class ExportTest : public FileTest {
protected:
    ExportTest()
    {
        m_watch.callOnTimeout([this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                titles << box->windowTitle();
                box->accept();
            }
        });
        m_watch.start(5);
    }
    ~ExportTest() override { xuse(); }

    QStringList boxes;
    QStringList titles; ///< Of the same boxes.

private:
    QTimer m_watch;
};

} // namespace talmira
