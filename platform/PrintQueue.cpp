#include "platform/PrintQueue.h"

#include <QPointer>

namespace pos {

PrintQueue::PrintQueue(QObject* parent) : QObject(parent), worker_(new QObject) {
    thread_.setObjectName(QStringLiteral("print-queue"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

PrintQueue::~PrintQueue() {
    thread_.quit();
    thread_.wait();
}

PrintQueue& PrintQueue::instance() {
    static PrintQueue queue;
    return queue;
}

void PrintQueue::submit(const PrinterAddress& address, const QByteArray& bytes,
                        const RawPrintOptions& options, QObject* context, Done done) {
    QPointer<QObject> target(context);
    QMetaObject::invokeMethod(worker_, [this, address, bytes, options, target, done] {
        const RawPrintResult result = SendRaw(address, bytes, options);
        // Back on the queue's own thread, where the asking window lives; a window that is
        // gone by then gets nothing.
        QMetaObject::invokeMethod(
            this,
            [target, done, result] {
                if (target)
                    done(result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace pos
