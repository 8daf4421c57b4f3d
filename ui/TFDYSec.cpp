/*
 * A modal window for choosing the working database. A radio group chooses between a file list page
 * and a server page, which holds login fields, a database tree and a create box. The constructor
 * fills everything from DatabaseOperations::currentState and ConnectionSettings. "Select" and
 * "Create" pass the login typed on the server page to DatabaseOperations, and the resulting
 * DatabaseChange goes through finish. finish closes the window only when something changed and
 * stores the result in outcome_. chooseAtStartup reads outcome_ after the window has closed, and
 * choose adds the system password before it and clears the parameter cache after it.
 */
#include "ui/TFDYSec.h"

#include "core/ConnectionSettings.h"
#include "core/ParamCache.h"
#include "core/Passwords.h"
#include "platform/DialogService.h"
#include "ui/TouchControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pos {

TFDYSec::TFDYSec(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FDYSec"));
    setWindowTitle(QStringLiteral("Database Operations"));
    setMinimumSize(640, 560);

    auto* typeBox = new QGroupBox(QStringLiteral("Database Type"), this);
    auto* typeLayout = new QHBoxLayout(typeBox);
    // Button id i switches to page i. FileList is added first and the server page second, so ids,
    // pages and DatabaseKind values match only while File is 0 and Server is 1.
    RGDB = new QButtonGroup(this);
    const QStringList types = {QStringLiteral("SQLite (Veritabanı Dosyası)"),
                               QStringLiteral("PostgreSQL Server")};
    for (int i = 0; i < types.size(); ++i) {
        auto* radio = new QRadioButton(types[i], typeBox);
        radio->setObjectName(i == int(DatabaseKind::File) ? QStringLiteral("RGDBFile")
                                                          : QStringLiteral("RGDBServer"));
        radio->setMinimumHeight(kTouchHeight);
        RGDB->addButton(radio, i);
        typeLayout->addWidget(radio);
    }

    // Two pages without tabs; the radio group switches them.
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    FileList = new QListWidget(Pages);
    FileList->setObjectName(QStringLiteral("FileList"));
    Pages->addWidget(FileList);

    auto* serverPage = new QWidget(Pages);
    auto* serverLayout = new QVBoxLayout(serverPage);
    auto* fields = new QFormLayout;
    ESQLServerName = TouchLineEdit(QStringLiteral("ESQLServerName"), serverPage);
    ESQLServerUser = TouchLineEdit(QStringLiteral("ESQLServerUser"), serverPage);
    ESQLServerPsd = TouchLineEdit(QStringLiteral("ESQLServerPsd"), serverPage);
    ESQLServerPsd->setEchoMode(QLineEdit::Password);
    fields->addRow(QStringLiteral("Server Name / IP"), ESQLServerName);
    fields->addRow(QStringLiteral("User Name"), ESQLServerUser);
    fields->addRow(QStringLiteral("User Password"), ESQLServerPsd);
    serverLayout->addLayout(fields);
    QPushButton* RServer =
        TouchButton(QStringLiteral("Show &DBs "), QStringLiteral("RServer"), serverPage);
    serverLayout->addWidget(RServer, 0, Qt::AlignRight);
    DBList = new QTreeWidget(serverPage);
    DBList->setObjectName(QStringLiteral("DBList"));
    DBList->setHeaderLabels({QStringLiteral("Database ")});
    DBList->setRootIsDecorated(false);
    DBList->header()->setStretchLastSection(true);
    serverLayout->addWidget(DBList, 1);
    auto* createBox = new QGroupBox(QStringLiteral("Create A New Database"), serverPage);
    auto* createLayout = new QHBoxLayout(createBox);
    EDBName = TouchLineEdit(QStringLiteral("EDBName"), createBox);
    // The validator is parented to EDBName and so is deleted with it; it limits what can be typed
    // to the pattern DatabaseOperations gives.
    EDBName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(DatabaseOperations::newDatabaseNamePattern()), EDBName));
    QPushButton* YSKur = TouchButton(QStringLiteral("Create"), QStringLiteral("YSKur"), createBox);
    createLayout->addWidget(EDBName, 1);
    createLayout->addWidget(YSKur);
    serverLayout->addWidget(createBox);
    Pages->addWidget(serverPage);

    QPushButton* BtnPost = TouchButton(QStringLiteral("&Select"), QStringLiteral("BtnPost"), this);
    QPushButton* BtnCancel =
        TouchButton(QStringLiteral("&Cancel"), QStringLiteral("BtnCancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnPost);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);

    // idToggled fires for the button being unchecked as well as for the one being checked; the
    // checked filter switches the page once per change.
    connect(RGDB, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            RGDBChange(id);
    });
    connect(RServer, &QPushButton::clicked, this, &TFDYSec::RServerClick);
    // Enter in the server name field refreshes the list, just as the button does.
    connect(ESQLServerName, &QLineEdit::returnPressed, this, &TFDYSec::RServerClick);
    // The list belongs to the server it came from.
    connect(ESQLServerName, &QLineEdit::textEdited, DBList, &QTreeWidget::clear);
    connect(YSKur, &QPushButton::clicked, this, &TFDYSec::YSKurClick);
    connect(BtnPost, &QPushButton::clicked, this, &TFDYSec::BtnPostClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The settings in force.
    const DatabaseChoiceState state = DatabaseOperations::currentState();
    ESQLServerName->setText(state.login.server);
    ESQLServerUser->setText(state.login.user);
    // The stored password is never shown: the field starts empty and, left empty, keeps it.
    ESQLServerPsd->setPlaceholderText(QStringLiteral("Değişmeyecekse boş bırakınız"));
    // section('/', -1) keeps the part after the last '/', so "data/pos.db" gives "pos.db" for
    // comparison with the listed file names; on a server connection it stays empty and no file row
    // is preselected.
    const QString currentFile = ConnectionSettings::current().UseSqlServer
                                    ? QString()
                                    : ConnectionSettings::current().DatabaseName.section('/', -1);
    for (const QString& file : DatabaseOperations::databaseFiles()) {
        auto* item = new QListWidgetItem(file, FileList);
        if (file == currentFile)
            FileList->setCurrentItem(item);
    }
    // Checking the button fires the idToggled connection made above, so the page matching the
    // current kind is shown.
    RGDB->button(int(state.kind))->setChecked(true);
    // Without a server or user, listing would only refuse: the user fills them in first.
    if (state.kind == DatabaseKind::Server && !state.login.server.isEmpty() &&
        !state.login.user.isEmpty())
        loadDatabases(state.serverDatabase);
    // Focus goes to the first field the user still has to fill.
    if (ESQLServerName->text().isEmpty())
        ESQLServerName->setFocus();
}

bool TFDYSec::choose() {
    // When the password is refused, the window is not shown and the cache is left as it is.
    if (!AskSystemPassword())
        return false;
    const bool chosen = chooseAtStartup();
    // The cache is cleared whether or not a database was chosen.
    ClearParamCache();
    return chosen;
}

bool TFDYSec::chooseAtStartup() {
    // The window lives on the stack for the modal run and is parented to the active window.
    TFDYSec window(QApplication::activeWindow());
    const bool chosen = DialogService::instance().execModal(&window) == QDialog::Accepted;
    // outcome_ is read after the modal run ends, so a new login happens only once the window is
    // gone, even when chosen is true.
    if (window.outcome() == DatabaseChange::LoginRequired)
        DatabaseOperations::requireLogin();
    return chosen;
}

void TFDYSec::RGDBChange(int index) {
    Pages->setCurrentIndex(index);
}

ServerLogin TFDYSec::typedLogin() const {
    return {ESQLServerName->text(), ESQLServerUser->text(), ESQLServerPsd->text()};
}

// The list is cleared first so that a failed listing (an empty optional) leaves nothing behind
// from an earlier server.
void TFDYSec::loadDatabases(const QString& current) {
    DBList->clear();
    const std::optional<QStringList> names = DatabaseOperations::listServerDatabases(typedLogin());
    if (!names)
        return;
    for (const QString& name : *names) {
        // The row named current is preselected, which keeps a selection across refreshes and after
        // a create.
        auto* row = new QTreeWidgetItem(DBList, {name});
        if (name == current)
            DBList->setCurrentItem(row);
    }
}

void TFDYSec::RServerClick() {
    // The row selected now is passed on, so a refresh reselects it when the server still lists it.
    const QTreeWidgetItem* row = DBList->currentItem();
    loadDatabases(row ? row->text(0) : QString());
}

void TFDYSec::BtnPostClick() {
    if (RGDB->checkedId() == int(DatabaseKind::File)) {
        const QListWidgetItem* file = FileList->currentItem();
        // With no row selected an empty name is passed, and DatabaseOperations decides the
        // outcome.
        finish(DatabaseOperations::selectDatabaseFile(file ? file->text() : QString()));
        return;
    }
    const QTreeWidgetItem* row = DBList->currentItem();
    finish(DatabaseOperations::selectServerDatabase(typedLogin(), row ? row->text(0) : QString()));
}

void TFDYSec::YSKurClick() {
    const QString name = EDBName->text();
    const DatabaseChange change = DatabaseOperations::createServerDatabase(typedLogin(), name);
    // Created keeps the window open and refreshes the list with the new name selected; any other
    // result goes to finish.
    if (change == DatabaseChange::Created) {
        // Kept open so the new database can be selected.
        EDBName->clear();
        loadDatabases(name);
        return;
    }
    finish(change);
}

void TFDYSec::finish(DatabaseChange change) {
    // None leaves the window open and outcome_ unchanged, so the user can correct the input and
    // try again.
    if (change == DatabaseChange::None)
        return;
    outcome_ = change;
    accept();
}

} // namespace pos
