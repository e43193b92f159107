/*
 * Lets the user type a timecode and previews the result. Each change of the text runs
 * filtertext(), which writes the cleaned text back and shows formatTC() of it. accept() applies
 * the same formatTC() to the field, so OK stores what that preview shows.
 */
#include "tc_input.h"

#include "prefs/prefs.h"
#include "ui_tcinput.h"
#include "window/layout_font.h"

#include <QRegularExpression>
#include <QSignalBlocker>
#include <cstdio>

namespace {
constexpr int entryFontPixels = 20;
}

Tc_input::Tc_input(QWidget* parent, const Prefs& prefs, const QString& function, const QString& defaultText)
    : QDialog(parent)
    , ui_(std::make_unique<Ui_Dialog>())
    , prefs_(prefs)
{
    ui_->setupUi(this);
    ui_->lineEdit_tc->setFont(layoutFont(entryFontPixels));
    ui_->label_function->setText(function);
    // The starting text is shown as the field had it; only what the user types is filtered.
    ui_->lineEdit_tc->setText(defaultText);
    connect(ui_->lineEdit_tc, &QLineEdit::textChanged, this, &Tc_input::filtertext);
    ui_->label_preview->clear();
    setWindowTitle(QStringLiteral("New Timecode"));
    ui_->lineEdit_tc->setFocus();
}

Tc_input::~Tc_input() = default;

void Tc_input::filtertext(const QString& text)
{
    const bool dropFrame
        = prefs_.text(SettingKey::colorsystem).contains(QLatin1Char('d'), Qt::CaseInsensitive);
    QString kept = text;
    // A comma or point is short for two zeros: "1.." becomes "10000", is shown as "10:00:0" and
    // previewed as 00:01:00:00.
    kept.replace(QLatin1Char(','), QLatin1String("00")).replace(QLatin1Char('.'), QLatin1String("00"));
    kept.remove(QRegularExpression(dropFrame ? QStringLiteral("[^0-9:;]") : QStringLiteral("[^0-9:]")));
    // Must go upwards, as each insertion shifts the rest: "123456", "12:3456", "12:34:56".
    for (int index : { 2, 5, 8 }) {
        if (kept.size() > index && kept[index] != QLatin1Char(':') && kept[index] != QLatin1Char(';'))
            kept.insert(index, QLatin1Char(':'));
    }

    // Without this, setText() would emit textChanged and call this slot again.
    const QSignalBlocker quiet(ui_->lineEdit_tc);
    ui_->lineEdit_tc->setText(kept);
    ui_->label_preview->setText(formatTC(kept));
}

QString Tc_input::formatTC(const QString& text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[;:+-]")));
    // "123" is padded to "00000123", which gives 00:00:01:23.
    digits = digits.right(8).rightJustified(8, QLatin1Char('0'));
    return digits.left(2) + ':' + digits.mid(2, 2) + ':' + digits.mid(4, 2) + ':' + digits.mid(6, 2);
}

void Tc_input::accept()
{
    // Stored first, because QDialog::accept() finishes the dialog.
    newtc_ = formatTC(ui_->lineEdit_tc->text());
    QDialog::accept();
}

void Tc_input::done(int result)
{
    // OK, Cancel, Escape and the close button all end here.
    std::printf("closeEvent TC\n");
    std::fflush(stdout);
    QDialog::done(result);
}
