#pragma once

#include "database/query.h"
#include "forms/rules/refusal.h"

#include <tuple>
#include <utility>

class QIcon;

namespace talmira {

class Form;

using Hook = std::function<void()>;
using Test = std::function<bool()>;

/// Calls a picker of several values, such as `void wselcuad(int& grower, int& plot)`, with `values` in the
/// order of its parameters, and gives back what it left in them.
template <typename... T>
std::vector<Value> pickValues(void (*picker)(T&...), const std::vector<Value>& values)
{
    return [&]<size_t... place>(std::index_sequence<place...>)
    {
        std::tuple<T...> chosen{values.at(place).template to<T>()...};
        picker(std::get<place>(chosen)...);
        return std::vector<Value>{Value(std::get<place>(chosen))...};
    }
    (std::index_sequence_for<T...>{});
}

struct Choice {
    Value value;
    QString text;
};

/// A field of a form, or a column of a grid or list. Its width and mask come from its term.
class Field {
public:
    enum class Editor { Line, List, CheckBox, Notes, Password };

    struct LookUp {
        const Table* table;
        std::vector<Term> key;
        bool keepsFoundWhenRefused = false;
    };

    /// The values that a field takes, and what it says of one below or above them.
    struct Range {
        Value lowest;
        Value highest;
        QString belowRefusal;
        QString aboveRefusal;
    };

    /// What has been declared, for the form and its widgets to read.
    struct Traits {
        QString label;
        Mask mask;
        Editor editor = Editor::Line;
        std::function<std::vector<Choice>()> choices;
        std::function<QString()> changingLabel;
        std::function<QIcon(const Value&)> picture;
        QString suffix;
        QString tip;
        QString labelTip;
        int helpTopic = 0;
        int lines = 0;
        int shownWidth = 0;
        bool isKey = false;
        bool readOnly = false;
        bool beside = false;
        bool atLeft = false;
        bool firstChoiceForOthers = false;
        bool takesShownOnLeaving = false;
        bool looksUpPickedLater = false;
        bool keepsTabs = false;
        Test skipped;
        Test enabled;
        Test visible;
        std::function<Value()> initial;
        std::vector<Hook> rules;
        Hook prompt;
        Hook changed;
        Hook picked;
        Hook unreadable;
        std::optional<LookUp> lookUp;
        std::optional<Range> range;
    };

    Field(Form& form, const QString& label, const Term& term);
    Field(const Field&) = delete;

    const Term& term() const { return m_term; }
    const Traits& traits() const { return m_traits; }
    QString label() const { return m_traits.changingLabel ? m_traits.changingLabel() : m_traits.label; }
    /// The value as the user reads it: a choice's text, or the value through the mask.
    QString format(const Value& value) const;

    // How it is entered.

    Field& mask(const Mask& mask) { return with(&Traits::mask, mask); }
    Field& upperCase() { return mask(m_traits.mask.upperCase()); }
    /// A drop-down list. A stored value that is not among the choices shows as none, and is kept.
    Field& choices(std::vector<Choice> choices);
    /// A value that is not among the choices shows as the first of them, and is kept until one is picked.
    Field& showingFirstChoiceForOthers() { return with(&Traits::firstChoiceForOthers, true); }
    /// A list whose value, once the cursor has been in it and left it, is what it showed: a value that is not
    /// among the choices becomes the first of them if the list shows that, else the empty value. Picking does
    /// the same at once; a list that the cursor never entered keeps its stored value, whatever that is.
    Field& takingWhatItShowsOnLeaving() { return with(&Traits::takesShownOnLeaving, true); }
    /// For choices that change while the screen is open. Asked at every repaint, so not the place for a
    /// query.
    Field& changingChoices(std::function<std::vector<Choice>()> choices);
    /// Any value but `on` shows unchecked. A new record starts with `off`; a stored value other than `on`
    /// becomes `off` once the cursor has been in the box and left it, and stays as stored until then
    /// (`takingWhatItShowsOnLeaving`).
    Field& checkBox(const Value& off = "N", const Value& on = "S");
    /// A box or list that keeps a stored value it does not offer until the user sets it: the cursor passing
    /// through changes nothing (undoes `takingWhatItShowsOnLeaving`).
    Field& keepingStoredUntilSet() { return with(&Traits::takesShownOnLeaving, false); }
    Field& notes(int lines = 4);
    /// Notes that hold a text to be run, such as a statement, rather than stored: a paste keeps its tabs.
    Field& keepingTabs() { return with(&Traits::keepsTabs, true); }
    Field& password() { return with(&Traits::editor, Editor::Password); }
    Field& asKey() { return with(&Traits::isKey, true); }

    // How it looks.

