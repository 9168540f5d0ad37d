/*
 * Collects what is declared of a field into its traits, through calls that can be chained, and
 * turns each check into a rule that the form runs later. The field holds no value: rules read and
 * write the form's current row through valueOf and setValueOf. The rules capture `this`, so a
 * field must stay at its address once declared.
 */
#include "forms/rules/field.h"

#include "forms/rules/form.h"

namespace talmira {

Field::Field(Form& form, const QString& label, const Term& term)
    : m_form(form), m_term(term), m_traits{.label = label, .mask = term.mask()}
{
}

QString Field::format(const Value& value) const
{
    if (!m_traits.choices) {
        const QString text = m_traits.mask.format(value);
        // A read-only field with an upper-case mask only looks upper case; the stored value keeps
        // its letters.
        return m_traits.mask.upper && m_traits.readOnly ? text.toUpper() : text;
    }
    const auto choices = m_traits.choices();
    for (const Choice& choice : choices) {
        if (choice.value == value)
            return choice.text;
    }
    // With the choices N and S, a stored "X" gives an empty text, or N's text under
    // firstChoiceForOthers.
    return m_traits.firstChoiceForOthers && !choices.empty() ? choices.front().text : QString();
}

Field& Field::choices(std::vector<Choice> choices)
{
    return changingChoices([choices = std::move(choices)] { return choices; });
}

Field& Field::changingChoices(std::function<std::vector<Choice>()> choices)
{
    return with(&Traits::choices, std::move(choices)).with(&Traits::editor, Editor::List);
}

Field& Field::checkBox(const Value& off, const Value& on)
{
    // The order counts: choices() sets the editor to List, which CheckBox then replaces. `off`
    // comes first because Form::leave falls back on the first choice.
    return choices({{off, "No"}, {on, "Si"}})
        .byDefault(off)
        .with(&Traits::editor, Editor::CheckBox)
        .takingWhatItShowsOnLeaving();
}

Field& Field::notes(int lines)
{
    return with(&Traits::lines, lines).with(&Traits::editor, Editor::Notes);
}

Field& Field::rule(Hook rule)
{
    m_traits.rules.push_back(std::move(rule));
    return *this;
}

Field& Field::required(const QString& refusal)
{
    return rule([this, refusal] { refuseIf(value().isEmpty(), refusal); });
}

Field& Field::requiredOnInsert(const QString& refusal)
{
    return rule([this, refusal] { refuseIf(m_form.mode() == Mode::Insert && value().isEmpty(), refusal); });
}

Field& Field::within(const Value& lowest, const Value& highest, const QString& refusal)
{
    return within(lowest, highest, refusal, refusal);
}

Field& Field::within(const Value& lowest, const Value& highest, const QString& belowRefusal,
                     const QString& aboveRefusal)
{
    m_traits.range = Range{lowest, highest, belowRefusal, aboveRefusal};
    // Both bounds pass: with 1 to 10, 0 gets belowRefusal and 11 aboveRefusal. The range is also
    // kept in the traits, for reading without running the rule.
    return rule([=, this] {
        refuseIf(value() < lowest, belowRefusal);
        refuseIf(value() > highest, aboveRefusal);
    });
}

Field& Field::lookUp(const Table& table, const QString& refusal)
{
    return lookUp(table, {m_term}, refusal);
}

Field& Field::lookUp(const Table& table, std::vector<Term> key, const QString& refusal)
{
    m_traits.lookUp = LookUp{&table, std::move(key)};
    return rule([this, refusal] {
        // Copied first, because Form::lookUp overwrites the table's columns even when it finds no
        // row.
        const Row before = m_form.values();
        if (m_form.lookUp(*this) || refusal.isEmpty())
            return;
        if (m_traits.lookUp->keepsFoundWhenRefused) {
            // Key columns and the field's own are not put back, so the refused code stays as
            // entered.
            const auto isKey = [this](const Term& column) {
                return column.is(m_term) || std::ranges::any_of(m_traits.lookUp->key, [&](const Term& part) {
                           return part.is(column);
                       });
            };
            for (const Term& column : m_traits.lookUp->table->columns()) {
                if (!isKey(column) && before.has(column))
                    setValueOf(column, before.value(column));
            }
        }
        refuse(refusal);
    });
}

Field& Field::keepingWhatWasFoundWhenRefused()
{
    m_traits.lookUp->keepsFoundWhenRefused = true;
    return *this;
}

Field& Field::lookUpUnlessEmpty(const Table& table, const QString& refusal)
{
    m_traits.lookUp = LookUp{&table, {m_term}};
    return rule([this, refusal] {
        // The look-up stands first in the condition so that it runs for an empty value too, and
        // clears what the code before it had found.
        refuseIf(!m_form.lookUp(*this) && !value().isEmpty() && !refusal.isEmpty(), refusal);
    });
}

Field& Field::byDefault(const Value& value)
{
    return byDefaultFrom([value] { return value; });
}

Field& Field::byDefaultFrom(std::function<Value()> value)
{
    // The function runs here and again at each Form::applyDefaults, so it must bear being called
    // more than once.
    setValue(value()); // at once, so that what is set afterwards, before the screen opens, stands
    return with(&Traits::initial, std::move(value));
}

Value Field::valueOf(const Term& term) const
{
    return m_form.value(term);
}

void Field::setValueOf(const Term& term, const Value& value)
{
    m_form.setValue(term, value);
}

} // namespace talmira
