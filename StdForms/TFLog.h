#pragma once

#include "StdForms/TFStdDev.h"

namespace pos {

// "Log Listesi": the audit log, read only, newest first; a deleted record it describes can be
// put back ("Silinen Kayıdı Geri Al").
class TFLog : public TFStdDev {
    Q_OBJECT
public:
    explicit TFLog(QWidget* parent = nullptr);

    // Opens the list after the system password.
    static void openList();

protected:
    void AfterOpen(TDDSet& set) override;

private:
    void ASilinenGeriAlExecute();
};

} // namespace pos
