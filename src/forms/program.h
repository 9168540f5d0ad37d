#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace talmira {

/// Something that a menu option may name. Each area offers one table of these, and a stored name can run
/// nothing else.
struct Program {
    QString name;
    std::function<void()> run;
};

using Programs = std::vector<Program>;

/// What calling a program of the wider application does when we have no version of it.
void notInstalled(const QString& program);

} // namespace talmira
