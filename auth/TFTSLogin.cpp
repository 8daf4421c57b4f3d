/*
 * Builds the touch terminal login window and drives TerminalLogin from it. A card number comes
 * either from the keypad or from a serial card reader, whose chunks a CardTrackCollector
 * assembles. In both cases ESifreEnter asks TerminalLogin::checkCard which departments the waiter
 * may pick, and fills the list with them. BtnTamamClick then calls finish with the cleaned entry
 * and the department code, and accepts the dialog on LoggedIn. run shows the window modally and
 * halts the process unless it was accepted and LoginContext holds both a waiter and a department.
 */
#include "auth/TFTSLogin.h"

#include "auth/AuthSettings.h"
#include "auth/CardTrackCollector.h"
#include "auth/TerminalLogin.h"
#include "auth/TouchKeypad.h"
#include "core/AuditLog.h"
#include "core/LoginContext.h"
#include "core/ProgramFolder.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "platform/SerialCardReader.h"
#include "ui/TouchControls.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {

// Copies the widget's own font so that only the point size changes and the family and other
// attributes stay as they were.
QFont bigFont(const QWidget* widget, int points) {
    QFont font = widget->font();
    font.setPointSize(points);
    return font;
}

} // namespace

TFTSLogin::TFTSLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FTSLogin"));
    setWindowTitle(QStringLiteral("Zelvori VASO "));
    setWindowState(Qt::WindowMaximized);

    ESifre = TouchLineEdit(QStringLiteral("ESifre"), this);
    ESifre->setEchoMode(QLineEdit::Password);
    ESifre->setFont(bigFont(ESifre, 18));
    EDepKodu = TouchLineEdit(QStringLiteral("EDepKodu"), this);
    EDepKodu->setFont(bigFont(EDepKodu, 18));
    DBDepKodu = new QListWidget(this);
    DBDepKodu->setObjectName(QStringLiteral("DBDepKodu"));
    DBDepKodu->setFont(bigFont(DBDepKodu, 16));
    DBDepKodu->setSpacing(4);
    LMesaj = new QLabel(this);
    LMesaj->setObjectName(QStringLiteral("LMesaj"));
    LMesaj->setFont(bigFont(LMesaj, 16));
    LMesaj->setWordWrap(true);
    Resim = new QLabel(this);
    Resim->setObjectName(QStringLiteral("Resim"));
    // The keypad starts out writing into ESifre. addField lets it write into EDepKodu too once
    // that field has been touched. Passing true enables its Login button, whose loginClicked is
    // connected below to ESifreEnter.
    Keypad = new TouchKeypad(ESifre, true, this);
    Keypad->addField(EDepKodu);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kart / Şifre"), ESifre);
    fields->addRow(QStringLiteral("Departman"), EDepKodu);
    QPushButton* BtnTamam = TouchButton(QStringLiteral("&Tamam"), QStringLiteral("BtnTamam"), this);
    QPushButton* BtnVazgec =
        TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnVazgec);
    auto* left = new QVBoxLayout;
    left->addWidget(Resim);
    left->addLayout(fields);
    left->addWidget(DBDepKodu, 1);
    left->addWidget(LMesaj);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(Keypad);

    // Enter in the card field runs the card check. Enter in the department field goes straight to
    // the login attempt, which falls back to the card check itself while the department is still
    // empty.
    connect(ESifre, &QLineEdit::returnPressed, this, &TFTSLogin::ESifreEnter);
    connect(EDepKodu, &QLineEdit::returnPressed, this, &TFTSLogin::BtnTamamClick);
    connect(Keypad, &TouchKeypad::loginClicked, this, &TFTSLogin::ESifreEnter);
    connect(DBDepKodu, &QListWidget::itemClicked, this, &TFTSLogin::DBDepKoduClick);
    connect(BtnTamam, &QPushButton::clicked, this, &TFTSLogin::BtnTamamClick);
    // Vazgeç only rejects the dialog; run then sees a result other than Accepted and halts the
    // process.
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    // On show.
    login_.start();
    // start has already cleared the department, waiter and group in LoginContext, so closing the
    // window without a login leaves run with empty codes. The picture setting is resolved only
    // inside the program folder.
    const QString setting = LoginPictureFile();
    if (!setting.trimmed().isEmpty()) {
        QString why;
        const QString picture = ProgramFolder::fileInside(setting, &why);
        // An empty result carries its reason in why, which goes to HandleError. A resolved path
        // that does not exist is skipped without a message.
        if (picture.isEmpty())
            HandleError(why);
        else if (QFileInfo::exists(picture))
            Resim->setPixmap(QPixmap(picture).scaledToHeight(160, Qt::SmoothTransformation));
    }
    // The reader is opened only when this computer's name has it switched on in the settings.
    if (ReaderActive())
        openReader();
}

