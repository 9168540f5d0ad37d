#pragma once

#include "forms/list.h"
#include "orders/programs.h"
#include "samples/sample_records.h"

namespace talmira {

/// The column "Ubicación", for a list that reads MUESTRAS and OBJETOS.
Field& addLocationColumn(List& list);
/// The three measurements of MUESLI, as columns.
std::array<Field*, 3> addMeasurementColumns(List& list);
Measurements measurementsOf(const Row& line);

/// What the sample list and the quick entry have in common: their filters, and how they publish.
class SamplePanel : public List {
protected:
    /// `promptName` is the panel's word for F4.
    SamplePanel(ScreenInfo info, Query query, std::vector<Choice> states, const QString& promptName);

    /// True for no error; any other is shown.
    bool succeeded(int error) const;
    /// Publishes a sample, and collects the work order that this may create.
    bool publish(qint64 sample, QChar how);
    /// Shows the orders collected since the last time, if any.
    void showCreatedOrders();

    const DateWindow m_window;

private:
    std::vector<SampleOrder> m_createdOrders;
};

} // namespace talmira