    /// On the line of the field before it.
    Field& beside(bool beside = true) { return with(&Traits::beside, beside); }
    /// On the line of the field before it, but at its left, where that field's label was: the cursor comes
    /// to the field on the right first.
    Field& besideAtLeft() { return with(&Traits::atLeft, true); }
    /// Shown so many characters wide, whatever it can hold.
    Field& width(int characters) { return with(&Traits::shownWidth, characters); }
    /// In a grid, each value has a picture before it.
    Field& pictured(const std::function<QIcon(const Value&)>& picture)
    {
        return with(&Traits::picture, picture);
    }
    /// A word after the field, such as its unit.
    Field& suffix(const QString& text) { return with(&Traits::suffix, text); }
    Field& tip(const QString& text) { return with(&Traits::tip, text); }
    /// A tooltip on the field's label, which may say what the label's line as a whole means.
    Field& labelTip(const QString& text) { return with(&Traits::labelTip, text); }
    Field& helpTopic(int topic) { return with(&Traits::helpTopic, topic); }
    Field& labelledBy(std::function<QString()> label)
    {
        return with(&Traits::changingLabel, std::move(label));
    }

    // When it can be entered. A read-only or skipped field is still validated; a disabled or hidden one is
    // not.

    Field& readOnly(bool readOnly = true) { return with(&Traits::readOnly, readOnly); }
    Field& skippedWhen(Test test) { return with(&Traits::skipped, std::move(test)); }
    Field& enabledWhen(Test test) { return with(&Traits::enabled, std::move(test)); }
    Field& visibleWhen(Test test) { return with(&Traits::visible, std::move(test)); }

    // Its rules, which run in the order declared when the cursor moves on past the field.

    /// Any rule: it may read and set the form's values, and says no with `refuse`.
    Field& rule(Hook rule);
    /// Refuses in its own way a text that is no date or number, when the field is left in either direction.
    Field& whenUnreadable(Hook refusal) { return with(&Traits::unreadable, std::move(refusal)); }
    Field& required(const QString& refusal);
    Field& requiredOnInsert(const QString& refusal);
    Field& within(const Value& lowest, const Value& highest, const QString& refusal);
    /// The same, with a refusal of its own for a value below and for one above.
    Field& within(const Value& lowest, const Value& highest, const QString& belowRefusal,
                  const QString& aboveRefusal);
    /// The value is a key of `table`. That row's columns become values of the form, to show or to read, at
    /// each validation and each load; they are empty when there is no such row, which is refused if a text is
    /// given.
    Field& lookUp(const Table& table, const QString& refusal = {});
    /// The same for a key of several columns, given as the form's terms.
    Field& lookUp(const Table& table, std::vector<Term> key, const QString& refusal = {});
    /// After `lookUp`: a code refused for naming no row leaves what the last row found showed, such as its
    /// name, rather than blanks.
    Field& keepingWhatWasFoundWhenRefused();
    /// After `lookUp`: a code that the prompt brings is looked up when the field is next validated, as a
    /// typed one is, and not as the prompt closes; until then its name shows what the code before it found.
    Field& lookingUpPickedWhenValidated() { return with(&Traits::looksUpPickedLater, true); }
    /// As `lookUp`, but an empty value passes. Without a text nothing is refused: no code stops without a
    /// word.
    Field& lookUpUnlessEmpty(const Table& table, const QString& refusal);

    /// The value in a new record, or when a dialog or list opens.
    Field& byDefault(const Value& value);
    Field& byDefaultFrom(std::function<Value()> value);
    /// Runs after each change that the user makes.
    Field& onChange(Hook hook) { return with(&Traits::changed, std::move(hook)); }
    /// Runs each time the user picks an entry of a list, the same one again included.
    Field& onEachPick(Hook hook) { return with(&Traits::picked, std::move(hook)); }

    /// What F4 and the button beside the field open. A picker like `void wselviti(int&)` gets the field's
    /// value and leaves the new one; a function without parameters sets the form's values itself.
    template <typename Function>
    Field& prompt(Function picker)
    {
        return promptWith(std::function(picker));
    }

    /// A picker that fills several values at once, such as a grower and one of its plots: it gets the form's
    /// values of `terms` and leaves the new ones there.
    template <typename... T>
    Field& prompt(void (*picker)(T&...), const Expression<T>&... terms)
    {
        return promptWith(Hook([this, picker, terms = std::vector<Term>{terms...}] {
            std::vector<Value> values;
            for (const Term& term : terms)
                values.push_back(valueOf(term));
            const std::vector<Value> chosen = pickValues(picker, values);
            for (size_t place = 0; place < terms.size(); ++place)
                setValueOf(terms[place], chosen[place]);
        }));
    }

    /// The picker gets an empty value, so that leaving it empties the field.
    template <typename T>
    Field& promptAfresh(void (*picker)(T&))
    {
        return prompt([picker](T& chosen) { picker(chosen = T()); });
    }

private:
    template <typename T, typename U>
    Field& with(T Traits::*trait, U&& value)
    {
        m_traits.*trait = std::forward<U>(value);
        return *this;
    }

    Field& promptWith(Hook picker) { return with(&Traits::prompt, std::move(picker)); }
    template <typename T>
    Field& promptWith(std::function<void(T&)> picker)
    {
        return promptWith(Hook([this, picker] {
            T chosen = value().to<T>();
            picker(chosen);
            setValue(chosen);
        }));
    }

    Value value() const { return valueOf(m_term); }
    void setValue(const Value& value) { setValueOf(m_term, value); }
    Value valueOf(const Term& term) const;
    void setValueOf(const Term& term, const Value& value);

    Form& m_form;
    Term m_term;
    Traits m_traits;
};

} // namespace talmira