TFTSLogin::~TFTSLogin() = default;

// The switch is looked up under the current computer name, so each workstation has its own
// setting.
bool TFTSLogin::ReaderActive() {
    return MagneticReaderActive(HostInfo::current().computerName);
}

// The collector is created before the reader is connected, so the first received chunk already has
// a collector; track.start and track.numberLength are passed on to it.
void TFTSLogin::openReader() {
    const SerialPortSettings port = MagneticReaderPort(HostInfo::current().computerName);
    const CardTrackSettings track = ReadCardTrackSettings();
    collector_ = std::make_unique<CardTrackCollector>(track.start, track.numberLength);
    reader_ = std::make_unique<SerialCardReader>();
    connect(reader_.get(), &SerialCardReader::received, this, &TFTSLogin::readerData);
    QString error;
    if (!reader_->open(port, &error)) {
        // The keypad still works; the message line says why the reader does not.
        showMessage(error);
        // Destroying the reader also drops its connection to readerData. collector_ stays, but
        // nothing feeds it any more.
        reader_.reset();
    }
}

// Chunks build up until the collector returns a whole card number. An empty result means the
// number is not complete yet; a null collector also yields empty.
void TFTSLogin::readerData(const QString& chunk) {
    const QString card = collector_ ? collector_->add(chunk) : QString();
    if (card.isEmpty())
        return;
    // A read card takes the same path as a typed entry, so it is cleaned and checked in
    // ESifreEnter.
    ESifre->setText(card);
    ESifreEnter();
}

void TFTSLogin::showMessage(const QString& text) {
    LMesaj->setText(text);
}

// Each check clears the department list first, so a rejected card never leaves the previous
// waiter's departments on screen.
void TFTSLogin::ESifreEnter() {
    const QString entry = CleanCardEntry(ESifre->text());
    const TerminalLogin::CardCheck check = login_.checkCard(entry);
    showMessage(check.message);
    DBDepKodu->clear();
    if (!check.accepted) {
        ESifre->clear(); // ready for the next swipe
        ESifre->setFocus();
        return;
    }
    // The field is rewritten with the cleaned entry, so it shows exactly what was checked.
    ESifre->setText(entry);
    for (const DepartmentItem& item : check.departments) {
        // The visible text joins code and name, e.g. "05 - " followed by the name. The bare code
        // is kept under UserRole for DBDepKoduClick to read back.
        auto* row = new QListWidgetItem(item.code + QStringLiteral(" - ") + item.name, DBDepKodu);
        row->setData(Qt::UserRole, item.code);
        // A width of 0 leaves the width to the list; only the height is raised to the touch
        // height.
        row->setSizeHint(QSize(0, kTouchHeight));
    }
    // An empty autoDepartment also clears any department already in the field. A non-empty one
    // logs in at once, with no tap needed.
    EDepKodu->setText(check.autoDepartment);
    if (!check.autoDepartment.isEmpty())
        BtnTamamClick();
}

// currentItem can be null, for example after the list was cleared; the field is then left as it
// is.
void TFTSLogin::DBDepKoduClick() {
    if (QListWidgetItem* item = DBDepKodu->currentItem())
        EDepKodu->setText(item->data(Qt::UserRole).toString());
}

void TFTSLogin::BtnTamamClick() {
    // With no department, the button repeats the card check instead of logging in. If that check
    // finds an automatic department, it calls back here once with the field now filled, so this
    // cannot loop.
    if (EDepKodu->text().trimmed().isEmpty()) {
        ESifreEnter();
        return; // a filled-in department has been tried already
    }
    // finish looks the card up again rather than relying on an earlier check, because the
    // department may have been typed without one.
    const TerminalLogin::Outcome outcome =
        login_.finish(CleanCardEntry(ESifre->text()), EDepKodu->text().trimmed());
    showMessage(outcome.message);
    // Only the field that failed is cleared, so a wrong department keeps the card entry for the
    // next choice.
    switch (outcome.result) {
    case TerminalLogin::Result::LoggedIn:
        accept();
        break;
    case TerminalLogin::Result::WrongCard:
        ESifre->clear();
        break;
    case TerminalLogin::Result::WrongDepartment:
        EDepKodu->clear();
        break;
    }
}

// The dialog result alone is not enough: finish writes the waiter and department codes into
// LoginContext only on LoggedIn. Otherwise TFSDM::haltProcess returns a callable, which is
// invoked, and false is returned.
bool TFTSLogin::run() {
    TFTSLogin window;
    const int result = DialogService::instance().execModal(&window);
    const LoginContext& login = LoginContext::current();
    if (result != QDialog::Accepted || login.DepartmentCode.isEmpty() ||
        login.WaiterCode.isEmpty()) {
        TFSDM::haltProcess()();
        return false;
    }
    return true;
}

} // namespace pos
