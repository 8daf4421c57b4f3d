/*
 * Declares the Qt implementation of DialogService, overriding its message, status, text prompt,
 * list pick, big message and modal-run operations. Callers treat an empty optional from askText as
 * no answer.
 */
#pragma once

#include "platform/DialogService.h"

namespace pos {

// The program's dialog service: real Qt message boxes, input boxes and modal windows.
class QtDialogService : public DialogService {
public:
    bool message(MessageKind kind, const QString& text) override;
    void status(int panel, const QString& text) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& value, bool masked) override;
    std::optional<QStringList> pickFromList(const QString& caption, const QStringList& items,
                                            const QStringList& checked) override;
    int bigMessage(const QString& text, bool showCancel, int fontSize,
                   const QString& colour) override;
    int execModal(QObject* dialog) override;
};

} // namespace pos
