/*
 * Lets the user type the start and end time of the X report window with an on-screen keypad,
 * prefilled from the window CurrentXReportTimeWindow keeps for the run. timeWindow parses both
 * fields and falls back to the edges of the day. accept writes the parsed times back into the
 * fields, stores the window in that shared value for later X reports, and only then closes the
 * dialog.
 */
#include "printing/TFXRapFilitre.h"

#include "ui/TouchControls.h"
#include "ui/TouchKeypad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pos {

namespace {
// Both the prefill and the rewrite in accept use this format, so a field always ends up showing
// seconds.
const QString kXfilterTimeFormat = QStringLiteral("HH:mm:ss");
} // namespace

TFXRapFilitre::TFXRapFilitre(const QString& departmentName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FXRapFilitre"));
    setWindowTitle(QStringLiteral("X Raporu Saat Aralığını Giriniz..."));
    auto* layout = new QVBoxLayout(this);
    department_ = new QLabel(departmentName, this);
    department_->setObjectName(QStringLiteral("LDepartman"));
    QFont big = department_->font();
    big.setPointSize(16);
    big.setBold(true);
    department_->setFont(big);
    layout->addWidget(department_);

    // The window in effect is shown: the run keeps the last one chosen.
    const XReportTimeWindow current = CurrentXReportTimeWindow();
    from_ = TouchLineEdit(QStringLiteral("EBaslangic"), this);
    to_ = TouchLineEdit(QStringLiteral("EBitis"), this);
    from_->setText(current.from.toString(kXfilterTimeFormat));
    to_->setText(current.to.toString(kXfilterTimeFormat));
    for (QLineEdit* field : {from_, to_})
        field->setFont(big);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Başlangıç Saati :"), from_);
    fields->addRow(QStringLiteral("Bitiş Saati :"), to_);
    layout->addLayout(fields);

    // The keypad starts on from_ and also serves to_. The extra ":" key lets a time such as 12:30
    // be typed on the touch screen.
    keypad_ = new TouchKeypad(from_, false, this);
    keypad_->addField(to_);
    keypad_->addKey(QStringLiteral(":"), QStringLiteral(":"), QStringLiteral("BtnIkiNokta"));
    layout->addWidget(keypad_, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    auto* prepare =
        TouchButton(QStringLiteral("&Raporu Hazırla"), QStringLiteral("BtnRaporuHazirla"), this);
    auto* cancel = TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    buttons->addWidget(prepare);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The prepare button goes to the overridden accept so the window is stored. The cancel button
    // leaves the kept window unchanged.
    connect(prepare, &QPushButton::clicked, this, &TFXRapFilitre::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    from_->setFocus();
}

XReportTimeWindow TFXRapFilitre::timeWindow() const {
    XReportTimeWindow window;
    // An unreadable text falls back to the given default: an empty start gives 00:00:00 and an
    // empty end gives 23:59:59.
    window.from = ParseXReportTime(from_->text(), QTime(0, 0));
    window.to = ParseXReportTime(to_->text(), QTime(23, 59, 59));
    return window;
}

void TFXRapFilitre::accept() {
    const XReportTimeWindow window = timeWindow();
    // Writing the parsed times back shows what was actually taken, so an unreadable entry appears
    // as its fallback.
    from_->setText(window.from.toString(kXfilterTimeFormat));
    to_->setText(window.to.toString(kXfilterTimeFormat));
    // This assigns through the reference before QDialog::accept. The stored window becomes the
    // prefill of the next dialog and the window of later X reports in this run.
    CurrentXReportTimeWindow() = window;
    QDialog::accept();
}

} // namespace pos
