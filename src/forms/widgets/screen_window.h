/*
 * Declares a dialog bound to one Screen for its whole life. The private make and add methods are
 * for building its parts, and the pointers kept to those parts let later calls reach a widget
 * without searching for it.
 */
#pragma once

#include "forms/screen.h"

#include <QDialog>

class QAbstractButton;
class QLabel;
class QStatusBar;

namespace talmira {

class FormPanel;
class HeaderBand;
class SidePanelView;

/// The window of a screen. It builds itself from the screen's declaration and holds no rules.
class ScreenWindow : public QDialog {
public:
    ScreenWindow(Screen& screen, QWidget* parent);

    void refresh();
    void comeForward();
    void setTitle(const QString& title);
    void setHeader(const HeaderValues& values);
    void setStatus(const QString& text);
    QString status() const;
    void toggleProgramName();
    void toggleStatusBar();
    QMenuBar* menuBar() const { return m_menuBar; }

    QSize sizeHint() const override;
    // QWidget's show() and hide() both come through here, so whatever this does applies to them
    // too.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeCard();
    QWidget* makeBody(QWidget* parent);
    QWidget* makeButtons(QWidget* parent);
    QWidget* makeStatusBar();
    QLabel* addStatusLabel(const char* name, int stretch);
    void addActions();
    QAbstractButton* makeButton(const Action& action, QWidget* bar);

    // Held by reference: the screen must outlive the window, which can't be switched to another
    // one.
    Screen& m_screen;
    // Unlike the pointers below it has no null default, so the constructor has to set it before
    // menuBar() is called.
    QMenuBar* m_menuBar;
    HeaderBand* m_band = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_mode = nullptr;
    QLabel* m_programName = nullptr;
    QLabel* m_folder = nullptr;
    std::vector<FormPanel*> m_panels;
    SidePanelView* m_side = nullptr;
    // An Action must stay at its address for as long as its pair is here.
    std::vector<std::pair<const Action*, QObject*>> m_triggers; ///< Buttons and menu entries, to grey out.
};

} // namespace talmira
