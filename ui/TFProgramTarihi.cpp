/*
 * A modal window for changing the program date: a header, a Turkish-locale date editor started at
 * ProgramDate() and one "&Değiştir" button. The button passes the date to ChangeProgramDate and
 * accepts only when that returns true. run reports whether the window was accepted. Closing the
 * window rejects it, so run then returns false.
 */
#include "ui/TFProgramTarihi.h"

#include "core/ParamStore.h"
#include "core/ProgramDateChange.h"
#include "platform/DialogService.h"
#include "ui/TouchControls.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace pos {

TFProgramTarihi::TFProgramTarihi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FProgramTarihi"));
    setWindowTitle(QStringLiteral("Program Tarihi"));

    auto* header = new QLabel(QStringLiteral("Program Tarihi Değiştirme"), this);
    header->setObjectName(QStringLiteral("LblBaslik"));
    QFont headerFont = header->font();
    headerFont.setPointSize(16);
    headerFont.setBold(true);
    header->setFont(headerFont);
    header->setAlignment(Qt::AlignCenter);

    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    DTTarih = new QDateEdit(this);
    DTTarih->setObjectName(QStringLiteral("DTTarih"));
    DTTarih->setLocale(turkish);
    // The long Turkish date format shows the weekday and the month name.
    DTTarih->setDisplayFormat(turkish.dateFormat(QLocale::LongFormat));
    DTTarih->setCalendarPopup(true);
    DTTarih->setMinimumHeight(kTouchHeight);
    DTTarih->setDate(ProgramDate());

    QPushButton* BtnDegistir =
        TouchButton(QStringLiteral("&Değiştir"), QStringLiteral("BtnDegistir"), this);
    connect(BtnDegistir, &QPushButton::clicked, this, &TFProgramTarihi::BtnDegistirClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(DTTarih);
    layout->addWidget(BtnDegistir, 0, Qt::AlignCenter);
}

bool TFProgramTarihi::run() {
    TFProgramTarihi window(QApplication::activeWindow());
    return DialogService::instance().execModal(&window) == QDialog::Accepted;
}

void TFProgramTarihi::BtnDegistirClick() {
    // When the change fails the window stays open for another date.
    if (ChangeProgramDate(DTTarih->date()))
        accept();
}

} // namespace pos
