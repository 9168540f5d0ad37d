#pragma once

#include "forms/screen.h"

namespace talmira {

/// A screen that asks for values and stores nothing by itself. Its fields hold `Variable`s, or columns lent
/// for their masks. Leaving the last field forward confirms.
class Dialog : public Form, public Screen, private Flow {
public:
    explicit Dialog(ScreenInfo info);

    /// A check of the values as a whole. They run in the order declared, after the fields' own rules.
    void check(Hook check) { m_checks.push_back(std::move(check)); }
    /// The work of "Confirmar". A refusal or failure in it keeps the dialog open.
    void onConfirm(Hook work) { m_onConfirm = std::move(work); }
    /// "Confirmar" does its work and leaves the dialog open for more.
    void staysOpen() { m_staysOpen = true; }

    /// Leaving this field forward confirms, though others follow it.
    void confirmOnLeaving(const Term& term) { m_lastField = indexOf(term); }
    /// Leaving this field forward by key confirms, and leaving no other does: where it cannot be entered,
    /// nothing confirms on being left.
    void confirmOnlyOnLeaving(const Term& term)
    {
        confirmOnLeaving(term);
        m_onlyLastConfirms = true;
    }

    /// Runs the rules and checks, for an action of the dialog's own; it throws at the first refusal.
    void validateAll();
    /// Puts the cursor in a field, before a refusal that concerns it.
    void pointAt(const Term& term) { placeCursor(indexOf(term)); }

    /// True when the dialog was confirmed; its values can then be read.
    bool run();

private:
    void confirm();

    Flow* flow() override { return this; }
    std::vector<Form*> forms() override { return {this}; }
    Form& activeForm() override { return *this; }
    void goTo(Form&, int, int field) override { moveTo(std::max(field, 0)); }
    void goForward() override;
    void goBack() override { retreat(); }

    std::vector<Hook> m_checks;
    Hook m_onConfirm;
    int m_lastField = -1;
    bool m_staysOpen = false;
    bool m_onlyLastConfirms = false;
    bool m_confirmed = false;
};

} // namespace talmira
