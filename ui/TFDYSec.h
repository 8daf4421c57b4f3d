#pragma once

#include "core/DatabaseOperations.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace pos {

// Database Operations: choose the database file or the server database every user of this
// workstation works in, or create a new server database.
class TFDYSec : public QDialog {
    Q_OBJECT
public:
    explicit TFDYSec(QWidget* parent = nullptr);

    // After the system password, shows the window modally; true when a database was chosen.
    // A user who is not valid in the chosen database logs in again once the window has closed;
    // the parameter cache is emptied after it.
    static bool choose();
    // The same without the system password, for the start of a program that has no database
    // yet (so no system password either).
    static bool chooseAtStartup();

    DatabaseChange outcome() const { return outcome_; }

private:
    void RGDBChange(int index);
    void RServerClick();
    void BtnPostClick();
    void YSKurClick();

    ServerLogin typedLogin() const;
    void loadDatabases(const QString& current);
    void finish(DatabaseChange change);

    QButtonGroup* RGDB = nullptr;
    QStackedWidget* Pages = nullptr;
    QListWidget* FileList = nullptr;
    QLineEdit* ESQLServerName = nullptr;
    QLineEdit* ESQLServerUser = nullptr;
    QLineEdit* ESQLServerPsd = nullptr;
    QTreeWidget* DBList = nullptr;
    QLineEdit* EDBName = nullptr;
    DatabaseChange outcome_ = DatabaseChange::None;
};

} // namespace pos
