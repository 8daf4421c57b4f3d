#pragma once

#include "platform/Task.h"
#include <QDialog>
#include <QStringList>

class QListWidget;
class QMenuBar;
class QPlainTextEdit;

namespace pos {

// The saved day reports of "ZRAP/" (".ZRP"), newest first, to choose one with a finger.
class TFRaporDosyaSec : public QDialog {
    Q_OBJECT
public:
    explicit TFRaporDosyaSec(const QString& title, QWidget* parent = nullptr);
    QListWidget* files() const { return files_; }
    // The chosen file's full path; empty when none.
    QString chosenPath() const;
    bool isEmpty() const { return paths_.isEmpty(); }

private:
    QListWidget* files_;
    QStringList paths_;
};

} // namespace pos
