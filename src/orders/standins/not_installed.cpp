#include "orders/programs.h"

namespace talmira {

void wtrabcons(OrderKey, qint64&)
{
    notInstalled("wtrabcons");
}

void pexplorarlote(qint64&, QChar)
{
    notInstalled("pexplorarlote");
}

} // namespace talmira
