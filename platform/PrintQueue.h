#pragma once

#include "platform/RawPrint.h"

#include <QObject>
#include <QThread>
#include <functional>

namespace pos {

// Raw jobs run one after another on a thread of their own, so a slow or dead printer never
// freezes the window. The callback runs on the thread of `context` (the window's) once the job
// is done or has failed.
class PrintQueue : public QObject {
    Q_OBJECT
public:
    explicit PrintQueue(QObject* parent = nullptr);
    ~PrintQueue() override;

    using Done = std::function<void(const RawPrintResult&)>;
    void submit(const PrinterAddress& address, const QByteArray& bytes,
                const RawPrintOptions& options, QObject* context, Done done);

    static PrintQueue& instance();

private:
    QThread thread_;
    QObject* worker_;
};

} // namespace pos
