#pragma once

// What the cellar's screens share.

#include "cellar/books.h"
#include "database/tables/cellar.h"
#include "forms/rules/field.h"

#include <QSet>

namespace talmira {

/// The row of an object of one of those kinds; refuses any other code.
Row objectOfKind(qint64 object, QStringView kinds, const QString& what);
/// A container's rows of OBJETOS and DEPOSITO together; refuses any other code.
Row containerRow(qint64 container);
/// Holds for the codes of a fixed place and of the places inside it.
Condition liesIn(const Expression<qint64>& code, qint64 place);

std::vector<Choice> containerTypes();
/// Hands out container codes that nobody has, going on from a model: TK07, TK08...
class FreeContainerCodes {
public:
    FreeContainerCodes();
    QString after(const QString& model);

private:
    QSet<QString> m_taken;
    QHash<QString, int> m_last;
};

/// Asks how many copies of a model to make, and books them together: `make` makes that many.
void askHowManyCopies(ScreenInfo info, qint64 model, const std::function<void(int count)>& make);

/// Does the work and commits it, or leaves nothing of it.
void book(const Hook& work);
/// The same for a procedure: 0, or the code under which it has recorded the refusal.
int bookOrRecord(const QString& program, const QString& description, const Hook& work);

} // namespace talmira
