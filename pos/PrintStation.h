#pragma once

#include "platform/Task.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace pos {

class TZelvoriDB;

// The scanning print station: on its timer it prints the orders and bills that terminals
// without printers (hand-held terminals) entered. A scan never overlaps another one, and the
// timer starts again after every scan, also after errors.
class PrintStation : public QObject {
public:
    explicit PrintStation(QObject* parent = nullptr);

    // The bill open on this terminal's screen (0: none); it is never scanned.
    std::function<int()> openBillId;
    // Runs after a scan that printed something while no bill is open.
    std::function<void()> refreshTableMap;
    // The connection (null: the shared module's DB).
    TZelvoriDB* connection = nullptr;

    void start(int seconds);
    void stop();
    bool isRunning() const { return running_; }
    bool isWorking() const { return working_; }
    QTimer& timer() { return timer_; }

    struct ScanResult {
        bool skipped = false; // a scan or an order send was already working
        int orderBills = 0;   // bills whose orders went out
        int bills = 0;        // bills printed
        QStringList errors;
    };
    // A command: it goes on once the printers have answered.
    Task<ScanResult> ScanAndPrint();

private:
    void tick();
    Task<void> scanOrders(ScanResult& result);
    Task<void> scanBills(ScanResult& result);

    QTimer timer_;
    bool running_ = false;
    bool working_ = false;
};

} // namespace pos
