#pragma once
// The window that carries the theme's stylesheet (the main window: its drawer, dialogs, snack
// bars and pages live inside it).
//
// A change of theme changes colours only. Restyled through QWidget::setStyleSheet, every control
// of the window would be restyled in that one turn, shown or not: a few thousand, most of them
// hidden (other characters' groups, closed tiles, the lists of drop-downs), for about half a
// second in a shown window. The style reads a widget's stylesheet through its "styleSheet"
// property; here that property is the current theme's sheet, so a new theme is a new text, then a
// restyle of the controls that show, at once, and of each hidden one when it shows, before it
// paints; and only of the controls that a rule whose text changed may reach.
#include <memory>

#include <QString>
#include <QWidget>

class ThemeHost : public QWidget {
    Q_OBJECT
    // What the style reads: the current theme's sheet, not the text given to setStyleSheet().
    Q_PROPERTY(QString styleSheet READ themeStyleSheet)

  public:
    explicit ThemeHost(QWidget* parent = nullptr);
    ~ThemeHost() override;

    const QString& themeStyleSheet() const { return sheet_; }
    // Takes a theme's sheet: the controls shown now are restyled at once, each once; the hidden
    // ones when they show.
    void setThemeStyleSheet(const QString& sheet);
    // Stops carrying a sheet: every control is restyled without it.
    void clearThemeStyleSheet();

    // Whether `widget` still waits to be restyled for the current sheet (it was hidden when the
    // sheet came).
    bool waitsForTheme(const QWidget* widget) const;

  private:
    class ShowWatch;
    class ThemedRules;
    void restyleShown(QWidget* root);

    QString sheet_;
    ShowWatch* watch_;
    std::unique_ptr<ThemedRules> themed_;
};
