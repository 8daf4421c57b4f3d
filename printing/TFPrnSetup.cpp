/*
 * Edits this workstation's screen, page-printer and raw-printer output settings, and the standard
 * output kind for the session. The constructor reads the stored values for the computer name and
 * selects them in the controls. Tamam gathers the controls into PrintSetupValues and passes them
 * to WritePrintSetup, which checks every field and stores the trimmed values only when all checks
 * pass. The dialog closes, and the output kind changes, only after a successful save.
 */
#include "printing/TFPrnSetup.h"

#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "printing/OutputChannel.h"
#include "ui/TouchControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pos {

namespace {

// Trims before parsing, so " 12 " counts. Non-numbers and values outside the range are false, and
// both bounds are inclusive.
bool setupNumberIn(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

// Printer command bytes as three-digit groups, each a byte ("027015").
bool setupIsCommand(const QString& text) {
    // Rejects empty text and any length that is not a multiple of 3: "02701" fails, while "027015"
    // gives the groups 027 and 015.
    if (text.isEmpty() || text.size() % 3 != 0)
        return false;
    for (int i = 0; i < text.size(); i += 3) {
        // The isDigit check on each group's first character rejects groups such as "+27" or " 27",
        // which toInt would otherwise accept.
        if (!setupNumberIn(text.mid(i, 3), 0, 255) || !text.at(i).isDigit())
            return false;
    }
    return true;
}

QComboBox* setupCombo(const QString& name, const QStringList& items, bool editable,
                      QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setEditable(editable);
    box->setMinimumHeight(kTouchHeight);
    return box;
}

// Includes 'to' when the steps reach it: (45, 85, 5) gives 45, 50, ..., 85. The step must be
// positive or the loop does not end.
QStringList setupRange(int from, int to, int step) {
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << QString::number(n);
    return items;
}

void setupSelect(QComboBox* box, const QString& value) {
    const int at = box->findText(value);
    if (at >= 0)
        box->setCurrentIndex(at);
    else if (box->isEditable())
        box->setCurrentText(value);
    else {
        box->addItem(value); // a stored value outside the list stays visible
        box->setCurrentIndex(box->count() - 1);
    }
}

} // namespace

bool WritePrintSetup(const PrintSetupValues& v, QString* error) {
    // The checks run in this order and the first failure's message is returned, so one problem is
    // reported at a time. rawLines accepts exactly "0" or 2..500, and both commands must pass
    // setupIsCommand, so an empty command is refused.
    const struct {
        bool good;
        const char* what;
    } checks[] = {
        {!v.screenFontName.trimmed().isEmpty(), "Ekran yazı tipi boş olamaz."},
        {setupNumberIn(v.screenFontSize, 7, 72), "Ekran yazı büyüklüğü 7 ile 72 arası olmalı."},
        {setupNumberIn(v.pageLines, 10, 200), "Windows satır sayısı 10 ile 200 arası olmalı."},
        {!v.pageFontName.trimmed().isEmpty(), "Windows yazı tipi boş olamaz."},
        {setupNumberIn(v.pageFontSize, 5, 72), "Windows yazı büyüklüğü 5 ile 72 arası olmalı."},
        {v.rawLines.trimmed() == QLatin1String("0") || setupNumberIn(v.rawLines, 2, 500),
         "Dos satır sayısı 0 veya en az 2 olmalı."},
        {setupIsCommand(v.condensedCommand),
         "Dar yazı komutu 027015 biçiminde üçer rakamlı kodlar olmalı."},
        {setupIsCommand(v.boldCommand),
         "Koyu yazı komutu 027014 biçiminde üçer rakamlı kodlar olmalı."},
    };
    for (const auto& check : checks) {
        if (!check.good) {
            if (error)
                *error = QString::fromUtf8(check.what);
            return false;
        }
    }
    // Only the numeric and font-name fields are trimmed; the command fields are stored as given,
    // and save() has already trimmed them.
    PrintSetupValues stored = v;
    for (QString* text : {&stored.screenFontName, &stored.screenFontSize, &stored.pageLines,
                          &stored.pageFontName, &stored.pageFontSize, &stored.rawLines})
        *text = text->trimmed();
    // Stored under this computer's name, so each workstation keeps its own settings.
    StorePrintSetup(HostInfo::current().computerName, stored);
    return true;
}

TFPrnSetup::TFPrnSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPrnSetup"));
    setWindowTitle(QStringLiteral("Ekran ve Yazici Ayarlari"));
    const PrintSetupValues v = ReadPrintSetup(HostInfo::current().computerName);
    // The font boxes are editable, so a font outside this list can be typed in.
    const QStringList fonts{QStringLiteral("Courier New"), QStringLiteral("Courier"),
                            QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")};
    auto* layout = new QVBoxLayout(this);

    auto* screen = new QGroupBox(QStringLiteral("Ekran Ayarlari"), this);
    auto* screenForm = new QFormLayout(screen);
    screenFontName_ = setupCombo(QStringLiteral("CBEkranFont"), fonts, true, screen);
    // The 7..16 list matches the viewer's F2 cycle, while WritePrintSetup accepts up to 72; a
    // larger stored size is appended by setupSelect.
    screenFontSize_ =
        setupCombo(QStringLiteral("CBEkranBuyukluk"), setupRange(7, 16, 1), false, screen);
    screenForm->addRow(QStringLiteral("Yazı Tipi"), screenFontName_);
    screenForm->addRow(QStringLiteral("Büyüklük"), screenFontSize_);

    auto* page = new QGroupBox(QStringLiteral("Windows Yazici Çiktisi"), this);
    auto* pageForm = new QFormLayout(page);
    pageLines_ = setupCombo(QStringLiteral("CBWinSatir"), setupRange(45, 85, 5), false, page);
    pageFontName_ = setupCombo(QStringLiteral("CBWinFont"), fonts, true, page);
    pageFontSize_ = setupCombo(QStringLiteral("CBWinBuyukluk"), setupRange(7, 16, 1), false, page);
    pageForm->addRow(QStringLiteral("Satır Sayısı"), pageLines_);
    pageForm->addRow(QStringLiteral("Yazı Tipi"), pageFontName_);
    pageForm->addRow(QStringLiteral("Büyüklük"), pageFontSize_);

    auto* raw = new QGroupBox(QStringLiteral("Dos Yazici Çiktisi"), this);
    auto* rawForm = new QFormLayout(raw);
    // A fixed list of line counts; a stored 0 or any other value is appended by setupSelect so it
    // stays selected.
    rawLines_ = setupCombo(QStringLiteral("CBDosSatir"),
                           {QStringLiteral("45"), QStringLiteral("47"), QStringLiteral("50"),
                            QStringLiteral("52"), QStringLiteral("55"), QStringLiteral("57"),
                            QStringLiteral("60")},
                           false, raw);
    condensed_ = TouchLineEdit(QStringLiteral("EDarYazi"), raw);
    bold_ = TouchLineEdit(QStringLiteral("EKoyuYazi"), raw);
    rawForm->addRow(QStringLiteral("Satır Sayısı"), rawLines_);
    rawForm->addRow(QStringLiteral("Dar Yazi"), condensed_);
    rawForm->addRow(QStringLiteral("Koyu Yazi"), bold_);

    auto* kinds = new QGroupBox(QStringLiteral("Standart Çikti Türü"), this);
    auto* kindRow = new QHBoxLayout(kinds);
    outputKind_ = new QButtonGroup(this);
    // Button ids 0..3 follow this order and are the values StandardOutputKind holds.
    const char* kindNames[] = {"Ekran I", "Ekran II", "Excel", "Dosya"};
    for (int kind = 0; kind < 4; ++kind) {
        auto* radio = new QRadioButton(QString::fromLatin1(kindNames[kind]), kinds);
        radio->setObjectName(QStringLiteral("RBCiktiTuru%1").arg(kind));
        radio->setMinimumHeight(kTouchHeight);
        outputKind_->addButton(radio, kind);
        kindRow->addWidget(radio);
    }
    // A stored kind with no matching button leaves all four unchecked, and checkedId then gives
    // -1.
    if (QAbstractButton* current = outputKind_->button(StandardOutputKind()))
        current->setChecked(true);

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = TouchButton(QStringLiteral("&Tamam"), QStringLiteral("BtnTamam"), this);
    QPushButton* cancel = TouchButton(QStringLiteral("&Vazgeç"), QStringLiteral("BtnVazgec"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Accepts only after a successful save, so a failed check keeps the window open with its
    // warning shown.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget* group : {static_cast<QWidget*>(screen), static_cast<QWidget*>(page),
                           static_cast<QWidget*>(raw), static_cast<QWidget*>(kinds)})
        layout->addWidget(group);
    layout->addLayout(buttons);

    // Values are selected only after every box exists; a value missing from a fixed list is
    // appended rather than lost.
    setupSelect(screenFontName_, v.screenFontName);
    setupSelect(screenFontSize_, v.screenFontSize);
    setupSelect(pageLines_, v.pageLines);
    setupSelect(pageFontName_, v.pageFontName);
    setupSelect(pageFontSize_, v.pageFontSize);
    setupSelect(rawLines_, v.rawLines);
    condensed_->setText(v.condensedCommand);
    bold_->setText(v.boldCommand);
}

bool TFPrnSetup::save() {
    PrintSetupValues v;
    v.screenFontName = screenFontName_->currentText();
    v.screenFontSize = screenFontSize_->currentText();
    v.pageLines = pageLines_->currentText();
    v.pageFontName = pageFontName_->currentText();
    v.pageFontSize = pageFontSize_->currentText();
    v.rawLines = rawLines_->currentText();
    v.condensedCommand = condensed_->text().trimmed();
    v.boldCommand = bold_->text().trimmed();
    QString error;
    // WritePrintSetup refuses before storing anything, so after a warning both the stored settings
    // and the output kind are unchanged.
    if (!WritePrintSetup(v, &error)) {
        ShowWarning(error);
        return false;
    }
    // For the rest of the run only.
    if (outputKind_->checkedId() >= 0)
        StandardOutputKind() = outputKind_->checkedId();
    return true;
}

} // namespace pos
