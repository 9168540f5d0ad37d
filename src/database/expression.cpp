#include "database/expression.h"

namespace talmira {

Term::Term(Definition definition) : m_definition(std::make_shared<Definition>(std::move(definition))) {}

} // namespace talmira
