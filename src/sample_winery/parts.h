#pragma once

// The sample winery, one file an area.

#include "database/query.h"

namespace talmira {

/// Stores rows of one table, each with its values in the order of `columns`, over any with the same key.
void storeSample(const std::vector<Term>& columns, const std::vector<std::vector<Value>>& rows);

/// The map object of a container of the sample cellar, by its code ("TK05").
qint64 sampleContainer(const QString& code);

void addSampleCompanies();
void addSampleVineyard();
void addSampleProducts();
void addSampleOperations();
void addSampleCellar();
void addSampleOrders();
void addSampleLaboratory();
void addSampleSpecifications();
void addSampleTemplates();
void addSampleSettings();
void addSampleUsers();
void addSampleFieldwork();

} // namespace talmira
