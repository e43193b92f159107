#pragma once
// The small modal dialog that opens on a double click in a timecode field: the user types one
// whole timecode, every keystroke is filtered, and a preview shows what OK will hand back.
// The dialog builds no Timecode; the field normalises what it gets.

#include <QDialog>
#include <memory>
#include <optional>

class Prefs;
class Ui_Dialog;

class Tc_input : public QDialog {
    Q_OBJECT

public:
    // `function` is the caption ("Set TC in", ...), `defaultText` the field's current text.
    Tc_input(
        QWidget* parent, const Prefs& prefs, const QString& function = {}, const QString& defaultText = {});
    ~Tc_input() override;

    // The result form: the last eight characters without separators, zero-padded on the left,
    // as HH:MM:SS:FF with ":" throughout; nothing is range-tested.
    static QString formatTC(const QString& text);
    // The text OK produced; nothing after Cancel, Escape or the close button.
    std::optional<QString> gettc() const { return newtc_; }

public slots:
    void filtertext(const QString& text);
    void accept() override;
    void done(int result) override;

private:
    std::unique_ptr<Ui_Dialog> ui_;
    const Prefs& prefs_;
    std::optional<QString> newtc_;
};
